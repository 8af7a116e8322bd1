#pragma once
// Keeps the process-wide number format settings in step with the user's locale: when the desktop
// announces a change of the regional settings (QEvent::LocaleChange on the application), the
// locale's decimal separator is read anew and, when the separator rule accepts it, put in force;
// a refused one leaves the last usable separator in force and is reported. The entry filter's
// separator, captured when the window was created, does not follow.
//
// On Linux nothing sends that event: a process's locale is fixed by its environment when it
// starts, and neither the xcb nor the Wayland platform plugin announces a later change of the
// desktop's regional settings (Qt's Windows plugin does, on WM_SETTINGCHANGE "intl"). Here the
// follower acts only on an event a test or an embedding program sends; it can go unless this
// layer is built for a platform whose plugin sends the event.

#include <QObject>
#include <functional>
#include <string>

#include "core/FormatSettings.h"
#include "form/UserSeparator.h"

namespace qtui {

class LocaleFollower final : public QObject {
 public:
  // The locale's decimal separator as it is.
  using Source = std::function<std::u16string()>;
  // Tells the user why a new separator was refused.
  using Report = std::function<void(const std::u16string&)>;

  // Watches the application object, which must exist.
  explicit LocaleFollower(Report report,
                          Source source = &rtl::TFormatSettings::UserLocaleSeparator);
  ~LocaleFollower() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Report report_;
  Source source_;
  form::UserSeparatorFollower separator_;
};

}  // namespace qtui
