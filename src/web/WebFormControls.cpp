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
  return ElementKind::Label;
}

// The field a label names: the one whose accessible name is the label's caption.
int LabelTarget(const ControlDefinition& label) {
  for (const ControlDefinition& control : kForm1.controls) {
    if (control.kind == ControlKind::Edit && control.accessibleName == label.caption) {
      return PageId(control.id);
    }
  }
  return -1;
}

void CreateElement(const ControlDefinition& control) {
  const controls::ControlDefinition* parent = controls::FindControl(kForm1, control.parent);
  page::CreateElement(PageId(control.id), KindOf(control.kind),
                      parent != nullptr ? PageId(parent->id) : kWindowId, control.rect,
                      control.caption, control.accessibleName,
                      control.kind == ControlKind::Label ? LabelTarget(control) : -1);
  if (!control.enabled && control.kind == ControlKind::Button) {
    page::SetDisabled(PageId(control.id), true);
  }
}

}  // namespace

WebFormControls::Elements::Elements() {
  page::SetClientSize(kForm1.window.clientWidth, kForm1.window.clientHeight);
  // The labels first; then the rest in tab order, each group box where its first child stands,
  // so that the page's order is the keyboard's.
  for (const ControlDefinition& control : kForm1.controls) {
    if (control.kind == ControlKind::Label) {
      CreateElement(control);
    }
  }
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

WebFormControls::WebFormControls() = default;

WebEdit* WebFormControls::EditById(int id) {
  for (WebEdit* edit : {&volt_, &watt_, &ohm_, &ampere_}) {
    if (edit->Id() == id) {
      return edit;
    }
  }
  return nullptr;
}

WebButton* WebFormControls::ButtonById(int id) {
  for (WebButton* button : {&calculate_, &copy_}) {
    if (button->Id() == id) {
      return button;
    }
  }
  return nullptr;
}

controls::Control* WebFormControls::ControlById(int id) {
  if (WebEdit* edit = EditById(id)) {
    return edit;
  }
  return ButtonById(id);
}

void WebFormControls::Activate() {
  for (const ControlId id : controls::TabSequence(kForm1)) {
    controls::Control* control = ControlById(PageId(id));
    if (control != nullptr && control->Enabled()) {
      control->SetFocus();
      return;
    }
  }
}

int WebFormControls::ActiveId() {
  for (const ControlId id : controls::TabSequence(kForm1)) {
    controls::Control* control = ControlById(PageId(id));
    if (control != nullptr && control == ActiveControl()) {
      return PageId(id);
    }
  }
  return kWindowId;
}

}  // namespace web
