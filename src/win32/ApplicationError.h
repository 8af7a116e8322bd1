#pragma once
// The box that reports an error ending the start-up: "Application Error", the error icon, its
// class, module and address on the first line and its message on the second
// (form/ApplicationErrorText.h). It has no owner: the window, if any, is gone.

#include <exception>
#include <string_view>

namespace win32ui {

// The module is the executable's file name; a path is cut to its last component.
void ReportApplicationError(const std::exception& error, std::u16string_view executablePath);

}  // namespace win32ui
