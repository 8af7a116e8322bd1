#include "qt/LocaleFollower.h"

#include <QCoreApplication>
#include <QEvent>

namespace qtui {

LocaleFollower::LocaleFollower(Source source) : source_(std::move(source)) {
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
    rtl::FormatSettings = source_();
  }
  return false;
}

}  // namespace qtui
