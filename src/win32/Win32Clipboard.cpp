/*
 * Moves UTF-16 text to and from the clipboard through global memory. Writing fills the block first
 * and opens the clipboard afterwards, so the clipboard is held briefly and its old content stays
 * until the new text is ready. Reading copies the text out while the session is still open. A
 * failed write throws, a failed read gives an empty string.
 */
#include "win32/Win32Clipboard.h"

#include <cstring>

#include "core/Exceptions.h"
#include "win32/GlobalLock.h"
#include "win32/OwnedHandle.h"
#include "win32/SystemErrorText.h"

namespace win32ui {

namespace {

// The clipboard is open between construction and destruction, if Open succeeded.
class ClipboardSession {
 public:
  // At most ten attempts with a 10 ms pause after each failure, so about 100 ms pass before it
  // gives up.
  explicit ClipboardSession(HWND owner) {
    // Another program may hold it for a moment (a clipboard viewer reading the last change).
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != FALSE;
      if (!open_) {
        error_ = GetLastError();
        Sleep(10);
      }
    }
  }
  ~ClipboardSession() {
    if (open_) {
      CloseClipboard();
    }
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  bool Open() const { return open_; }
  // Why the last attempt failed.
  DWORD Error() const { return error_; }

 private:
  bool open_ = false;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace

void Win32Clipboard::SetAsText(const std::u16string& text) {
  // Two bytes per unit, terminator included: "abc" takes (3 + 1) * 2 = 8 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  GlobalMemoryHandle memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!memory) {
    throw rtl::EOutOfResources(rtl::kOutOfResourcesMessage);
  }
  {
    // The inner scope ends the lock before the block is handed to the clipboard.
    const GlobalLockScope lock(memory.Get());
    if (lock.Data() == nullptr) {
      throw rtl::EOutOfResources(rtl::kOutOfResourcesMessage);
    }
    std::memcpy(lock.Data(), text.c_str(), bytes);
  }
  const ClipboardSession clipboard(owner_);
  if (!clipboard.Open()) {
    throw rtl::EClipboardException(u"Cannot open clipboard: " + SystemErrorText(clipboard.Error()));
  }
  EmptyClipboard();
  // On failure the handle still owns the block and frees it as the exception leaves.
  if (SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr) {
    throw rtl::EOutOfResources(rtl::kOutOfResourcesMessage);
  }
  // The clipboard owns the block now.
  (void)memory.Release();
}

std::u16string ReadClipboardText(HWND owner) {
  const ClipboardSession clipboard(owner);
  if (!clipboard.Open()) {
    return {};
  }
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) {
    return {};
  }
  const GlobalLockScope lock(data);
  if (lock.Data() == nullptr) {
    return {};
  }
  const auto* units = static_cast<const char16_t*>(lock.Data());
  // The block's size bounds the search, in case its writer left out the terminator.
  const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
  std::size_t length = 0;
  while (length < capacity && units[length] != u'\0') {
    ++length;
  }
  return {units, length};
}

}  // namespace win32ui
