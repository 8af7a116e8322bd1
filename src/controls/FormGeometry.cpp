/*
 * Holds a single set of lengths, all at dpi_, which Rescale overwrites in place.
 */
#include "controls/FormGeometry.h"

namespace controls {

FormGeometry::FormGeometry(const FormDefinition& form, int dpi)
    : clientWidth_(form.window.clientWidth),
      clientHeight_(form.window.clientHeight),
      fontHeight_(form.window.font.height),
      defaultColWidth_(form.window.grid.defaultColWidth),
      rowHeight_(form.window.grid.defaultRowHeight) {
  for (const ControlDefinition& control : form.controls) {
    rects_[static_cast<std::size_t>(control.id)] = control.rect;
  }
  // dpi_ is still kDesignDpi here, so 96 or a non-positive dpi keeps the design values.
  Rescale(dpi);
}

void FormGeometry::Rescale(int dpi) {
  if (dpi <= 0 || dpi == dpi_) {
    return;
  }
  for (LayoutRect& rect : rects_) {
    rect = ScaleRect(rect, dpi, dpi_);
  }
  for (int* length :
       {&clientWidth_, &clientHeight_, &fontHeight_, &defaultColWidth_, &rowHeight_}) {
    *length = ScaleLength(*length, dpi, dpi_);
  }
  // Updated last, since the scaling above needs the old DPI: from 96 to 144, a client width of 476
  // becomes 714.
  dpi_ = dpi;
}

}  // namespace controls
