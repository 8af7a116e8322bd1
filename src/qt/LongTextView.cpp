#include "qt/LongTextView.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

#include "qt/FieldUndo.h"
#include "qt/LongFieldAccessible.h"

namespace qtui {

namespace {

// The field's own inner margins around its text.
constexpr int kHorizontalMargin = 2;

// No glyph that fills a field is narrower than a pixel, so this many characters on either side of
// a position cover the field's width.
qsizetype Span(int width) {
  return std::max<qsizetype>(width, 64);
}

// A position moved off the second half of a surrogate pair.
qsizetype PairStart(const QString& text, qsizetype position) {
  return position > 0 && position < text.size() && text[position].isLowSurrogate() ? position - 1
                                                                                   : position;
}

// One line laid out from text[start, end).
struct Slice {
  Slice(const QString& text, qsizetype from, qsizetype to, const QFont& font)
      : start(PairStart(text, from)), layout(text.mid(start, PairStart(text, to) - start), font) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
  }

  QTextLine Line() const { return layout.lineAt(0); }
  qreal X(qsizetype position) const { return Line().cursorToX(static_cast<int>(position - start)); }

  qsizetype start;
  QTextLayout layout;
};

// How far around the caret the end of a character is looked for. No character a user types or
// reads is longer; a longer run of combining marks is crossed in steps of this size.
constexpr qsizetype kReach = 1'000;

// The position after (or before) the character at `position`, from the grapheme boundaries of the
// text around it, as the field finds them in its layout.
qsizetype NextCharacter(const QString& text, qsizetype position, bool forward) {
  if (forward ? position >= text.size() : position <= 0) {
    return position;
  }
  const qsizetype start = PairStart(text, std::max<qsizetype>(0, position - kReach));
  const qsizetype end = PairStart(text, std::min(text.size(), position + kReach));
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start, end - start);
  finder.setPosition(position - start);
  const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
  return next < 0 ? position : start + next;
}

// The field's word moves: a run of these, or a run of other characters up to a blank, is a word.
bool WordSeparator(QChar c) {
  return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

qsizetype NextWord(const QString& text, qsizetype position) {
  const qsizetype length = text.size();
  if (position < length && WordSeparator(text[position])) {
    while (position < length && WordSeparator(text[position])) {
      ++position;
    }
  } else {
    while (position < length && !text[position].isSpace() && !WordSeparator(text[position])) {
      ++position;
    }
  }
  while (position < length && text[position].isSpace()) {
    ++position;
  }
  return position;
}

qsizetype PreviousWord(const QString& text, qsizetype position) {
  while (position > 0 && text[position - 1].isSpace()) {
    --position;
  }
  if (position > 0 && WordSeparator(text[position - 1])) {
    while (position > 0 && WordSeparator(text[position - 1])) {
      --position;
    }
  } else {
    while (position > 0 && !text[position - 1].isSpace() && !WordSeparator(text[position - 1])) {
      --position;
    }
  }
  return position;
}

// The views by the field they draw, for the accessible interface's factory.
QHash<const QObject*, const LongTextView*>& Views() {
  static QHash<const QObject*, const LongTextView*> views;
  return views;
}

QAccessibleInterface* LongFieldInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QLineEdit")) {
    return nullptr;
  }
  const LongTextView* view = Views().value(object);
  return view != nullptr && view->Long()
             ? new LongFieldAccessible(*static_cast<QLineEdit*>(object), *view)
             : nullptr;
}

// Qt makes a widget's interface once and keeps it; after a change of mode the next question
// must find the interface of the new mode. A screen reader then hears of the field anew.
void RenewInterface(QLineEdit& widget) {
  if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(&widget)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  }
  if (QAccessible::isActive() && widget.hasFocus()) {
    QAccessibleEvent focus(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

// NoEcho keeps the text out of the field's layout; it also tells input methods and assistive
// technology that the field holds a secret, which it does not.
void SetLaidOut(QLineEdit& widget, bool laidOut) {
  const QLineEdit::EchoMode mode = laidOut ? QLineEdit::Normal : QLineEdit::NoEcho;
  if (widget.echoMode() == mode) {
    return;
  }
  const Qt::InputMethodHints hints = widget.inputMethodHints();
  const bool inputMethod = widget.testAttribute(Qt::WA_InputMethodEnabled);
  widget.setEchoMode(mode);
  widget.setInputMethodHints(hints);
  widget.setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
  if (Views().contains(&widget)) {
    RenewInterface(widget);
  }
}

QStyleOptionFrame FrameOption(const QLineEdit& widget) {
  QStyleOptionFrame option;
  option.initFrom(&widget);
  option.rect = widget.rect();
  option.lineWidth = widget.hasFrame() ? widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                     &option, &widget)
                                       : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (widget.isReadOnly()) {
    option.state |= QStyle::State_ReadOnly;
  }
  option.features = QStyleOptionFrame::None;
  return option;
}

// Where the field lays out its line of text.
QRect TextArea(const QLineEdit& widget, const QStyleOptionFrame& option) {
  const QRect contents = widget.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &widget)
                             .marginsRemoved(widget.textMargins());
  return contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

}  // namespace

LongTextView::LongTextView(QLineEdit& widget, FieldUndo& undo) : widget_(widget), undo_(undo) {
  // Before anything asks for the field's interface; removing first installs it only once.
  QAccessible::removeFactory(LongFieldInterface);
  QAccessible::installFactory(LongFieldInterface);
  Views().insert(&widget_, this);
  widget_.installEventFilter(this);
  // Connected before anyone reads the text on a change, so that they find the field settled.
  QObject::connect(&widget_, &QLineEdit::textChanged, this, [this] { Fit(); });
  Fit();
}

LongTextView::~LongTextView() {
  widget_.removeEventFilter(this);
  Views().remove(&widget_);
  if (Long()) {
    RenewInterface(widget_);  // its interface refers to this view
  }
}

bool LongTextView::Long() const {
  return widget_.echoMode() == QLineEdit::NoEcho;
}

void LongTextView::Prepare(QLineEdit& widget, qsizetype length) {
  if (length >= kLongText) {
    SetLaidOut(widget, false);
  }
}

void LongTextView::Fit() {
  SetLaidOut(widget_, widget_.text().size() < kLongText);
}

bool LongTextView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget_ || !Long()) {
    return false;
  }
  switch (event->type()) {
    case QEvent::Paint:
      Paint();
      return true;
    case QEvent::MouseButtonPress:
      return Press(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return Drag(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
      return SelectWord(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      Release(*static_cast<QMouseEvent*>(event));
      return false;
    case QEvent::KeyPress:
      return Key(*static_cast<QKeyEvent*>(event));
    default:
      return false;
  }
}

void LongTextView::Paint() {
  const QStyleOptionFrame option = FrameOption(widget_);
  QPainter painter(&widget_);
  widget_.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &widget_);
  const QRect contents = widget_.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &widget_)
                             .marginsRemoved(widget_.textMargins());
  painter.setClipRect(contents);
  const QRect area = TextArea(widget_, option);

  const QString text = widget_.text();
  const qsizetype cursor = widget_.cursorPosition();
  const int width = area.width();
  const qsizetype span = Span(width);
  if (first_ > cursor || first_ < cursor - span) {
    first_ = std::clamp(first_, std::max<qsizetype>(0, cursor - span), cursor);
    shift_ = 0;
  }
  const qsizetype end = std::min(text.size(), cursor + span);
  Slice slice(text, first_, end, widget_.font());
  const QTextLine line = slice.Line();
  // Scroll only as far as the caret needs, as the field does.
  qreal left = slice.X(first_) + shift_;
  const qreal caret = qRound(slice.X(cursor));
  if (caret - left >= width) {
    left = caret - width + 1;
  } else if (caret - left < 0) {
    left = caret;
  } else if (const qreal used = qRound(line.naturalTextWidth()) + 1;
             end == text.size() && used - left < width) {
    left = std::max<qreal>(0, used - width + 1);
  }
  // Keep the position at or before the left edge.
  int offset = line.xToCursor(left, QTextLine::CursorBetweenCharacters);
  if (offset > 0 && line.cursorToX(offset) > left) {
    offset = slice.layout.previousCursorPosition(offset);
  }
  first_ = slice.start + offset;
  shift_ = left - slice.X(first_);

  const QFontMetrics metrics(widget_.font());
  const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
  const QPointF origin(area.x() - left, top - (line.ascent() - metrics.ascent()));

  const QPalette::ColorGroup group = !widget_.isEnabled()       ? QPalette::Disabled
                                     : widget_.isActiveWindow() ? QPalette::Active
                                                                : QPalette::Inactive;
  const QPalette& palette = widget_.palette();
  QList<QTextLayout::FormatRange> selections;
  if (widget_.hasSelectedText()) {
    const qsizetype sliceEnd = slice.start + slice.layout.text().size();
    const qsizetype from = std::max<qsizetype>(widget_.selectionStart(), slice.start);
    const qsizetype to = std::min<qsizetype>(widget_.selectionEnd(), sliceEnd);
    if (from < to) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(from - slice.start);
      range.length = static_cast<int>(to - from);
      range.format.setBackground(palette.brush(group, QPalette::Highlight));
      range.format.setForeground(palette.brush(group, QPalette::HighlightedText));
      selections.append(range);
    }
  }
  painter.setPen(palette.color(group, QPalette::Text));
  slice.layout.draw(&painter, origin, selections, contents);
  if (widget_.hasFocus() && !widget_.isReadOnly()) {
    const int cursorWidth =
        widget_.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &widget_);
    slice.layout.drawCursor(&painter, origin, static_cast<int>(cursor - slice.start), cursorWidth);
  }
}

qsizetype LongTextView::PositionAt(QPoint point) const {
  const QString text = widget_.text();
  const QRect area = TextArea(widget_, FrameOption(widget_));
  const qsizetype from = std::min(first_, text.size());
  const Slice slice(text, from, std::min(text.size(), from + Span(area.width())), widget_.font());
  const qreal x = slice.X(from) + shift_ + point.x() - area.x();
  return slice.start + slice.Line().xToCursor(x, QTextLine::CursorBetweenCharacters);
}

QRect LongTextView::CharacterRect(qsizetype position) const {
  const QString text = widget_.text();
  if (!Long() || position < 0 || position >= text.size()) {
    return {};
  }
  const QRect area = TextArea(widget_, FrameOption(widget_));
  const qsizetype from = std::min(first_, text.size());
  const Slice slice(text, from, std::min(text.size(), from + Span(area.width())), widget_.font());
  const qsizetype end = slice.start + slice.layout.text().size();
  if (position < slice.start || position >= end) {
    return {};
  }
  const qreal left = slice.X(from) + shift_ - area.x();
  const qreal x = slice.X(position) - left;
  const qreal next = slice.X(std::min(NextCharacter(text, position, true), end)) - left;
  const QFontMetrics metrics(widget_.font());
  const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
  return {qRound(x), top, std::max(1, qRound(next - x)), metrics.height()};
}

bool LongTextView::Press(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) {
    return false;
  }
  const qsizetype position = PositionAt(event.position().toPoint());
  if ((event.modifiers() & Qt::ShiftModifier) != 0) {
    // Extend from the end of the selection away from the caret.
    if (!widget_.hasSelectedText()) {
      anchor_ = widget_.cursorPosition();
    } else {
      anchor_ = widget_.cursorPosition() == widget_.selectionStart() ? widget_.selectionEnd()
                                                                     : widget_.selectionStart();
    }
    widget_.setSelection(static_cast<int>(anchor_), static_cast<int>(position - anchor_));
  } else {
    anchor_ = position;
    widget_.deselect();
    widget_.setCursorPosition(static_cast<int>(position));
  }
  return true;
}

bool LongTextView::Drag(const QMouseEvent& event) {
  if ((event.buttons() & Qt::LeftButton) == 0) {
    return false;
  }
  const qsizetype position = PositionAt(event.position().toPoint());
  widget_.setSelection(static_cast<int>(anchor_), static_cast<int>(position - anchor_));
  return true;
}

bool LongTextView::SelectWord(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) {
    return false;
  }
  // The word under the pointer without the blanks after it, as the field selects it.
  const QString text = widget_.text();
  const qsizetype position = PositionAt(event.position().toPoint());
  const qsizetype start = PreviousWord(text, std::min(position + 1, text.size()));
  qsizetype end = NextWord(text, start);
  while (end > position && text[end - 1].isSpace()) {
    --end;
  }
  anchor_ = start;
  widget_.setSelection(static_cast<int>(start), static_cast<int>(end - start));
  return true;
}

void LongTextView::Release(const QMouseEvent& event) {
  // The field offers what a drag selected as the X11 selection; in NoEcho it would not.
  if (event.button() == Qt::LeftButton && QGuiApplication::clipboard()->supportsSelection()) {
    Copy(QClipboard::Selection);
  }
}

bool LongTextView::Key(const QKeyEvent& event) {
  enum class Action { Move, Select, Delete };
  struct Binding {
    QKeySequence::StandardKey key;
    Action action;
    bool word;
    bool forward;
  };
  static constexpr Binding kBindings[] = {
      {QKeySequence::MoveToNextChar, Action::Move, false, true},
      {QKeySequence::MoveToPreviousChar, Action::Move, false, false},
      {QKeySequence::SelectNextChar, Action::Select, false, true},
      {QKeySequence::SelectPreviousChar, Action::Select, false, false},
      {QKeySequence::MoveToNextWord, Action::Move, true, true},
      {QKeySequence::MoveToPreviousWord, Action::Move, true, false},
      {QKeySequence::SelectNextWord, Action::Select, true, true},
      {QKeySequence::SelectPreviousWord, Action::Select, true, false},
      {QKeySequence::Delete, Action::Delete, false, true},
      {QKeySequence::DeleteEndOfWord, Action::Delete, true, true},
      {QKeySequence::DeleteStartOfWord, Action::Delete, true, false},
  };
  const bool editable = !widget_.isReadOnly();
  if (event.matches(QKeySequence::Copy)) {
    Copy(QClipboard::Clipboard);
    return true;
  }
  if (event.matches(QKeySequence::Cut)) {
    if (editable && widget_.hasSelectedText()) {
      Copy(QClipboard::Clipboard);
      widget_.del();
    }
    return true;
  }
  for (const Binding& binding : kBindings) {
    if (!event.matches(binding.key)) {
      continue;
    }
    const QString text = widget_.text();
    const qsizetype cursor = widget_.cursorPosition();
    const qsizetype target = !binding.word     ? NextCharacter(text, cursor, binding.forward)
                             : binding.forward ? NextWord(text, cursor)
                                               : PreviousWord(text, cursor);
    switch (binding.action) {
      case Action::Move:
        MoveTo(target, false);
        break;
      case Action::Select:
        MoveTo(target, true);
        break;
      case Action::Delete:
        if (editable && !binding.word && !widget_.hasSelectedText()) {
          // The field's own Delete key, which it cannot do without a layout.
          undo_.AsDelete([this, target] { DeleteTo(target); });
        } else if (editable) {
          DeleteTo(target);
        }
        break;
    }
    return true;
  }
  return false;
}

void LongTextView::MoveTo(qsizetype position, bool mark) {
  if (!mark) {
    widget_.deselect();
    widget_.setCursorPosition(static_cast<int>(position));
    return;
  }
  const qsizetype cursor = widget_.cursorPosition();
  qsizetype anchor = cursor;
  if (widget_.hasSelectedText()) {
    anchor = cursor == widget_.selectionStart() ? widget_.selectionEnd() : widget_.selectionStart();
  }
  widget_.setSelection(static_cast<int>(anchor), static_cast<int>(position - anchor));
}

void LongTextView::Copy(QClipboard::Mode mode) const {
  if (widget_.hasSelectedText()) {
    QGuiApplication::clipboard()->setText(widget_.selectedText(), mode);
  }
}

void LongTextView::DeleteTo(qsizetype position) {
  if (!widget_.hasSelectedText()) {
    const qsizetype cursor = widget_.cursorPosition();
    if (position == cursor) {
      return;
    }
    widget_.setSelection(static_cast<int>(cursor), static_cast<int>(position - cursor));
  }
  widget_.del();
}

}  // namespace qtui
