#include "qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/Exceptions.h"

namespace qtui {

void QtClipboard::SetAsText(const std::u16string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    throw rtl::EClipboardException(u"Cannot open clipboard");
  }
  clipboard->setText(
      QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())),
      QClipboard::Clipboard);
}

}  // namespace qtui
