#include "win32/DeviceContext.h"

namespace win32ui {

DeviceContext::DeviceContext(HWND window, Kind kind)
    : window_(window),
      kind_(kind),
      dc_(kind == Kind::Paint    ? BeginPaint(window, &paint_)
          : kind == Kind::Window ? GetWindowDC(window)
                                 : GetDC(window)) {}

DeviceContext::~DeviceContext() {
  // In reverse, so that the first object replaced is the one left selected.
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
    SelectObject(dc_, *it);
  }
  if (kind_ == Kind::Paint) {
    EndPaint(window_, &paint_);
  } else {
    ReleaseDC(window_, dc_);
  }
}

void DeviceContext::Select(HGDIOBJ object) {
  replaced_.push_back(SelectObject(dc_, object));
}

}  // namespace win32ui
