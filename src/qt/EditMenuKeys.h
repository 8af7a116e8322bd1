#pragma once
// The entry field's context menu names only keys that work in the field. The entry filter drops
// Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A, so Qt's hints for them would mislead; cut, copy and
// paste show their Shift+Delete, Ctrl+Insert and Shift+Insert instead, the others no key.

class QAction;
class QMenu;

namespace qtui {

// Rewrites the key hints of the menu's standard editing entries.
void ShowWorkingKeys(QMenu& menu);

// The standard entry that pastes, or nullptr.
QAction* PasteEntry(const QMenu& menu);

}  // namespace qtui
