#pragma once
// The program on the page, built in the order the desktop builds it: the boxes, the clipboard,
// the application with its title, the settings from the browser's language, the window's
// controls, the announcer, then TForm1 (which captures the separator) and the focus.

#include <string>
#include <string_view>

#include "form/Application.h"
#include "form/TForm1.h"
#include "form/UserSeparator.h"
#include "web/WebAnnouncer.h"
#include "web/WebClipboard.h"
#include "web/WebFormControls.h"
#include "web/WebMessageDialogs.h"

namespace web {

class WebKestrin {
 public:
  // The decimal separator of the browser's language; one that the separator rule refuses stops
  // the start with rtl::Exception, whose message says why.
  explicit WebKestrin(std::u16string_view decimalSeparator);
  WebKestrin(const WebKestrin&) = delete;
  WebKestrin& operator=(const WebKestrin&) = delete;

  WebFormControls& Controls() { return controls_; }
  form::Application& Application() { return application_; }

  // The browser's language changed: the number conversions follow, as the desktop's follow a
  // change of regional settings; a separator that cannot be used leaves the last one in force,
  // and a box says so.
  void FollowLanguage(std::u16string_view decimalSeparator);

  // The program's title, as its boxes show it.
  static std::u16string Title();

 private:
  form::UserSeparatorFollower separator_;
  WebMessageDialogs dialogs_;
  WebClipboard clipboard_;
  form::Application application_;
  WebFormControls controls_;
  WebAnnouncer announcer_;
  form::TForm1 form_;
};

}  // namespace web
