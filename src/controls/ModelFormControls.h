#pragma once
// The window's controls without a window, as the form definition creates them: four empty,
// enabled entry fields, "Calculate" and "Copy to Clipboard" disabled, the result grid with four
// columns of the default width 75 and 100 rows.

#include <memory>

#include "controls/CellStorage.h"
#include "controls/FormControls.h"
#include "controls/GridDefinition.h"
#include "controls/ModelButton.h"
#include "controls/ModelEdit.h"
#include "controls/ModelStringGrid.h"
#include "controls/ModelWindow.h"

namespace controls {

class ModelFormControls final : public FormControls {
 public:
  // The grid keeps every row in a ChunkedCellStorage.
  ModelFormControls();
  // The grid keeps its cells in the given storage.
  explicit ModelFormControls(std::unique_ptr<CellStorage> storage);
  ModelFormControls(const ModelFormControls&) = delete;
  ModelFormControls& operator=(const ModelFormControls&) = delete;

  ModelEdit& VoltEdt() override { return volt_; }
  ModelEdit& WattEdt() override { return watt_; }
  ModelEdit& OhmEdt() override { return ohm_; }
  ModelEdit& AmpereEdt() override { return ampere_; }
  ModelButton& CalculateBtn() override { return calculate_; }
  ModelButton& CopyBtn() override { return copy_; }
  ModelStringGrid& ResultGrid() override { return grid_; }

  Control* ActiveControl() const override { return window_.ActiveControl(); }

  // User actions on the controls run their handlers through the boundary.
  void SetEventBoundary(EventBoundary* boundary) { window_.SetEventBoundary(boundary); }

  // The window becomes active: the focus goes to the first enabled control in tab order.
  void Activate();

 private:
  ModelWindow window_;
  ModelEdit volt_{window_};
  ModelEdit watt_{window_};
  ModelEdit ohm_{window_};
  ModelEdit ampere_{window_};
  ModelButton calculate_{window_, false};
  ModelButton copy_{window_, false};
  ModelStringGrid grid_;
};

}  // namespace controls
