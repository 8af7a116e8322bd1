/*
 * Builds the controls from kForm1, with a ChunkedCellStorage unless the caller supplies a storage.
 */
#include "controls/ModelFormControls.h"

#include "controls/ChunkedCellStorage.h"

namespace controls {

ModelFormControls::ModelFormControls()
    : ModelFormControls(std::make_unique<ChunkedCellStorage>()) {}

ModelFormControls::ModelFormControls(std::unique_ptr<CellStorage> storage)
    : grid_(std::move(storage), kForm1.window.grid.colCount, kForm1.window.grid.rowCount,
            kForm1.window.grid.defaultColWidth) {
  // Buttons get their enabled flag on construction, but a ModelEdit starts enabled, so the four
  // fields are set here.
  for (const ControlId id :
       {ControlId::VoltEdt, ControlId::WattEdt, ControlId::OhmEdt, ControlId::AmpereEdt}) {
    ControlFor(id)->SetEnabled(kForm1.Control(id).enabled);
  }
}

}  // namespace controls
