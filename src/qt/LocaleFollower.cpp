#include "qt/LocaleFollower.h"

#include <QCoreApplication>
#include <QEvent>

namespace qtui {

// Where the user sets it on this desktop, for the messages.
const char16_t* const kLocaleOrigin = u"the locale (LC_NUMERIC)";

LocaleFollower::LocaleFollower(Report report, Source source)
    : report_(std::move(report)), source_(std::move(source)), separator_(kLocaleOrigin) {
  QCoreApplication::instance()->installEventFilter(this);
}

LocaleFollower::~LocaleFollower() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool LocaleFollower::eventFilter(QObject* watched, QEvent* event) {
  // Qt passes the announcement on to every widget; the application's copy is the one to act on.
  if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
    const std::u16string refused = separator_.Follow(source_());
    if (!refused.empty() && report_) {
      report_(refused);
    }
  }
  return false;
}

}  // namespace qtui
