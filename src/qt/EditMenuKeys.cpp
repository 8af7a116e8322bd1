#include "qt/EditMenuKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace qtui {

namespace {

// Qt names the standard entries after their freedesktop icon names.
const QString kPasteEntry = QStringLiteral("edit-paste");

QKeySequence WorkingKeys(const QString& entry) {
  if (entry == QLatin1String("edit-cut")) {
    return QKeySequence(Qt::SHIFT | Qt::Key_Delete);
  }
  if (entry == QLatin1String("edit-copy")) {
    return QKeySequence(Qt::CTRL | Qt::Key_Insert);
  }
  if (entry == kPasteEntry) {
    return QKeySequence(Qt::SHIFT | Qt::Key_Insert);
  }
  return {};
}

}  // namespace

void ShowWorkingKeys(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || action->menu() != nullptr) {
      continue;
    }
    // A menu shows the text after a tab as the entry's key.
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    const QKeySequence keys = WorkingKeys(action->objectName());
    if (!keys.isEmpty()) {
      text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
    }
    action->setText(text);
    action->setShortcut({});
  }
}

QAction* PasteEntry(const QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->objectName() == kPasteEntry) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace qtui
