#pragma once
// Keeps the process-wide number format settings in step with the user's locale: when the desktop
// announces a change of the regional settings (QEvent::LocaleChange on the application), the
// settings are built anew. The entry filter's separator, captured when the window was created,
// does not follow.
//
// On Linux nothing sends that event: a process's locale is fixed by its environment when it
// starts, and neither the xcb nor the Wayland platform plugin announces a later change of the
// desktop's regional settings (Qt's Windows plugin does, on WM_SETTINGCHANGE "intl"). Here the
// follower acts only on an event a test or an embedding program sends; it can go unless this
// layer is built for a platform whose plugin sends the event.

#include <QObject>
#include <functional>

#include "core/FormatSettings.h"

namespace qtui {

class LocaleFollower final : public QObject {
 public:
  using Source = std::function<rtl::TFormatSettings()>;

  // Watches the application object, which must exist.
  explicit LocaleFollower(Source source = &rtl::TFormatSettings::FromUserLocale);
  ~LocaleFollower() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Source source_;
};

}  // namespace qtui
