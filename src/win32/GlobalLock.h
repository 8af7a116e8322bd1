#pragma once
// The memory of a global block, locked while this lives and unlocked however the scope ends.

#include <windows.h>

namespace win32ui {

class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
  ~GlobalLockScope() {
    if (data_ != nullptr) {
      GlobalUnlock(memory_);
    }
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;

  // Null when the block could not be locked.
  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace win32ui
