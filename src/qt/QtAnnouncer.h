#pragma once
// Announcements for a screen reader through Qt's accessibility interfaces. The text becomes the
// accessible description of the control that has the focus, until the focus leaves it: a screen
// reader announces a control that receives the focus with its description (Orca 43 says
// "Volts text." and then the text). Caret moves of controls without the focus are kept from the
// screen reader, so that it notices the focus arriving after the program emptied the fields.
//
// A workaround of a Qt limit: before Qt 6.8 a program cannot ask the screen reader to speak a
// text (Debian 12 has Qt 6.4), so the text borrows the focused control's description. From Qt 6.8
// on, Announce can send a QAccessibleAnnouncementEvent through QAccessible::updateAccessibility;
// the carrier, its focus-out watch and the caret filter can go then (check with
// e2e_screen_reader that Orca still speaks the result).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "form/Announcer.h"
#include "qt/UnfocusedCaretFilter.h"

namespace qtui {

class QtAnnouncer final : public QObject, public form::Announcer {
 public:
  // The window whose focused control carries the announcements; it must outlive this object.
  explicit QtAnnouncer(QWidget& window);
  ~QtAnnouncer() override;

  void Announce(const std::u16string& text) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Withdraw();

  QWidget& window_;
  UnfocusedCaretFilter caretFilter_;
  QPointer<QWidget> carrier_;
  QString carrierDescription_;  // what the carrier described itself as before
};

}  // namespace qtui
