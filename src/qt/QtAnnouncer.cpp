#include "qt/QtAnnouncer.h"

#include <QEvent>

#include "qt/QtString.h"

namespace qtui {

QtAnnouncer::QtAnnouncer(QWidget& window) : window_(window) {}

QtAnnouncer::~QtAnnouncer() {
  Withdraw();
}

void QtAnnouncer::Announce(const std::u16string& text) {
  Withdraw();
  if (text.empty()) {
    return;
  }
  // The window's own focus widget: it is set even while the window is not the active one.
  QWidget* carrier = window_.focusWidget() != nullptr ? window_.focusWidget() : &window_;
  carrier_ = carrier;
  carrierDescription_ = carrier->accessibleDescription();
  carrier->installEventFilter(this);
  carrier->setAccessibleDescription(ToQString(text));  // sends QAccessible::DescriptionChanged
}

bool QtAnnouncer::eventFilter(QObject* watched, QEvent* event) {
  // An announcement is about the moment: once the focus leaves, the control is itself again.
  if (watched == carrier_ && event->type() == QEvent::FocusOut) {
    Withdraw();
  }
  return QObject::eventFilter(watched, event);
}

void QtAnnouncer::Withdraw() {
  if (carrier_ == nullptr) {
    return;
  }
  QWidget* carrier = carrier_;
  carrier_ = nullptr;
  carrier->removeEventFilter(this);
  carrier->setAccessibleDescription(carrierDescription_);
}

}  // namespace qtui
