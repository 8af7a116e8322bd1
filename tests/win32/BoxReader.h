#pragma once
// Reads the message box that a call on this thread is about to show, from a second thread, and
// answers it. The box's message is its child 0xFFFF (line breaks read as LF) and its icon the child
// 0x14 (0x440 in wine's MessageBox). A box that does not come up in time fails the read at once,
// and any box of the thread that came up under another caption is closed, so that no test waits for
// a user.

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

namespace win32_test {

struct SeenBox {
  bool found = false;
  std::wstring text;
  bool icon = false;
  bool enabledOwner = true;  // the owner window, if any, took input while the box was up
  bool closedByAnswer = false;
};

class BoxReader {
 public:
  // How the user answers the box: its OK command, or a key pressed on whatever has the focus.
  enum class Answer { Ok, Return, Escape, Space };

  // inspect, if given, runs on the reading thread while the box is up, before the answer. The box
  // must come up within wait milliseconds. The text of a message longer than kLongestRead is not
  // read (an inspection can copy it).
  explicit BoxReader(std::wstring caption, HWND owner = nullptr, Answer answer = Answer::Ok,
                     std::function<void(HWND box)> inspect = {}, DWORD wait = 5000);
  ~BoxReader();
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;

  // Waits for the reading thread; what it saw.
  const SeenBox& Seen();

  static constexpr int kLongestRead = 1'000'000;

 private:
  void Read();

  std::wstring caption_;
  HWND owner_;
  Answer answer_;
  std::function<void(HWND box)> inspect_;
  DWORD wait_;
  DWORD thread_;
  SeenBox seen_;
  std::thread reader_;
};

}  // namespace win32_test
