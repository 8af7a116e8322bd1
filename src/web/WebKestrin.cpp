#include "web/WebKestrin.h"

#include "form/ApplicationTitle.h"
#include "form/UserSeparator.h"

namespace web {

namespace {

// The title comes from the program's name, as on the desktop (set by the build).
constexpr char16_t kProgramPath[] = KESTRIN_WEB_PROGRAM_PATH;
// Where the user sets the separator, as the messages name it.
constexpr std::u16string_view kSeparatorOrigin = u"the browser's language";

// The separator in force before anything is built, or rtl::Exception; gives the program's path.
std::u16string_view PathWithSeparator(std::u16string_view decimalSeparator) {
  form::UseUserSeparator(decimalSeparator, kSeparatorOrigin);
  return kProgramPath;
}

// The boxes take the application's title before anything can show one.
form::Application& Titled(form::Application& application, WebMessageDialogs& dialogs) {
  dialogs.SetTitle(application.Title());
  return application;
}

}  // namespace

WebKestrin::WebKestrin(std::u16string_view decimalSeparator)
    : separator_(std::u16string(kSeparatorOrigin)),
      application_(PathWithSeparator(decimalSeparator), dialogs_),
      controls_(Titled(application_, dialogs_)),
      form_(controls_, clipboard_, dialogs_, announcer_) {
  controls_.Activate();
}

void WebKestrin::FollowLanguage(std::u16string_view decimalSeparator) {
  const std::u16string refused = separator_.Follow(decimalSeparator);
  if (!refused.empty()) {
    dialogs_.ShowError(refused);
  }
}

std::u16string WebKestrin::Title() {
  return form::ApplicationTitleFromPath(kProgramPath);
}

}  // namespace web
