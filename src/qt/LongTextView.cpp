#include "qt/LongTextView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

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

LongTextView::LongTextView(QLineEdit& widget) : widget_(widget) {
  widget_.installEventFilter(this);
}

LongTextView::~LongTextView() {
  widget_.removeEventFilter(this);
}

bool LongTextView::Long() const {
  return widget_.displayText().size() >= kLongText;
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

  const QString& text = widget_.displayText();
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
  const QString& text = widget_.displayText();
  const QRect area = TextArea(widget_, FrameOption(widget_));
  const qsizetype from = std::min(first_, text.size());
  const Slice slice(text, from, std::min(text.size(), from + Span(area.width())), widget_.font());
  const qreal x = slice.X(from) + shift_ + point.x() - area.x();
  return slice.start + slice.Line().xToCursor(x, QTextLine::CursorBetweenCharacters);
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

}  // namespace qtui
