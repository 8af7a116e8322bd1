/*
 * Builds the page's elements from the form definition and maps page numbers back to controls. The
 * elements are created while the first member is constructed, before any control member can write
 * to its element. After that, lookups start from ControlByPageId, and the typed ones narrow its
 * result to an edit or a button.
 */
#include "web/WebFormControls.h"

#include <algorithm>
#include <vector>

#include "web/PageBridge.h"

namespace web {

namespace {

using controls::ControlDefinition;
using controls::ControlId;
using controls::ControlKind;
using controls::kForm1;

ElementKind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return ElementKind::Label;
    case ControlKind::Edit:
      return ElementKind::Edit;
    case ControlKind::Button:
      return ElementKind::Button;
    case ControlKind::GroupBox:
      return ElementKind::GroupBox;
    case ControlKind::StringGrid:
      return ElementKind::Grid;
  }
  // Gives a kind that no case names a defined result instead of running off the end of the
  // function.
  return ElementKind::Label;
}

void CreateElement(const ControlDefinition& control) {
  // A control whose parent is not found in the definition is placed directly on the window.
  const ControlDefinition* parent = controls::FindControl(kForm1, control.parent);
  page::CreateElement(PageId(control.id), KindOf(control.kind),
                      parent != nullptr ? PageId(parent->id) : kWindowId, control.rect,
                      control.caption, control.accessibleName);
  if (!control.enabled) {
    page::SetDisabled(PageId(control.id), true);
  }
}

}  // namespace

WebFormControls::Elements::Elements() {
  const controls::WindowDefinition& window = kForm1.window;
  page::SetWindow(window.caption, window.clientWidth, window.clientHeight, window.font.name,
                  window.font.height);
  // The labels first; then the rest in tab order, each group box where its first child stands,
  // so that the page's order is the keyboard's.
  for (const ControlDefinition& control : kForm1.controls) {
    if (control.kind == ControlKind::Label) {
      CreateElement(control);
    }
  }
  // Remembers the parents already made, so that a group box holding several tab stops is created
  // once, ahead of its first child, which names it as parent.
  std::vector<const ControlDefinition*> created;
  for (const ControlId id : controls::TabSequence(kForm1)) {
    const ControlDefinition& control = kForm1.Control(id);
    const ControlDefinition* parent = controls::FindControl(kForm1, control.parent);
    if (parent != nullptr && std::find(created.begin(), created.end(), parent) == created.end()) {
      CreateElement(*parent);
      created.push_back(parent);
    }
    CreateElement(control);
  }
}

WebFormControls::WebFormControls(controls::EventBoundary& boundary) : window_(boundary) {}

controls::Control* WebFormControls::ControlByPageId(int id) {
  // Checked before the cast, since the number comes from outside; -1, the window's number, gives
  // nullptr here.
  if (id < 0 || id >= static_cast<int>(controls::kControlCount)) {
    return nullptr;
  }
  return ControlFor(static_cast<ControlId>(id));
}

WebEdit* WebFormControls::EditByPageId(int id) {
  // The cast yields nullptr both for an unknown number and for a control of another kind, so
  // callers need one test.
  return dynamic_cast<WebEdit*>(ControlByPageId(id));
}

WebButton* WebFormControls::ButtonByPageId(int id) {
  return dynamic_cast<WebButton*>(ControlByPageId(id));
}

int WebFormControls::ActivePageId() {
  const std::optional<ControlId> active = ActiveId();
  return active ? PageId(*active) : kWindowId;
}

}  // namespace web
