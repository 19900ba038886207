// A scene: one screen of the program, driven by the scene manager once per tick.
#pragma once

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void Init() = 0;
  virtual void Uninit() = 0;
  virtual void Update() = 0;
  virtual void Draw() = 0;
};
