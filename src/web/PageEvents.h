#pragma once
// Where the page's exported entry points (PageEvents.cpp) deliver the user's actions: the
// controls on the page now, whose boundary shows what escapes a handler.

#include "web/WebFormControls.h"

namespace web {

// The controls must outlive their use as the target; nullptr drops every action.
void SetPageTarget(WebFormControls* controls);

}  // namespace web
