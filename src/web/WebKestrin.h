#pragma once
// The program on the page, built in the order the desktop builds it: the boxes, the clipboard,
// the application with its title, the settings from the browser's language, the window's
// controls, the announcer, then TForm1 (which captures the separator) and the focus.

#include "form/Application.h"
#include "form/TForm1.h"
#include "web/WebAnnouncer.h"
#include "web/WebClipboard.h"
#include "web/WebFormControls.h"
#include "web/WebMessageDialogs.h"

namespace web {

class WebKestrin {
 public:
  // The decimal separator of the browser's language, one UTF-16 unit.
  explicit WebKestrin(char16_t decimalSeparator);
  WebKestrin(const WebKestrin&) = delete;
  WebKestrin& operator=(const WebKestrin&) = delete;

  WebFormControls& Controls() { return controls_; }
  form::Application& Application() { return application_; }

  // The browser's language changed: the number conversions follow, as the desktop's follow a
  // change of regional settings.
  static void FollowLanguage(char16_t decimalSeparator);

 private:
  WebMessageDialogs dialogs_;
  WebClipboard clipboard_;
  form::Application application_;
  WebFormControls controls_;
  WebAnnouncer announcer_;
  form::TForm1 form_;
};

}  // namespace web
