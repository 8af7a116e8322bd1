/*
 * Answers layout and focus questions from the form's flat control table, where controls are nested
 * only by parent name. ClientRect climbs from a control towards the window, adding offsets;
 * TabSequence descends from the window's name, and AppendTabSequence recurses into group boxes.
 */
#include "controls/FormDefinition.h"

#include <algorithm>

namespace controls {

namespace {

// The controls of one parent that have a tab order, sorted by it.
std::vector<const ControlDefinition*> TabStopsOf(const FormDefinition& form,
                                                 std::string_view parent) {
  std::vector<const ControlDefinition*> stops;
  for (const ControlDefinition& control : form.controls) {
    if (control.parent == parent && control.tabOrder != kNoTabStop) {
      stops.push_back(&control);
    }
  }
  // Stable, so controls with equal tab orders keep their order in the table.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const ControlDefinition* a, const ControlDefinition* b) {
                     return a->tabOrder < b->tabOrder;
                   });
  return stops;
}

void AppendTabSequence(const FormDefinition& form, std::string_view parent,
                       std::vector<ControlId>& out) {
  for (const ControlDefinition* control : TabStopsOf(form, parent)) {
    if (control->kind == ControlKind::GroupBox) {
      // In kForm1, GroupBox1 comes last, so ResultGrid and CopyBtn follow CalculateBtn.
      AppendTabSequence(form, control->name, out);  // the focus passes through to its children
    } else {
      out.push_back(control->id);
    }
  }
}

}  // namespace

const ControlDefinition* FindControl(const FormDefinition& form, std::string_view name) {
  for (const ControlDefinition& control : form.controls) {
    if (control.name == name) {
      return &control;
    }
  }
  return nullptr;
}

LayoutRect ClientRect(const FormDefinition& form, ControlId id) {
  const ControlDefinition& control = form.Control(id);
  LayoutRect rect = control.rect;
  // The window has no entry in the table, so looking up its name gives nullptr and ends the climb;
  // parents that formed a cycle would never end it. For CopyBtn, 156, 319 plus GroupBox1's 8, 192
  // gives 164, 511.
  for (const ControlDefinition* parent = FindControl(form, control.parent); parent != nullptr;
       parent = FindControl(form, parent->parent)) {
    rect.left += parent->rect.left;
    rect.top += parent->rect.top;
  }
  return rect;
}

std::vector<ControlId> TabSequence(const FormDefinition& form) {
  std::vector<ControlId> sequence;
  AppendTabSequence(form, form.window.name, sequence);
  return sequence;
}

}  // namespace controls
