#pragma once
// Keeps the process-wide number format settings in step with the user's locale: when the desktop
// announces a change of the regional settings (QEvent::LocaleChange on the application), the
// settings are built anew. The entry filter's separator, captured when the window was created,
// does not follow.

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
