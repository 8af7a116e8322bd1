#include "win32/ApplicationError.h"

#include <windows.h>

#include "form/ApplicationErrorText.h"
#include "win32/WideText.h"

namespace win32ui {

void ReportApplicationError(const std::exception& error, std::u16string_view executablePath) {
  const auto slash = executablePath.find_last_of(u"/\\");
  const std::u16string_view module =
      slash == std::u16string_view::npos ? executablePath : executablePath.substr(slash + 1);
  MessageBoxW(nullptr, ToWide(form::ApplicationErrorText(error, module)).c_str(),
              L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace win32ui
