#include "qt/PlainMessageBox.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "qt/MessageText.h"

namespace qtui {

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text,
                                 StandardButtons buttons, QWidget* owner)
    // The text is set only once the format is plain, so that it is never parsed as markup.
    : QMessageBox(icon, title, QString(), buttons, owner), text_(new MessageText(this)) {
  setTextFormat(Qt::PlainText);
  setText(text);
  text_->SetMessage(text);
  PlaceText();
}

void PlainMessageBox::PlaceText() {
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (label == nullptr || grid == nullptr) {
    return;
  }
  const int index = grid->indexOf(label);
  if (index < 0) {
    return;  // already replaced
  }
  int row = 0;
  int column = 0;
  int rowSpan = 0;
  int columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  delete grid->takeAt(index);
  label->hide();
  grid->addWidget(text_, row, column, rowSpan, columnSpan);
  text_->show();
}

void PlainMessageBox::DropButtonIcons() {
  for (QAbstractButton* button : buttons()) {
    button->setIcon(QIcon());
  }
}

void PlainMessageBox::showEvent(QShowEvent* event) {
  PlaceText();  // Qt rebuilds its layout when the icon or the buttons change
  DropButtonIcons();
  QMessageBox::showEvent(event);  // fixes the box's size
  // The text view takes the focus only when clicked or tabbed to: Enter keeps answering the box.
  if (defaultButton() != nullptr) {
    defaultButton()->setFocus();
  }
  if (centreOn_ != nullptr) {
    Centre();
  } else {
    KeepOnScreen();
  }
}

bool PlainMessageBox::event(QEvent* event) {
  const bool result = QMessageBox::event(event);
  switch (event->type()) {
    case QEvent::StyleChange:
      DropButtonIcons();
      break;
    case QEvent::Resize:
      // The box settles its size after it shows: keep it where it was put, on the screen.
      if (isVisible()) {
        if (centreOn_ != nullptr) {
          Centre();
        } else {
          KeepOnScreen();
        }
      }
      break;
    default:
      break;
  }
  return result;
}

void PlainMessageBox::KeepOnScreen() {
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) {
    return;
  }
  const QRect area = shownOn->availableGeometry();
  const QRect outer = frameGeometry();
  const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
  const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
  if (x != outer.left() || y != outer.top()) {
    move(x, y);
  }
}

void PlainMessageBox::Centre() {
  const QRect area = centreOn_->availableGeometry();
  // A window moves by its frame; the frame's extent is known only once the window manager has
  // framed the box, and until then it is none.
  const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
  move(area.topLeft() - frame +
       QPoint((area.width() - width()) / 2, (area.height() - height()) / 2));
}

}  // namespace qtui
