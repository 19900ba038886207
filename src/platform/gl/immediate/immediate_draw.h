// glEnd on a core or ES context: the collected vertices drawn through the context's program
// under its fixed-function state.
#pragma once
#include "platform/gl/immediate/immediate_state.h"

namespace platform::gfx::immediate {

void DrawCollected(ContextState* state);

}  // namespace platform::gfx::immediate
