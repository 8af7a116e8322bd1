#include "qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/Exceptions.h"
#include "qt/QtString.h"

namespace qtui {

namespace {

[[noreturn]] void CannotOpen(const char16_t* reason) {
  throw rtl::EClipboardException(std::u16string(u"Cannot open clipboard: ") + reason);
}

}  // namespace

void QtClipboard::SetAsText(const std::u16string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    CannotOpen(u"The desktop offers no clipboard");
  }
  // A fresh data object with the text alone, so that nothing held before survives.
  auto* data = new QMimeData;
  data->setText(ToQString(text));
  clipboard->setMimeData(data, QClipboard::Clipboard);
  // The clipboard keeps the object it was given only while this program owns the selection;
  // anything else means the desktop did not let us take it (X11 refuses a stale timestamp).
  if (clipboard->mimeData(QClipboard::Clipboard) != data) {
    CannotOpen(u"Another program holds the clipboard");
  }
}

}  // namespace qtui
