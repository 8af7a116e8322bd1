#pragma once
// Form1: the main window built from the form definition (FormWidgets), offering its controls to the
// logic. Assistive technology sees it as a window (an AT-SPI frame), not as a plain container.

#include <QWidget>
#include <memory>

#include "controls/FormControls.h"
#include "controls/FormDefinition.h"
#include "controls/ModelStringGrid.h"
#include "qt/FormWidgets.h"
#include "qt/QtButton.h"
#include "qt/QtEdit.h"
#include "qt/QtStringGrid.h"

namespace controls {
class EventBoundary;
}

namespace qtui {

class MainWindow final : public QWidget, public controls::FormControls {
 public:
  // The window's designed screen position, outer top-left corner, in device pixels.
  static constexpr QPoint kDesignedPosition{controls::kForm1.window.left,
                                            controls::kForm1.window.top};

  // Builds the controls from the definition, scaled to the primary screen. User actions on them
  // run their handlers through the boundary.
  explicit MainWindow(controls::EventBoundary& boundary);
  ~MainWindow() override;

  QtEdit& VoltEdt() override { return *volt_; }
  QtEdit& WattEdt() override { return *watt_; }
  QtEdit& OhmEdt() override { return *ohm_; }
  QtEdit& AmpereEdt() override { return *ampere_; }
  QtButton& CalculateBtn() override { return *calculate_; }
  QtButton& CopyBtn() override { return *copy_; }
  QtStringGrid& ResultGrid() override { return *grid_; }
  controls::Control* ActiveControl() const override;

  const FormWidgets& Form() const { return form_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyDefinitionDefaults();

  FormWidgets form_;
  std::unique_ptr<QtEdit> volt_;
  std::unique_ptr<QtEdit> watt_;
  std::unique_ptr<QtEdit> ohm_;
  std::unique_ptr<QtEdit> ampere_;
  std::unique_ptr<QtButton> calculate_;
  std::unique_ptr<QtButton> copy_;
  std::unique_ptr<controls::ModelStringGrid> gridStore_;
  std::unique_ptr<QtStringGrid> grid_;
  bool shown_ = false;
};

}  // namespace qtui
