#pragma once
// A device context held for one drawing: painted (BeginPaint), of the whole window (frame
// included) or of the client area, released when it goes out of scope. Objects selected into it
// through Select are put back first.

#include <windows.h>

#include <vector>

namespace win32ui {

class DeviceContext {
 public:
  enum class Kind { Paint, Window, Client };

  DeviceContext(HWND window, Kind kind);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  HDC Get() const { return dc_; }
  const RECT& PaintRect() const { return paint_.rcPaint; }
  // Selects the object until the context is released.
  void Select(HGDIOBJ object);

 private:
  HWND window_;
  Kind kind_;
  PAINTSTRUCT paint_{};
  HDC dc_;
  std::vector<HGDIOBJ> replaced_;
};

}  // namespace win32ui
