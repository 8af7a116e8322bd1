#pragma once
// What assistive technology is told about an entry field while LongTextView draws its very long
// text.
//
// Qt's own interface for a line edit takes the field's NoEcho for a password: it reports a
// protected password text with no value, and a screen reader user loses the text. While the
// field is long this interface stands in for it: an editable text of the same name, its value
// the real text, read through the text interface in slices (a million units are never handed out
// unless asked for), with the caret, the selection and the boundaries of characters, words and
// sentences found near the offset asked about. The field's changes and caret moves reach the
// screen reader through the events the field sends itself. Below the long-text length the field
// keeps Qt's own interface (LongTextView swaps them when the field changes mode).

#include <QAccessibleWidget>

class QLineEdit;

namespace qtui {

class LongTextView;

class LongFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  // `view` draws `field`; both must outlive this object.
  LongFieldAccessible(QLineEdit& field, const LongTextView& view);

  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit& Field() const;

  const LongTextView& view_;
};

}  // namespace qtui
