#include "web/WebKestrin.h"

#include "core/FormatSettings.h"

namespace web {

namespace {

// The title comes from the program's name, as on the desktop (set by the build).
constexpr char16_t kProgramPath[] = KESTRIN_WEB_PROGRAM_PATH;

char16_t FollowedSeparator(char16_t decimalSeparator) {
  WebKestrin::FollowLanguage(decimalSeparator);
  return decimalSeparator;
}

// The boxes take the application's title before anything can show one.
form::Application& Titled(form::Application& application, WebMessageDialogs& dialogs) {
  dialogs.SetTitle(application.Title());
  return application;
}

}  // namespace

WebKestrin::WebKestrin(char16_t decimalSeparator)
    : application_((FollowedSeparator(decimalSeparator), kProgramPath), dialogs_),
      controls_(Titled(application_, dialogs_)),
      form_(controls_, clipboard_, dialogs_, announcer_) {
  controls_.Activate();
}

void WebKestrin::FollowLanguage(char16_t decimalSeparator) {
  if (decimalSeparator != u'\0') {
    rtl::FormatSettings.DecimalSeparator = decimalSeparator;
  }
}

}  // namespace web
