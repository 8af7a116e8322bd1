#pragma once
// The entry field's context menu: the field's usual editing entries, naming only keys that work
// in the field. The entry filter drops Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A, so cut, copy and
// paste show Shift+Delete, Ctrl+Insert and Shift+Insert instead, and the others no key. Each
// entry's object name is its freedesktop action name ("edit-paste").

#include <functional>

class QLineEdit;
class QMenu;

namespace qtui {

// A menu for `field` that deletes itself when closed; `paste` does what its Paste entry does.
QMenu* CreateEditContextMenu(QLineEdit& field, const std::function<void()>& paste);

}  // namespace qtui
