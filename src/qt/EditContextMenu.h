#pragma once
// The entry field's context menu: the field's usual editing entries, naming only keys that work
// in the field. The entry filter drops Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A, so cut, copy and
// paste show Shift+Delete, Ctrl+Insert and Shift+Insert instead, and the others no key. Each
// entry's object name is its freedesktop action name ("edit-paste").

#include <functional>

class QLineEdit;
class QMenu;

namespace qtui {

class FieldUndo;

// A menu for `field` that deletes itself when closed; `undo` holds the field's history (its Undo
// and Redo entries), `paste` does what its Paste entry does. Both must outlive the menu.
QMenu* CreateEditContextMenu(QLineEdit& field, FieldUndo& undo, const std::function<void()>& paste);

}  // namespace qtui
