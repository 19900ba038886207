// A scene: one screen of the program, driven by the scene manager once per tick.
#pragma once
#include "platform/core/fnv1a.h"
#include "render/renderer.h"

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void Init() = 0;
  virtual void Uninit() = 0;
  virtual void Update() = 0;
  virtual void Draw() = 0;
  // Adds the state a replay must reproduce (positions and states of the scene's objects, its
  // pools) to a per-tick digest; a scene with no state of its own adds nothing.
  virtual void Digest(platform::Fnv1a&) const {}
  // The back-end the scene draws through: the device unless the scene issues OpenGL itself.
  virtual RendererKind GetRendererKind() const { return kRendererDX9; }
};
