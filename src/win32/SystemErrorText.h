#pragma once
// The system's own description of an error code (FormatMessageW), without the blanks, line
// breaks, other control characters and full stops at its end, so that it can stand inside a
// sentence: "Access is denied". Empty for a code the system does not describe.

#include <windows.h>

#include <string>

namespace win32ui {

std::u16string SystemErrorText(DWORD code);

}  // namespace win32ui
