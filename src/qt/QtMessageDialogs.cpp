#include "qt/QtMessageDialogs.h"

#include <QMessageBox>

namespace qtui {

namespace {

QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtMessageDialogs::ShowMessagePos(const std::u16string& message, int x, int y) {
  QMessageBox box(QMessageBox::NoIcon, title_, ToQString(message), QMessageBox::Ok, owner_);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  if (x >= 0 && y >= 0) {
    box.move(x, y);
  }
  box.exec();
}

void QtMessageDialogs::ShowError(const std::u16string& text) {
  QMessageBox box(QMessageBox::Critical, title_, ToQString(text), QMessageBox::Ok, owner_);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace qtui
