#pragma once
// The window's controls without a window, built from the form definition (kForm1): their
// initial enabled flags and the grid's counts and default width.

#include <memory>

#include "controls/CellStorage.h"
#include "controls/FormControls.h"
#include "controls/FormDefinition.h"
#include "controls/FormGeometry.h"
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

  // Where the controls stand at the window's DPI, which a move to another monitor changes.
  const FormGeometry& Geometry() const { return geometry_; }
  void ChangeDpi(int dpi) { geometry_.Rescale(dpi); }

 private:
  ModelWindow window_;
  FormGeometry geometry_{kForm1};
  ModelEdit volt_{window_};
  ModelEdit watt_{window_};
  ModelEdit ohm_{window_};
  ModelEdit ampere_{window_};
  ModelButton calculate_{window_, kForm1.Control(ControlId::CalculateBtn).enabled};
  ModelButton copy_{window_, kForm1.Control(ControlId::CopyBtn).enabled};
  ModelStringGrid grid_;
};

}  // namespace controls
