#pragma once
// Where the page's exported entry points (PageEvents.cpp) deliver the user's actions: the
// controls on the page now, and the boundary that shows what escapes a handler.

#include "controls/EventBoundary.h"
#include "web/WebFormControls.h"

namespace web {

// Both must outlive their use as the target; nullptr controls drop every action.
void SetPageTarget(WebFormControls* controls, controls::EventBoundary* boundary);

}  // namespace web
