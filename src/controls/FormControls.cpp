/*
 * Ties the definition's ids to the live controls: ControlFor maps an id through the virtual
 * accessors, and both Activate and ActiveId walk kForm1's tab sequence through it.
 */
#include "controls/FormControls.h"

namespace controls {

Control* FormControls::ControlFor(ControlId id) {
  switch (id) {
    case ControlId::VoltEdt:
      return &VoltEdt();
    case ControlId::WattEdt:
      return &WattEdt();
    case ControlId::OhmEdt:
      return &OhmEdt();
    case ControlId::AmpereEdt:
      return &AmpereEdt();
    case ControlId::CalculateBtn:
      return &CalculateBtn();
    case ControlId::CopyBtn:
      return &CopyBtn();
    default:
      return nullptr;  // the grid is disabled for good, labels and the group box take no focus
  }
}

void FormControls::Activate() {
  for (const ControlId id : TabSequence(kForm1)) {
    Control* const control = ControlFor(id);
    // The sequence includes ResultGrid, for which ControlFor gives nullptr.
    if (control != nullptr && control->Enabled()) {
      control->SetFocus();
      return;
    }
  }
}

std::optional<ControlId> FormControls::ActiveId() {
  const Control* const active = ActiveControl();
  if (active == nullptr) {
    return std::nullopt;
  }
  for (const ControlId id : TabSequence(kForm1)) {
    // Compared by address, so ActiveControl must return the same object as the accessor.
    if (ControlFor(id) == active) {
      return id;
    }
  }
  return std::nullopt;
}

}  // namespace controls
