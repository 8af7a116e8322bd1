// A small Windows program that reads Kestrin's state from the inside of the same wine prefix,
// for the end-to-end test: what X11 shows of it is not enough (wine turns the clipboard's CR LF
// into LF there, and AT-SPI sees no wine window).
//
//   probe clipboard         the clipboard's CF_UNICODETEXT as UTF-16LE bytes in hex
//   probe box TITLE         the message box captioned TITLE: "icon=0|1" and its text, in hex
//   probe names             the accessible name of each EDIT of Kestrin's window, in hex
//   probe start SHOW EXE    starts EXE with the show state SHOW (a number) in its start-up
//                           information, prints how its window stands ("visible=0|1 iconic=0|1
//                           zoomed=0|1"), closes it and exits with its exit code

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

void PrintHex(const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) {
    std::printf("%02x", p[i]);
  }
  std::printf("\n");
}

void PrintHex(const std::wstring& text) {
  PrintHex(text.data(), text.size() * sizeof(wchar_t));
}

// A control's text, asked of the control itself: GetWindowText of another process's window gives
// only the caption it was created with, which an EDIT does not keep up to date.
std::wstring WindowText(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

int Clipboard() {
  if (OpenClipboard(nullptr) == FALSE) {
    return 2;
  }
  int result = 3;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      PrintHex(std::wstring(text));
      GlobalUnlock(data);
      result = 0;
    }
  }
  CloseClipboard();
  return result;
}

int Box(const wchar_t* title) {
  HWND box = FindWindowW(L"KestrinMessageBox", title);
  if (box == nullptr) {
    box = FindWindowW(L"#32770", title);
  }
  if (box == nullptr) {
    return 2;
  }
  // Kestrin's own box or Windows' one: the text is the control 0xFFFF; the icon is the static
  // control 0x14 (0x440 in wine's MessageBox), without an icon when the box has none.
  bool icon = false;
  for (const int id : {0x14, 0x440}) {
    const HWND control = GetDlgItem(box, id);
    icon = icon || (control != nullptr && IsWindowVisible(control) != FALSE &&
                    SendMessageW(control, STM_GETICON, 0, 0) != 0);
  }
  std::printf("icon=%d\n", icon ? 1 : 0);
  PrintHex(WindowText(GetDlgItem(box, 0xFFFF)));
  return 0;
}

int Names() {
  const HWND window = FindWindowW(nullptr, L"Kestrin Calculater");
  if (window == nullptr) {
    return 2;
  }
  CoInitialize(nullptr);
  for (HWND child = FindWindowExW(window, nullptr, L"Edit", nullptr); child != nullptr;
       child = FindWindowExW(window, child, L"Edit", nullptr)) {
    IAccessible* accessible = nullptr;
    std::wstring name;
    if (SUCCEEDED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)))) {
      VARIANT self;
      VariantInit(&self);
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      BSTR value = nullptr;
      if (SUCCEEDED(accessible->get_accName(self, &value)) && value != nullptr) {
        name = value;
        SysFreeString(value);
      }
      accessible->Release();
    }
    PrintHex(name);
  }
  CoUninitialize();
  return 0;
}

int Start(int show, const wchar_t* program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = std::wstring(L"\"") + program + L"\"";
  if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == FALSE) {
    return 2;
  }
  WaitForInputIdle(process.hProcess, 30000);
  HWND window = nullptr;
  for (int attempt = 0; attempt < 300 && window == nullptr; ++attempt) {
    window = FindWindowW(L"KestrinForm1", nullptr);
    Sleep(window == nullptr ? 100 : 0);
  }
  int result = 3;
  if (window != nullptr) {
    Sleep(500);  // the start-up shows the window after creating it
    std::printf("visible=%d iconic=%d zoomed=%d\n", IsWindowVisible(window) != FALSE ? 1 : 0,
                IsIconic(window) != FALSE ? 1 : 0, IsZoomed(window) != FALSE ? 1 : 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 4;
    GetExitCodeProcess(process.hProcess, &code);
    result = static_cast<int>(code);
  } else {
    TerminateProcess(process.hProcess, 5);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wcscmp(argv[1], L"clipboard") == 0) {
    return Clipboard();
  }
  if (argc >= 3 && std::wcscmp(argv[1], L"box") == 0) {
    return Box(argv[2]);
  }
  if (argc >= 2 && std::wcscmp(argv[1], L"names") == 0) {
    return Names();
  }
  if (argc >= 4 && std::wcscmp(argv[1], L"start") == 0) {
    return Start(_wtoi(argv[2]), argv[3]);
  }
  std::fprintf(stderr, "usage: probe clipboard | box TITLE | names | start SHOW EXE\n");
  return 64;
}
