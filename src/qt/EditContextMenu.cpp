/*
 * Builds an entry field's context menu. The field, its history and the clipboard are looked at
 * once, while the menu is built, to decide which entries exist and which are enabled; a read-only
 * field gets only Copy and Select All. Triggered entries act on the field, on the FieldUndo object
 * or through the paste callback.
 */
#include "qt/EditContextMenu.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "qt/FieldUndo.h"

namespace qtui {

namespace {

// The entry's text in Qt's own words (and translation), with the key that works, if any.
QAction* AddEntry(QMenu& menu, const char* name, const char* text, const QKeySequence& keys,
                  bool enabled) {
  // The text must match Qt's own source string, ampersand included, or the translation is not
  // found and the English text is shown.
  QString label = QCoreApplication::translate("QLineEdit", text);
  if (!keys.isEmpty()) {
    // A menu shows what follows the tab as the key. No shortcut is set on the action, so the field
    // itself has to handle the key.
    label += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  }
  QAction* action = menu.addAction(label);
  action->setObjectName(QLatin1String(name));
  action->setEnabled(enabled);
  return action;
}

}  // namespace

QMenu* CreateEditContextMenu(QLineEdit& field, FieldUndo& undo,
                             const std::function<void()>& paste) {
  auto* menu = new QMenu(&field);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool editable = !field.isReadOnly();
  // A long text is kept out of the field's layout with NoEcho; it is still the user's to copy.
  const bool shown = field.echoMode() == QLineEdit::Normal || field.echoMode() == QLineEdit::NoEcho;
  // In the password echo modes this is false, so Cut and Copy are disabled; Delete asks only for a
  // selection, since it puts nothing on the clipboard.
  const bool selected = field.hasSelectedText() && shown;
  const auto copy = [&field] { QGuiApplication::clipboard()->setText(field.selectedText()); };
  if (editable) {
    QObject::connect(AddEntry(*menu, "edit-undo", "&Undo", {}, undo.CanUndo()), &QAction::triggered,
                     &undo, &FieldUndo::Undo);
    QObject::connect(AddEntry(*menu, "edit-redo", "&Redo", {}, undo.CanRedo()), &QAction::triggered,
                     &undo, &FieldUndo::Redo);
    menu->addSeparator();
    QObject::connect(
        AddEntry(*menu, "edit-cut", "Cu&t", QKeySequence(Qt::SHIFT | Qt::Key_Delete), selected),
        &QAction::triggered, &field, [&field, copy] {
          // Copy comes first: after del the selection is gone and there would be nothing to copy.
          copy();
          field.del();
        });
  }
  QObject::connect(
      AddEntry(*menu, "edit-copy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), selected),
      &QAction::triggered, &field, copy);
  if (editable) {
    const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
    QObject::connect(
        AddEntry(*menu, "edit-paste", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert), canPaste),
        &QAction::triggered, &field, paste);
    QObject::connect(AddEntry(*menu, "edit-delete", "Delete", {}, field.hasSelectedText()),
                     &QAction::triggered, &field, &QLineEdit::del);
  }
  menu->addSeparator();
  // With "abc" in the field, selecting "ab" leaves Select All enabled and selecting "abc" disables
  // it.
  const bool allSelected = field.selectedText() == field.text();
  QObject::connect(
      AddEntry(*menu, "select-all", "Select All", {}, !field.text().isEmpty() && !allSelected),
      &QAction::triggered, &field, &QLineEdit::selectAll);
  return menu;
}

}  // namespace qtui
