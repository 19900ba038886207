// The empty scene: every operation does nothing.
#pragma once
#include "scene/scene.h"

class NullScene : public Scene {
 public:
  static Scene* Create();

  void Init() override {}
  void Uninit() override {}
  void Update() override {}
  void Draw() override {}
};
