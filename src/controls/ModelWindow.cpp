#include "controls/ModelWindow.h"

namespace controls {

void ModelWindow::DispatchUserAction(const std::function<void()>& action) const {
  if (boundary_) {
    boundary_->Dispatch(action);
  } else {
    action();
  }
}

}  // namespace controls
