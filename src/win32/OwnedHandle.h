#pragma once
// The owner of one Windows handle: it releases the handle once, with the function that matches
// how the handle was obtained, and can be moved but not copied.

#include <windows.h>

#include <utility>

namespace win32ui {

template <typename Handle, typename Releaser>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.handle_, Handle{}));
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle{}; }
  // Gives the handle up without releasing it, to whoever owns it now.
  [[nodiscard]] Handle Release() { return std::exchange(handle_, Handle{}); }
  void Reset(Handle handle = Handle{}) {
    if (handle_ != Handle{}) {
      Releaser{}(handle_);
    }
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

struct DestroyWindowRelease {
  void operator()(HWND window) const { DestroyWindow(window); }
};
struct DeleteObjectRelease {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct FreeLibraryRelease {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
struct GlobalFreeRelease {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
struct DestroyMenuRelease {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};

using WindowHandle = OwnedHandle<HWND, DestroyWindowRelease>;
using FontHandle = OwnedHandle<HFONT, DeleteObjectRelease>;
using BrushHandle = OwnedHandle<HBRUSH, DeleteObjectRelease>;
using PenHandle = OwnedHandle<HPEN, DeleteObjectRelease>;
using RegionHandle = OwnedHandle<HRGN, DeleteObjectRelease>;
using LibraryHandle = OwnedHandle<HMODULE, FreeLibraryRelease>;
using GlobalMemoryHandle = OwnedHandle<HGLOBAL, GlobalFreeRelease>;
using MenuHandle = OwnedHandle<HMENU, DestroyMenuRelease>;

}  // namespace win32ui
