#include "qt/QtMessageDialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>
#include <utility>

#include "core/ErrorMessage.h"
#include "qt/PlainMessageBox.h"
#include "qt/QtString.h"

namespace qtui {

namespace {

// Where a box goes: centred on a screen, at a point, or where Qt puts a dialog (over its owner).
struct Placement {
  const QScreen* screen = nullptr;
  std::optional<QPoint> position;
};

class MessageBox final : public PlainMessageBox {
 public:
  MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner,
             Placement placement)
      : PlainMessageBox(icon, title, text, QMessageBox::Ok, owner) {
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);  // Escape and the close box answer OK as well
    setAccessibleName(title);
    if (icon == QMessageBox::Critical) {
      // What the error icon says, for a screen reader: Orca 43 reads it after the message.
      setAccessibleDescription(QStringLiteral("Error"));
    }
    if (placement.position) {
      move(*placement.position);
    }
    CentreOn(placement.screen);
  }
};

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::u16string& message,
             QWidget* owner, Placement placement) {
  MessageBox box(icon, title, ToQString(message), owner, placement);
  box.exec();
}

}  // namespace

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

void QtMessageDialogs::ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) {
  ShowError(rtl::MessageToShow(std::move(text), quoted));
}

}  // namespace qtui
