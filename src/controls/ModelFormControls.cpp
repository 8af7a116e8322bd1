#include "controls/ModelFormControls.h"

#include "controls/ChunkedCellStorage.h"

namespace controls {

ModelFormControls::ModelFormControls()
    : ModelFormControls(std::make_unique<ChunkedCellStorage>()) {}

ModelFormControls::ModelFormControls(std::unique_ptr<CellStorage> storage)
    : grid_(std::move(storage), kForm1.window.grid.colCount, kForm1.window.grid.rowCount,
            kForm1.window.grid.defaultColWidth) {
  for (const ControlId id :
       {ControlId::VoltEdt, ControlId::WattEdt, ControlId::OhmEdt, ControlId::AmpereEdt}) {
    ControlFor(id)->SetEnabled(kForm1.Control(id).enabled);
  }
}

Control* ModelFormControls::ControlFor(ControlId id) {
  switch (id) {
    case ControlId::VoltEdt:
      return &volt_;
    case ControlId::WattEdt:
      return &watt_;
    case ControlId::OhmEdt:
      return &ohm_;
    case ControlId::AmpereEdt:
      return &ampere_;
    case ControlId::CalculateBtn:
      return &calculate_;
    case ControlId::CopyBtn:
      return &copy_;
    default:
      return nullptr;  // the model's grid is disabled for good and takes no focus
  }
}

void ModelFormControls::Activate() {
  for (const ControlId id : TabSequence(kForm1)) {
    Control* const control = ControlFor(id);
    if (control != nullptr && control->Enabled()) {
      control->SetFocus();
      return;
    }
  }
}

}  // namespace controls
