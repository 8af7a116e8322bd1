#include "qt/PlainMessageBox.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qtui {

// The box's text: read-only, selectable, wrapped to the box's width, scrolling where it is taller
// than half the screen. It lays out only the lines it shows, as a plain text view does by
// paragraph; a long run without line breaks is therefore held as paragraphs of at most
// kPiece characters, so that showing any part of a message of many megabytes lays out a few
// thousand characters. Where a piece ends, its last line may be short; a copy gives the message
// as it is, without the breaks between the pieces.
class PlainMessageBox::TextView final : public QPlainTextEdit {
 public:
  explicit TextView(QWidget* parent);

  void SetMessage(const QString& message);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  static constexpr qsizetype kPiece = 4096;

  QSize Measure() const;
  // Where in the message a position of the view's document lies.
  qsizetype MessagePosition(int position) const;

  QString message_;
  // Where each paragraph of the document starts in the message.
  std::vector<qsizetype> starts_;
  // Measuring is done again only when the font or the screen changes.
  mutable QSize hint_;
  mutable QFont measuredFont_;
  mutable QRect measuredArea_;
  mutable bool scrolls_ = false;
};

PlainMessageBox::TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("kestrin_message_text"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Looks like a box's label: no frame, the box's own background.
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  setBackgroundRole(QPalette::Window);
  viewport()->setBackgroundRole(QPalette::Window);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setFocusPolicy(Qt::StrongFocus);
}

namespace {

bool IsLineBreak(QChar c) {
  // What the document takes as the end of a paragraph.
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\uFDD0' ||
         c == u'\uFDD1';
}

// The longest run of characters without a blank.
qsizetype LongestRun(const QString& text) {
  qsizetype longest = 0;
  qsizetype run = 0;
  for (const QChar character : text) {
    run = character.isSpace() ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

void PlainMessageBox::TextView::SetMessage(const QString& message) {
  message_ = message;
  starts_.assign(1, 0);
  // Words wrap at their blanks, a run longer than a line anywhere. Looking for a word boundary
  // costs a pass over the rest of the run for every line, which a run of thousands of characters
  // makes slow; such a run breaks anywhere, the words around it too.
  constexpr qsizetype kLongRun = 1000;
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(LongestRun(message) > kLongRun ? QTextOption::WrapAnywhere
                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The box's words run left to right, whatever a quoted input in them starts with.
  option.setTextDirection(Qt::LeftToRight);
  document()->setDefaultTextOption(option);
  setPlainText(QString());
  // The pieces go into the document one by one, in one edit: a copy of a message of many
  // megabytes with the breaks put in would cost as much again.
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  const QStringView whole = message;
  qsizetype start = 0;
  while (start < whole.size()) {
    qsizetype end = start;
    const qsizetype limit = std::min(whole.size(), start + kPiece);
    while (end < limit && !IsLineBreak(whole[end])) {
      ++end;
    }
    if (end == limit && end < whole.size() && whole[end].isLowSurrogate()) {
      --end;  // a pair stays in one piece
    }
    cursor.insertText(whole.mid(start, end - start).toString());
    if (end == whole.size()) {
      break;
    }
    cursor.insertBlock();
    if (IsLineBreak(whole[end])) {
      end += whole[end] == u'\r' && end + 1 < whole.size() && whole[end + 1] == u'\n' ? 2 : 1;
    }
    start = end;
    starts_.push_back(start);
  }
  cursor.endEditBlock();
  moveCursor(QTextCursor::Start);
  hint_ = {};
  updateGeometry();
}

qsizetype PlainMessageBox::TextView::MessagePosition(int position) const {
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid()) {
    return message_.size();
  }
  const auto number = static_cast<std::size_t>(block.blockNumber());
  if (number >= starts_.size()) {
    return message_.size();
  }
  return std::min(message_.size(), starts_[number] + (position - block.position()));
}

QMimeData* PlainMessageBox::TextView::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  const qsizetype from = MessagePosition(selection.selectionStart());
  const qsizetype to = MessagePosition(selection.selectionEnd());
  auto* data = new QMimeData;
  data->setText(message_.mid(from, to - from));
  return data;
}

void PlainMessageBox::TextView::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    hint_ = {};
    updateGeometry();
  }
}

QSize PlainMessageBox::TextView::sizeHint() const {
  const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  if (!hint_.isValid() || measuredFont_ != font() || measuredArea_ != area) {
    measuredFont_ = font();
    measuredArea_ = area;
    hint_ = Measure();
    // Decided once by the measure: a bar that comes and goes with each relayout would leave the
    // view wrapped for a width it no longer has.
    auto* self = const_cast<TextView*>(this);
    self->setVerticalScrollBarPolicy(scrolls_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }
  return hint_;
}

QSize PlainMessageBox::TextView::Measure() const {
  // A message box lets its text grow to half the screen's width, at most 500 pixels, before it
  // wraps it, and never taller than half the screen.
  const int maxWidth = std::max(1, std::min(measuredArea_.width() / 2, 500));
  const int maxHeight = std::max(fontMetrics().height(), measuredArea_.height() / 2);
  const int frame = 2 * frameWidth();
  const qreal margin = document()->documentMargin();
  // The paragraphs laid out as the view lays them out, at most width, until they are taller than
  // the box may be: a long message costs no more than a short one.
  qreal height = 0;
  qreal widest = 0;
  for (QTextBlock block = document()->begin(); block.isValid() && height <= maxHeight;
       block = block.next()) {
    QTextLayout layout(block.text(), document()->defaultFont());
    layout.setTextOption(document()->defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(maxWidth - 2 * margin);
      height += line.height();
      if (line.leading() < 0) {
        height += std::ceil(line.leading());
      }
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
  }
  // The view keeps a margin on either side and below the last line, and a pixel for the caret.
  const int width = std::min(maxWidth, static_cast<int>(std::ceil(widest + 2 * margin)) + 1);
  const int needed = static_cast<int>(std::ceil(height + 2 * margin)) + 1;
  scrolls_ = needed > maxHeight;
  if (!scrolls_) {
    return {width + frame, needed + frame};
  }
  // Scrolls: room for the scroll bar beside the text.
  return {maxWidth + frame + verticalScrollBar()->sizeHint().width(), maxHeight + frame};
}

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text,
                                 StandardButtons buttons, QWidget* owner)
    // The text is set only once the format is plain, so that it is never parsed as markup.
    : QMessageBox(icon, title, QString(), buttons, owner), text_(new TextView(this)) {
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
