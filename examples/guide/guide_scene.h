// The guide's scene: the octopus under a camera and a light, driven with W A S D, a billboard
// floating over it, a sprite fixed on the screen and a line in the debug overlay.
#pragma once
#include "math/vector3.h"
#include "scene/scene.h"
#include "world/scene_model.h"

// [guide:class]
class GuideScene : public Scene {
 public:
  // The sample octopus, at a size the camera frames whole.
  static constexpr SceneModelPreset kOctopus{"data/MODEL/octupas.x", Vector3(0.0f, 0.0f, 0.0f),
                                             Vector3(0.3f, 0.3f, 0.3f), Vector3(0.0f, 0.0f, 0.0f)};

  // After quitTick updates the scene asks to quit; 0: never.
  explicit GuideScene(int quitTick) : quitTick_(quitTick) {}

  void Init() override;
  void Uninit() override;
  void Update() override;
  void Draw() override;
  // What the keys change: a replay must reproduce it tick for tick.
  void Digest(platform::Fnv1a& digest) const override;

 private:
  void Steer();

  CSceneModel octopus_{kOctopus};
  Vector3 markerPosition_;  // the billboard follows this point
  int quitTick_;
  int tick_ = 0;
};
// [guide:end]
