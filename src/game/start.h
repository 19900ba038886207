// The block the player launches: a Shell that the play scene sets moving on Enter.
#pragma once
#include "game/shell.h"

class Start : public Shell {};

// A new, not yet initialised Start with its mesh loaded from the .x file.
Base* CreateStart(const char* path, Vector3 position, Vector3 rotation, Vector3 scale);
