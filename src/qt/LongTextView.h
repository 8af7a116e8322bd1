#pragma once
// Draws a line edit holding a very long text from the part of it around the caret.
//
// QLineEdit shapes its whole text again on every drawing (each caret blink, each change of focus
// or of the window's activation) and on every change of the text, so a field holding megabytes
// takes seconds per drawing or keystroke (far more with combining marks than with digits) and
// keeps a core busy while it sits idle. From kLongText code units on, the field is drawn here
// instead: its frame through the style, then only the characters that can be visible, with the
// selection and the caret, which stays steady (a blink would cost a drawing of its own). Presses
// and drags of the left button are mapped onto the characters drawn, so that they land where the
// user sees the text.
//
// The field keeps holding the whole text (its text, caret, selection and signals are its own),
// but it is switched to NoEcho, whose layout is empty, so no change shapes the text. The moves,
// deletions and copies that NoEcho would take from the field or that the field would compute
// from its layout (a character, a word, a double click, Delete, Copy, Cut, the X11 selection)
// are done here, from the text around the caret. What NoEcho costs elsewhere is made up for by
// FieldUndo (undo and redo) and LongFieldAccessible (what a screen reader is told, which a
// factory installed here hands out while the field is long). Shorter texts are left to the field
// entirely.

#include <QClipboard>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include "controls/LongText.h"

class QLineEdit;
class QKeyEvent;
class QMouseEvent;

namespace qtui {

class FieldUndo;

class LongTextView final : public QObject {
 public:
  static constexpr auto kLongText = static_cast<qsizetype>(controls::kLongText);

  // Watches the widget's events from now on; the widget and `undo` (which need not be built yet)
  // must outlive this object.
  LongTextView(QLineEdit& widget, FieldUndo& undo);
  ~LongTextView() override;
  LongTextView(const LongTextView&) = delete;
  LongTextView& operator=(const LongTextView&) = delete;

  // Called before a change that leaves the field holding `length` code units, so that a long
  // paste or write is never laid out by the field. The field's textChanged settles the rest.
  void Expect(qsizetype length) { Prepare(widget_, length); }
  // The same for any field.
  static void Prepare(QLineEdit& widget, qsizetype length);
  // Puts the field in the mode its text's length calls for.
  void Fit();

  // The text position at (or just before) the left edge of the field's text area in the last
  // drawing.
  qsizetype FirstVisible() const { return first_; }
  // Whether the field's text is long, and drawn here.
  bool Long() const;
  // The text position under a point of the widget, as the last drawing placed the text.
  qsizetype PositionAt(QPoint point) const;
  // Where the character at `position` was drawn last, in the widget; empty if it was not drawn.
  QRect CharacterRect(qsizetype position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  bool Press(const QMouseEvent& event);
  bool Drag(const QMouseEvent& event);
  bool SelectWord(const QMouseEvent& event);
  void Release(const QMouseEvent& event);
  bool Key(const QKeyEvent& event);
  // Places the caret at `position`, extending the selection if `mark`, as the field does.
  void MoveTo(qsizetype position, bool mark);
  void Copy(QClipboard::Mode mode) const;
  // Deletes the selection, or else the text from the caret to `position`.
  void DeleteTo(qsizetype position);

  QLineEdit& widget_;
  FieldUndo& undo_;
  qsizetype first_ = 0;   // the first position shown; kept so the text scrolls only as needed
  qsizetype anchor_ = 0;  // where a drag with the left button started
  qreal shift_ = 0;       // how far past position first_ the text area's left edge is
};

}  // namespace qtui
