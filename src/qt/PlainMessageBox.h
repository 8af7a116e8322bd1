#pragma once
// A message box that shows its text as plain text, never as markup (a message may quote pasted
// input), and whole: long runs wrap, what does not fit on the screen scrolls inside the box, and a
// message of many megabytes shows as fast as a short one. The text can be selected and copied as it
// is. Its buttons carry no icons; the style decides their look. text() is the message unchanged.
//
// The text stands in a view of the box's own, put where QMessageBox keeps its private label
// "qt_msgbox_label"; that label stays, hidden, holding the text for text() and for screen readers.
// The label guesses markup, sizes itself for one screen by laying out the whole text, and cannot
// scroll, so a long paste froze the box in its layout. This can go once QMessageBox shows a long
// plain text scrolling and without laying it out whole; if a Qt release renames or moves the label,
// the box keeps its text in the label (tests/qt/message_box_test.cpp sees it shown, and fails).

#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace qtui {

class PlainMessageBox : public QMessageBox {
 public:
  PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                  QWidget* owner = nullptr);

  // Centres the box on the screen's available area each time it shows.
  void CentreOn(const QScreen* screen) { centreOn_ = screen; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class TextView;

  // Puts the text view where Qt's box has its label.
  void PlaceText();
  void DropButtonIcons();
  void Centre();
  // Moves the box back inside its screen where its size took it past an edge.
  void KeepOnScreen();

  TextView* text_;
  QPointer<const QScreen> centreOn_;
};

}  // namespace qtui
