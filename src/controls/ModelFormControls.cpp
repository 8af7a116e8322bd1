#include "controls/ModelFormControls.h"

#include "controls/ChunkedCellStorage.h"

namespace controls {

ModelFormControls::ModelFormControls()
    : ModelFormControls(std::make_unique<ChunkedCellStorage>()) {}

ModelFormControls::ModelFormControls(std::unique_ptr<CellStorage> storage)
    : grid_(std::move(storage), kGridColCount, kGridRowCount, kGridDefaultColWidth) {}

void ModelFormControls::Activate() {
  Control* const tabOrder[] = {&volt_, &watt_, &ohm_, &ampere_, &calculate_, &copy_};
  for (Control* control : tabOrder) {
    if (control->Enabled()) {
      control->SetFocus();
      return;
    }
  }
}

}  // namespace controls
