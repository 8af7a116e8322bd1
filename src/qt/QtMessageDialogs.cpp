#include "qt/QtMessageDialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "qt/QtString.h"

namespace qtui {

namespace {

constexpr char16_t kEllipsis = u'\u2026';

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\n' || unit == u'\t';
}

// Moves a cut point off the second half of a surrogate pair.
std::size_t CharacterBoundary(std::u16string_view text, std::size_t at) {
  if (at > 0 && at < text.size() && QChar::isLowSurrogate(text[at]) &&
      QChar::isHighSurrogate(text[at - 1])) {
    return at - 1;
  }
  return at;
}

// Keeps the start and the end of `text`, `keep` code units in all, with an ellipsis between.
std::u16string CutInTheMiddle(std::u16string_view text, std::size_t keep) {
  if (text.size() <= keep) {
    return std::u16string(text);
  }
  const std::size_t head = CharacterBoundary(text, (keep - 1) / 2);
  const std::size_t tail = CharacterBoundary(text, text.size() - (keep - 1 - (keep - 1) / 2));
  std::u16string cut(text.substr(0, head));
  cut.push_back(kEllipsis);
  cut.append(text.substr(tail));
  return cut;
}

// Where a box goes: centred on a screen, at a point, or where Qt puts a dialog (over its owner).
struct Placement {
  const QScreen* screen = nullptr;
  std::optional<QPoint> position;
};

class MessageBox final : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner,
             Placement placement)
      : QMessageBox(icon, title, text, QMessageBox::Ok, owner), placement_(placement) {
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);  // Escape and the close box answer OK as well
    setAccessibleName(title);
    if (icon == QMessageBox::Critical) {
      // What the error icon says, for a screen reader: Orca 43 reads it after the message.
      setAccessibleDescription(QStringLiteral("Error"));
    }
    if (placement_.position) {
      move(*placement_.position);
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // fixes the box's size
    if (placement_.screen != nullptr) {
      const QRect area = placement_.screen->availableGeometry();
      move(area.topLeft() + QPoint((area.width() - width()) / 2, (area.height() - height()) / 2));
    }
  }

 private:
  Placement placement_;
};

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::u16string& message,
             QWidget* owner, Placement placement) {
  MessageBox box(icon, title, DisplayedMessage(message), owner, placement);
  box.exec();
}

}  // namespace

QString DisplayedMessage(const std::u16string& message, std::size_t maxRun, std::size_t maxLength) {
  std::u16string shown;
  shown.reserve(std::min(message.size(), maxLength + 1));
  for (std::size_t i = 0; i < message.size();) {
    std::size_t end = i;
    const bool blank = IsBlank(message[i]);
    while (end < message.size() && IsBlank(message[end]) == blank) {
      ++end;
    }
    const std::u16string_view run = std::u16string_view(message).substr(i, end - i);
    shown.append(blank ? std::u16string(run) : CutInTheMiddle(run, maxRun));
    i = end;
  }
  return ToQString(CutInTheMiddle(shown, maxLength));
}

void QtMessageDialogs::ShowMessagePos(const std::u16string& message, int x, int y) {
  Placement placement;
  if (x >= 0 && y >= 0) {
    placement.position = QPoint(x, y);
  } else {
    // The screen that shows the main window, not the window itself.
    placement.screen = owner_ != nullptr ? owner_->screen() : QGuiApplication::primaryScreen();
  }
  ShowBox(QMessageBox::NoIcon, title_, message, owner_, placement);
}

void QtMessageDialogs::ShowError(const std::u16string& text) {
  ShowBox(QMessageBox::Critical, title_, text, owner_, {});
}

}  // namespace qtui
