/*
 * Watches the windows of the thread that constructed the reader until a visible one has the
 * expected caption, then records what it shows and posts an answer to it. The constructor starts
 * the reading thread, so it has to run before the call that shows the box. The results collect in
 * one SeenBox, written by the reading thread and handed out after a join. When the wait runs out,
 * message boxes found on the watched thread are told to close instead.
 */
#include "win32/BoxReader.h"

#include <utility>
#include <vector>

namespace win32_test {

namespace {

constexpr DWORD kPause = 20;  // milliseconds

// The length is checked first, so an overlong text costs no copy and reads as empty. The buffer
// has room for the terminating null, and the resize cuts the string to the count actually copied,
// which excludes it.
std::wstring TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length > BoxReader::kLongestRead) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What the EnumThreadWindows callbacks share through their LPARAM: VisitShown compares with
// caption and sets found, VisitBoxes fills others.
struct Search {
  const std::wstring* caption;
  HWND found;
  std::vector<HWND> others;
};

// Every box the thread shows: Windows' own and the program's.
BOOL CALLBACK VisitBoxes(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  const std::wstring name = className;
  if (IsWindowVisible(window) != FALSE && (name == L"#32770" || name == L"KestrinMessageBox")) {
    search.others.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK VisitShown(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) != FALSE && TextOf(window) == *search.caption) {
    search.found = window;
  }
  // The enumeration goes on after a match, so with two matching windows the later one is kept.
  return TRUE;
}

}  // namespace

// The thread id is taken here, on the constructing thread, because Read runs on another one.
// reader_ is the last member declared, so the fields Read uses are initialized before it starts.
BoxReader::BoxReader(std::wstring caption, HWND owner, Answer answer,
                     std::function<void(HWND box)> inspect, DWORD wait)
    : caption_(std::move(caption)),
      owner_(owner),
      answer_(answer),
      inspect_(std::move(inspect)),
      wait_(wait),
      thread_(GetCurrentThreadId()),
      reader_([this] { Read(); }) {}

// Destroying a std::thread that is still joinable ends the process; after Seen there is nothing
// left to join.
BoxReader::~BoxReader() {
  if (reader_.joinable()) {
    reader_.join();
  }
}

// Call it after the call that shows the box has returned. Called earlier on the watched thread,
// the join would block the very thread that has to show the box.
const SeenBox& BoxReader::Seen() {
  if (reader_.joinable()) {
    reader_.join();
  }
  return seen_;
}

void BoxReader::Read() {
  // The default wait of 5000 gives 5000 / 20 = 250 attempts; a wait below 20 gives none and goes
  // straight to the closing below.
  for (DWORD attempt = 0; attempt < wait_ / kPause; ++attempt) {
    Search search{&caption_, nullptr, {}};
    EnumThreadWindows(thread_, &VisitShown, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      const HWND box = search.found;
      Sleep(50);  // the box fills its controls as it comes up
      seen_.found = true;
      seen_.text = TextOf(GetDlgItem(box, 0xFFFF));
      // Drops the CR of each pair: in "a\r\nb" the match is at 1, and erasing one character leaves
      // "a\nb". The search resumes at the same place.
      for (std::size_t at = seen_.text.find(L"\r\n"); at != std::wstring::npos;
           at = seen_.text.find(L"\r\n", at)) {
        seen_.text.erase(at, 1);
      }
      for (const int id : {0x14, 0x440}) {
        const HWND icon = GetDlgItem(box, id);
        seen_.icon = seen_.icon || (icon != nullptr && IsWindowVisible(icon) != FALSE &&
                                    SendMessageW(icon, STM_GETICON, 0, 0) != 0);
      }
      // Without an owner this becomes false, although the field starts as true.
      seen_.enabledOwner = owner_ != nullptr && IsWindowEnabled(owner_) != FALSE;
      if (inspect_) {
        inspect_(box);
      }
      // The focus belongs to the watched thread, so GetFocus on this one would not report it.
      // cbSize must be set or the call fails.
      GUITHREADINFO gui{};
      gui.cbSize = sizeof(gui);
      GetGUIThreadInfo(thread_, &gui);
      // The keys are posted, not sent, so they pass through the box's own message loop, where a
      // dialog turns Return and Escape into commands. The key-up value carries a repeat count of 1
      // and the previous-down and released bits.
      const auto press = [&gui](WPARAM key) {
        PostMessageW(gui.hwndFocus, WM_KEYDOWN, key, 1);
        PostMessageW(gui.hwndFocus, WM_KEYUP, key, 0xC0000001);
      };
      switch (answer_) {
        case Answer::Ok:
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          break;
        case Answer::Return:
          press(VK_RETURN);
          break;
        case Answer::Escape:
          press(VK_ESCAPE);
          break;
        case Answer::Space:
          press(VK_SPACE);
          break;
      }
      // A key that did not close the box is a finding, and the box must still go.
      for (int wait = 0; wait < 100 && IsWindowVisible(box) != FALSE; ++wait) {
        Sleep(kPause);
      }
      // Recorded before the fallback below, which would otherwise pass for the answer's work. The
      // loop above allows about 100 * 20 ms = 2 seconds.
      seen_.closedByAnswer = IsWindowVisible(box) == FALSE;
      if (!seen_.closedByAnswer) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
      return;
    }
    Sleep(kPause);
  }
  // Not there in time: whatever the thread shows instead is closed, so the call returns.
  Search search{&caption_, nullptr, {}};
  EnumThreadWindows(thread_, &VisitBoxes, reinterpret_cast<LPARAM>(&search));
  for (const HWND other : search.others) {
    PostMessageW(other, WM_COMMAND, IDOK, 0);
    PostMessageW(other, WM_CLOSE, 0, 0);
  }
}

}  // namespace win32_test
