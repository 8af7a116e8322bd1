#pragma once
// A message box that shows its text as plain text, never as markup (a message may quote pasted
// input), and whole: long runs wrap, what does not fit on the screen scrolls inside the box.
// Its buttons carry no icons; the style decides their look. text() is the message unchanged.

#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace qtui {

class MessageText;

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
  // Puts the text view where Qt's box has its label, whose rich-text guessing and one-screen
  // sizing the view replaces.
  void PlaceText();
  void DropButtonIcons();
  void Centre();
  // Moves the box back inside its screen where its size took it past an edge.
  void KeepOnScreen();

  MessageText* text_;
  QPointer<const QScreen> centreOn_;
};

}  // namespace qtui
