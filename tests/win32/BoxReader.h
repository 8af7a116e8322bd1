#pragma once
// Reads the message box that a call on this thread is about to show, from a second thread, and
// answers it with OK. The box's message is its child 0xFFFF and its icon the child 0x14 (0x440 in
// wine's MessageBox). A box that does not come up in time fails the read at once, and any box of
// the thread that came up under another caption is closed, so that no test waits for a user.

#include <windows.h>

#include <string>
#include <thread>

namespace win32_test {

struct SeenBox {
  bool found = false;
  std::wstring text;
  bool icon = false;
  bool enabledOwner = true;  // the owner window, if any, took input while the box was up
};

class BoxReader {
 public:
  explicit BoxReader(std::wstring caption, HWND owner = nullptr);
  ~BoxReader();
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;

  // Waits for the reading thread; what it saw.
  const SeenBox& Seen();

 private:
  void Read();

  std::wstring caption_;
  HWND owner_;
  DWORD thread_;
  SeenBox seen_;
  std::thread reader_;
};

}  // namespace win32_test
