#include "qt/MessageText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace qtui {

MessageText::MessageText(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("kestrin_message_text"));
  setReadOnly(true);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QTextEdit::WidgetWidth);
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

void MessageText::SetMessage(const QString& message) {
  // Words wrap at their blanks, a run longer than a line anywhere. Looking for a word boundary
  // costs a pass over the rest of the run for every line, which a run of thousands of characters
  // (a long paste) makes slow; such a run breaks anywhere, the words around it too.
  constexpr qsizetype kLongRun = 1000;
  setWordWrapMode(LongestRun(message) > kLongRun ? QTextOption::WrapAnywhere
                                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
  setPlainText(message);
  hint_ = {};
  updateGeometry();
}

void MessageText::changeEvent(QEvent* event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    hint_ = {};
    updateGeometry();
  }
}

QSize MessageText::sizeHint() const {
  const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  if (!hint_.isValid() || measuredFont_ != font() || measuredArea_ != area) {
    measuredFont_ = font();
    measuredArea_ = area;
    hint_ = Measure();
    // Decided once by the measure: a bar that comes and goes with each relayout would leave the
    // view wrapped for a width it no longer has.
    auto* self = const_cast<MessageText*>(this);
    self->setVerticalScrollBarPolicy(scrolls_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }
  return hint_;
}

QSize MessageText::Measure() const {
  // A message box lets its text grow to half the screen's width, at most 500 pixels, before it
  // wraps it, and never taller than half the screen.
  const int maxWidth = std::max(1, std::min(measuredArea_.width() / 2, 500));
  const int maxHeight = std::max(fontMetrics().height(), measuredArea_.height() / 2);
  const int frame = 2 * frameWidth();
  const int scrolling = maxWidth + frame + verticalScrollBar()->sizeHint().width();
  QTextDocument probe;
  probe.setDefaultFont(font());
  probe.setDocumentMargin(document()->documentMargin());
  probe.setDefaultTextOption(document()->defaultTextOption());
  probe.setPlainText(toPlainText());
  probe.setTextWidth(maxWidth);
  // The widest line as wrapped at most width; a pixel more for the caret.
  const int width = std::min(maxWidth, static_cast<int>(std::ceil(probe.idealWidth())) + 1);
  if (width < maxWidth) {
    probe.setTextWidth(width);
  }
  const int height = static_cast<int>(std::ceil(probe.size().height()));
  scrolls_ = height > maxHeight;
  if (!scrolls_) {
    return {width + frame, height + frame};
  }
  // Scrolls: room for the scroll bar beside the text.
  return {scrolling, maxHeight + frame};
}

}  // namespace qtui
