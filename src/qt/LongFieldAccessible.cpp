/*
 * Answers accessibility requests about a line edit from the field itself, keeping no copy of its
 * text, caret or selection. Offsets are UTF-16 units counted from the start of the whole text.
 * Questions about boundaries go through Boundary, which cuts out the text near the offset, lets
 * Qt's default rules run on that piece and shifts the result back. Positions on screen come from
 * the view, converted between field and screen coordinates. Deleting and inserting both end in
 * replaceText, where the range is checked.
 */
#include "qt/LongFieldAccessible.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "qt/LongTextView.h"

namespace qtui {

namespace {

// How far around an offset the boundaries of a character, word or sentence are looked for; no
// word or sentence in a field is longer, and a line is the whole text.
constexpr qsizetype kReach = 1'000;

// Steps back from the second half of a surrogate pair, so that a cut never splits a character:
// with a pair in units 1 and 2, position 2 becomes 1. Both ends of the text stay as they are.
qsizetype PairStart(const QString& text, qsizetype position) {
  return position > 0 && position < text.size() && text[position].isLowSurrogate() ? position - 1
                                                                                   : position;
}

// A stretch of the field's text, on which Qt's own rules for text boundaries run.
class Stretch final : public QAccessibleTextInterface {
 public:
  // Qt's default boundary functions read a text only through text() and characterCount(), so these
  // two are real. The other overrides are there because the interface demands them. The caret is
  // always 0 here, so an offset meaning the caret must be resolved before it gets this far.
  explicit Stretch(QString text) : text_(std::move(text)) {}

  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int startOffset, int endOffset) const override {
    return text_.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString text_;
};

enum class Side { Before, At, After };

// Finds the unit of text before, at or after `offset`. For characters, words and sentences only
// kReach units on either side are examined, which keeps the cost independent of the field's
// length; other types, and negative offsets, get the whole text. In a text of 1,000,000 units,
// offset 500,000 gives the stretch 499,000 to 501,000 and the local offset 1,000; a word found at
// 998 to 1,003 is returned as 499,998 to 500,003.
QString Boundary(const QString& text, int offset, QAccessible::TextBoundaryType type, Side side,
                 int* startOffset, int* endOffset) {
  qsizetype from = 0;
  qsizetype to = text.size();
  const bool near = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
                    type == QAccessible::SentenceBoundary;
  if (near && offset >= 0) {
    from = PairStart(text, std::max<qsizetype>(0, offset - kReach));
    to = PairStart(text, std::min(text.size(), offset + kReach));
  }
  // Qt's rules never return from a word or sentence at the very end of a text.
  if (side != Side::Before && offset >= text.size() && type != QAccessible::CharBoundary && near) {
    *startOffset = *endOffset = static_cast<int>(text.size());
    return {};
  }
  const Stretch stretch(from == 0 && to == text.size() ? text : text.mid(from, to - from));
  // A negative offset is a special value, not a position, so it is passed on unshifted.
  const int local = offset < 0 ? offset : offset - static_cast<int>(from);
  QString found;
  switch (side) {
    case Side::Before:
      found =
          stretch.QAccessibleTextInterface::textBeforeOffset(local, type, startOffset, endOffset);
      break;
    case Side::At:
      found = stretch.QAccessibleTextInterface::textAtOffset(local, type, startOffset, endOffset);
      break;
    case Side::After:
      found =
          stretch.QAccessibleTextInterface::textAfterOffset(local, type, startOffset, endOffset);
      break;
  }
  // Qt leaves the start at -1 when it finds nothing; adding `from` would turn that into a
  // plausible offset.
  if (*startOffset >= 0) {
    *startOffset += static_cast<int>(from);
    *endOffset += static_cast<int>(from);
  }
  return found;
}

}  // namespace

LongFieldAccessible::LongFieldAccessible(QLineEdit& field, const LongTextView& view)
    : QAccessibleWidget(&field, QAccessible::EditableText), view_(view) {
  // Objects connected to these signals count as controlled by the field.
  addControllingSignal(QStringLiteral("textChanged(const QString&)"));
  addControllingSignal(QStringLiteral("returnPressed()"));
}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit& LongFieldAccessible::Field() const {
  return *static_cast<QLineEdit*>(widget());
}

QAccessible::State LongFieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (Field().isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  state.selectableText = true;
  return state;
}

QString LongFieldAccessible::text(QAccessible::Text type) const {
  // text() gives the real contents whatever the echo mode, where displayText() would be empty
  // under NoEcho.
  QString found = type == QAccessible::Value ? Field().text() : QAccessibleWidget::text(type);
  // The placeholder stands in when the field has no description of its own.
  if (found.isEmpty() && type == QAccessible::Description) {
    found = Field().placeholderText();
  }
  return found;
}

void LongFieldAccessible::setText(QAccessible::Text type, const QString& text) {
  if (type == QAccessible::Value) {
    Field().setText(text);
  } else {
    QAccessibleWidget::setText(type, text);
  }
}

// The caller gets a bare void*, so each case must first convert to the exact base asked for: with
// several bases, their parts lie at different addresses within the object.
void* LongFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
      return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
      return QAccessibleWidget::interface_cast(type);
  }
}

// A line edit has at most one selection, so only index 0 means anything; any other index, or no
// selection, yields the empty range 0 to 0.
void LongFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex == 0 && Field().hasSelectedText()) {
    *startOffset = Field().selectionStart();
    *endOffset = Field().selectionEnd();
  }
}

int LongFieldAccessible::selectionCount() const {
  return Field().hasSelectedText() ? 1 : 0;
}

// Replaces the present selection, since the field cannot hold a second one.
void LongFieldAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void LongFieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    Field().deselect();
  }
}

void LongFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) {
    // QLineEdit wants a length, not an end: 3 to 8 becomes start 3, length 5.
    Field().setSelection(startOffset, endOffset - startOffset);
  }
}

int LongFieldAccessible::cursorPosition() const {
  return Field().cursorPosition();
}

void LongFieldAccessible::setCursorPosition(int position) {
  Field().setCursorPosition(position);
}

QString LongFieldAccessible::text(int startOffset, int endOffset) const {
  // Without this check a reversed range such as 5 to 4 would ask mid() for -1 units, which means
  // all the rest of the text. An end beyond the text needs no check, as mid() stops there.
  if (startOffset < 0 || endOffset < startOffset) {
    return {};
  }
  return Field().text().mid(startOffset, endOffset - startOffset);
}

// In this and the two functions below, offset -2 stands for the caret and is resolved here,
// because Boundary knows only the text.
QString LongFieldAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
  return Boundary(Field().text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                  Side::Before, startOffset, endOffset);
}

QString LongFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  return Boundary(Field().text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                  Side::After, startOffset, endOffset);
}

QString LongFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  return Boundary(Field().text(), offset == -2 ? cursorPosition() : offset, boundaryType, Side::At,
                  startOffset, endOffset);
}

int LongFieldAccessible::characterCount() const {
  return static_cast<int>(Field().text().size());
}

QRect LongFieldAccessible::characterRect(int offset) const {
  const QRect rect = view_.CharacterRect(offset);
  // The view answers in the field's coordinates, while screen coordinates are wanted. An empty
  // rectangle means that the character is not in the part laid out, and is returned unmoved.
  return rect.isEmpty() ? rect : rect.translated(Field().mapToGlobal(QPoint(0, 0)));
}

int LongFieldAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Field().mapFromGlobal(point);
  // Inside the field the view gives the nearest position between characters, even beyond the
  // text's end; a point outside the field gives -1.
  return Field().rect().contains(local) ? static_cast<int>(view_.PositionAt(local)) : -1;
}

void LongFieldAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
  // The view scrolls only to follow the caret, so the caret itself is moved to bring the start
  // into view.
  Field().setCursorPosition(startIndex);
}

// Reports no formatting, with an empty range at the offset.
QString LongFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

void LongFieldAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void LongFieldAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void LongFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  QLineEdit& field = Field();
  // A bad range is refused whole, not trimmed: 8 to 12 in a text of 10 units changes nothing. The
  // read-only test is needed because insert() does not make it.
  if (field.isReadOnly() || startOffset < 0 || endOffset < startOffset ||
      endOffset > field.text().size()) {
    return;
  }
  // An edit of the field's own (the text stays out of the layout, the change can be undone).
  if (endOffset > startOffset) {
    field.setSelection(startOffset, endOffset - startOffset);
  } else {
    // insert() overwrites selected text, so a selection left standing would be lost on a pure
    // insertion.
    field.deselect();
    field.setCursorPosition(startOffset);
  }
  // Replaces the selection made above: "xy" over 2 to 5 of "abcdefg" gives "abxyfg". With an empty
  // text it just removes the selection, which is how deleteText works.
  field.insert(text);
}

}  // namespace qtui
