#pragma once
// The form definition's lengths at a DPI: every control's rectangle, the client size, the font
// height and the grid's default column width and row height. Built at 96 DPI and rescaled by the
// factor new DPI / old DPI on each change, from the values then in force (so a round trip may
// end a pixel away from the design): the rule each window applies when it is created and when it
// moves to a monitor of another DPI.

#include <array>

#include "controls/FormDefinition.h"

namespace controls {

class FormGeometry {
 public:
  // The definition's values, scaled from 96 DPI to dpi.
  explicit FormGeometry(const FormDefinition& form, int dpi = kDesignDpi);

  // Scales everything from the present DPI to dpi; a DPI that is not positive changes nothing.
  void Rescale(int dpi);

  int Dpi() const { return dpi_; }
  // Relative to the control's parent, as in the definition.
  const LayoutRect& Rect(ControlId id) const { return rects_[static_cast<std::size_t>(id)]; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int FontHeight() const { return fontHeight_; }
  int DefaultColWidth() const { return defaultColWidth_; }
  int RowHeight() const { return rowHeight_; }

 private:
  int dpi_ = kDesignDpi;
  std::array<LayoutRect, kControlCount> rects_{};
  int clientWidth_;
  int clientHeight_;
  int fontHeight_;
  int defaultColWidth_;
  int rowHeight_;
};

}  // namespace controls
