#pragma once
// OLE on the calling thread for as long as this lives: drag and drop needs it.

#include <ole2.h>

namespace win32ui {

class OleSession {
 public:
  OleSession() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleSession() {
    if (initialised_) {
      OleUninitialize();
    }
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool initialised_;
};

}  // namespace win32ui
