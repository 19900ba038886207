// Factory of the empty scene (entry 0 of the scene-kind table).
#include "scene/null_scene.h"

Scene* NullScene::Create() { return new NullScene(); }
