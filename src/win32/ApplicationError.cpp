/*
 * Cuts the path after its last slash of either kind (a bare name such as Kestrin.exe passes whole)
 * and shows the exception's text in an error box without an owner.
 */
#include "win32/ApplicationError.h"

#include <windows.h>

#include "form/ApplicationErrorText.h"
#include "win32/Win32MessageBox.h"

namespace win32ui {

void ReportApplicationError(const std::exception& error, std::u16string_view executablePath) {
  const auto slash = executablePath.find_last_of(u"/\\");
  const std::u16string_view module =
      slash == std::u16string_view::npos ? executablePath : executablePath.substr(slash + 1);
  Win32MessageBox::Show(nullptr, u"Application Error", form::ApplicationErrorText(error, module),
                        Win32MessageBox::Icon::Error);
}

}  // namespace win32ui
