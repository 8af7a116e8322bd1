#include "qt/QtEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "controls/EventBoundary.h"
#include "qt/FocusRules.h"
#include "qt/KeyMap.h"

namespace qtui {

namespace {

QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtEdit::QtEdit(QLineEdit& widget, controls::EventBoundary& boundary)
    : widget_(widget), boundary_(boundary) {
  widget_.installEventFilter(this);
  QObject::connect(&widget_, &QLineEdit::textChanged, this, [this] { UserChangedText(); });
}

std::u16string QtEdit::Text() const {
  const QString text = widget_.text();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

void QtEdit::SetText(const std::u16string& value) {
  if (Text() == value) {
    return;
  }
  programWrite_ = true;
  widget_.setText(ToQString(value));
  programWrite_ = false;
  // Called here rather than from the signal so that an exception reaches the writer, whose own
  // handler is still running, instead of unwinding through Qt.
  if (OnChange) {
    OnChange();
  }
}

void QtEdit::UserChangedText() {
  if (programWrite_) {
    return;
  }
  if (OnChange) {
    boundary_.Dispatch(OnChange);
  }
}

bool QtEdit::Enabled() const {
  return widget_.isEnabled();
}

void QtEdit::SetEnabled(bool value) {
  SetWidgetEnabled(widget_, value);
}

void QtEdit::SetFocus() {
  FocusWidget(widget_);
}

bool QtEdit::Focused() const {
  return HoldsFocus(widget_);
}

bool QtEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget_ || event->type() != QEvent::KeyPress || !OnKeyPress) {
    return false;
  }
  const std::u16string typed = TypedCharacters(*static_cast<QKeyEvent*>(event));
  if (typed.empty()) {
    return false;
  }
  std::u16string passed;
  for (const char16_t original : typed) {
    char16_t key = original;
    boundary_.Dispatch([this, &key] { OnKeyPress(key); });
    if (key != u'\0') {
      passed.push_back(key);
    }
  }
  if (passed == typed) {
    return false;  // the field applies the key in its ordinary way
  }
  // Some of the characters were dropped: the field sees only those that passed.
  if (!passed.empty()) {
    widget_.insert(ToQString(passed));
  }
  return true;
}

}  // namespace qtui
