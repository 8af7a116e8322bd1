#pragma once
// The text of a message box: plain text, never markup, shown whole. A run without blanks wraps
// anywhere; what does not fit on the screen scrolls inside the box; the text can be selected and
// copied. It asks for the width a message box gives its text and for no more height than half of
// its screen.

#include <QSize>
#include <QTextEdit>

namespace qtui {

class MessageText final : public QTextEdit {
 public:
  explicit MessageText(QWidget* parent);

  void SetMessage(const QString& message);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QSize Measure() const;

  // Measuring lays the whole text out; it is done again only when the font or the screen changes.
  mutable QSize hint_;
  mutable QFont measuredFont_;
  mutable QRect measuredArea_;
  mutable bool scrolls_ = false;
};

}  // namespace qtui
