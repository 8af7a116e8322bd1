#include "qt/QtEdit.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <optional>
#include <vector>

#include "controls/PastedText.h"
#include "qt/EditContextMenu.h"
#include "qt/FocusRules.h"
#include "qt/KeyMap.h"
#include "qt/QtString.h"

namespace qtui {

namespace {

// The characters of a typed text: single code units, a surrogate pair kept together.
std::vector<std::u16string_view> Characters(std::u16string_view text) {
  std::vector<std::u16string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    const bool pair = i + 1 < text.size() && QChar::isHighSurrogate(text[i]) &&
                      QChar::isLowSurrogate(text[i + 1]);
    const std::size_t length = pair ? 2 : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

QtEdit::QtEdit(QLineEdit& widget, controls::EventBoundary& boundary)
    : widget_(widget), events_(*this, boundary), view_(widget, undo_), undo_(widget) {
  widget_.installEventFilter(this);
  QObject::connect(&widget_, &QLineEdit::textChanged, this, [this] { events_.TextChanged(); });
}

const std::u16string& QtEdit::Text() const {
  // A field may hold megabytes and the form reads it several times a click: copy only a change.
  const QString current = widget_.text();
  if (ToU16View(current) != text_) {
    text_ = ToU16(current);
  }
  return text_;
}

void QtEdit::SetText(std::u16string_view value) {
  events_.ProgramWrite(value, [this, value] {
    view_.Expect(static_cast<qsizetype>(value.size()));
    widget_.setText(ToQString(value));
    undo_.Forget();
  });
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
  // A disabled field takes no input; Qt drops what reaches it anyway.
  if (watched != &widget_ || applying_ || !widget_.isEnabled()) {
    return false;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      return FilterKeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      return FilterInputMethod(*static_cast<QInputMethodEvent*>(event));
    case QEvent::ContextMenu:
      return ShowContextMenu(*static_cast<QContextMenuEvent*>(event));
    case QEvent::MouseButtonRelease:
      return PasteSelection(*static_cast<QMouseEvent*>(event));
    case QEvent::Drop:
      return Drop(*static_cast<QDropEvent*>(event));
    default:
      return false;
  }
}

bool QtEdit::FilterKeyPress(const QKeyEvent& event) {
  const KeyMeaning meaning = MeaningOfKey(event);
  switch (meaning.kind) {
    case KeyMeaning::Kind::Editing:
      if (event.matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        return true;
      }
      return false;
    case KeyMeaning::Kind::Ignored:
      return true;
    case KeyMeaning::Kind::Typed:
      break;
  }
  // One character at a time, so that each one is filtered against the text its predecessors
  // left (an auto-repeated separator must not slip in twice).
  for (const std::u16string_view character : Characters(meaning.typed)) {
    ApplyTyped(Filter(character));
  }
  return true;
}

bool QtEdit::FilterInputMethod(const QInputMethodEvent& event) {
  const std::u16string commit = ToU16(event.commitString());
  if (commit.empty()) {
    return false;  // composing only: nothing is typed until the input method commits
  }
  const std::vector<std::u16string_view> characters = Characters(commit);
  const std::u16string firstPassed = Filter(characters.front());
  if (characters.size() == 1 && firstPassed == commit) {
    return false;  // the field takes the commit in its ordinary way
  }
  // Commit what passed piece by piece, each filtered after the previous one is in place, then
  // restore the input method's composing text.
  bool first = true;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::u16string piece = i == 0 ? firstPassed : Filter(characters[i]);
    if (piece.empty()) {
      continue;
    }
    QInputMethodEvent commitPiece;
    commitPiece.setCommitString(ToQString(piece), first ? event.replacementStart() : 0,
                                first ? event.replacementLength() : 0);
    first = false;
    SendToField(commitPiece);
  }
  QInputMethodEvent composing(event.preeditString(), event.attributes());
  SendToField(composing);
  return true;
}

bool QtEdit::ShowContextMenu(const QContextMenuEvent& event) {
  QMenu* menu = CreateEditContextMenu(widget_, undo_, [this] { Paste(QClipboard::Clipboard); });
  menu->popup(event.globalPos());
  return true;
}

bool QtEdit::PasteSelection(const QMouseEvent& event) {
  // The field's own middle-click paste of the X11 primary selection, with the first line only.
  if (event.button() != Qt::MiddleButton || widget_.isReadOnly() ||
      !QGuiApplication::clipboard()->supportsSelection()) {
    return false;
  }
  widget_.deselect();
  Paste(QClipboard::Selection);
  return true;
}

bool QtEdit::Drop(QDropEvent& event) {
  const QMimeData* data = event.mimeData();
  if (data == nullptr || !data->hasText()) {
    return false;
  }
  const std::u16string text = ToU16(data->text());
  const std::u16string_view kept = controls::PastedText(text);
  if (kept.size() == text.size()) {
    return false;
  }
  // The field drops the first line where the pointer is, as it drops any text.
  QMimeData firstLine;
  firstLine.setText(ToQString(kept));
  QDropEvent drop(event.position(), event.possibleActions(), &firstLine, event.buttons(),
                  event.modifiers(), event.type());
  drop.setDropAction(event.dropAction());
  view_.Expect(widget_.text().size() + static_cast<qsizetype>(kept.size()));
  SendToField(drop);
  view_.Fit();
  event.setDropAction(drop.dropAction());
  event.setAccepted(drop.isAccepted());
  return true;
}

void QtEdit::Paste(QClipboard::Mode mode) {
  const std::u16string text = ToU16(QGuiApplication::clipboard()->text(mode));
  const std::optional<std::u16string_view> kept =
      controls::PasteReplacement(text, widget_.hasSelectedText());
  if (!kept) {
    return;
  }
  view_.Expect(widget_.text().size() - widget_.selectedText().size() +
               static_cast<qsizetype>(kept->size()));
  applying_ = true;
  widget_.insert(ToQString(*kept));
  applying_ = false;
  view_.Fit();
}

void QtEdit::SendToField(QEvent& event) {
  applying_ = true;
  QCoreApplication::sendEvent(&widget_, &event);
  applying_ = false;
}

void QtEdit::ApplyTyped(const std::u16string& passed) {
  applying_ = true;
  std::u16string run;
  const auto flush = [this, &run] {
    if (!run.empty()) {
      widget_.insert(ToQString(run));
      run.clear();
    }
  };
  for (const char16_t unit : passed) {
    if (unit == u'\b') {
      flush();
      widget_.backspace();
    } else if (unit >= 0x20 && unit != 0x7F) {
      run.push_back(unit);
    }
    // Other control characters have no effect in a one-line field.
  }
  flush();
  applying_ = false;
}

}  // namespace qtui
