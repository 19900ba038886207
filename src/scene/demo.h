// The toolkit demo: the facilities the grid puzzle leaves unused, in one scene. The title
// world's ground under a fixed camera, the player tank driven with W A S D, a billboard
// following the tank, screen-fixed interface sprites (one of them playing a looping video)
// and two scene models around.
#pragma once
#include "math/vector3.h"
#include "platform/core/owned.h"
#include "scene/scene.h"

class CField;
class CPlayer;
class CSceneModel;

class CDemo : public Scene {
 public:
  static constexpr const char* kCameraName = "demoCamera";
  static constexpr const char* kLightName = "demoLight";
  static constexpr const char* kMarkerName = "tankMarker";
  static constexpr const char* kPanelName = "panel";
  static constexpr const char* kIconName = "compass";
  static constexpr const char* kPanelTexture = "data/TEXTURE/demo_panel.png";
  static constexpr const char* kIconTexture = "data/TEXTURE/demo_icon.png";
  static constexpr const char* kVideoName = "video";
  static constexpr const char* kVideoTexture = "data/TEXTURE/demo.avi";
  // Behind the tank's start and above it, looking ahead over the ground to the horizon; W drives
  // away from it.
  static constexpr Vector3 kEye{0.0f, 14.0f, -32.0f};
  static constexpr Vector3 kLookAt{0.0f, 3.0f, 8.0f};
  static constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
  // Where the marker floats over the tank's position, and its size.
  static constexpr Vector3 kMarkerOffset{0.0f, 7.0f, 0.0f};
  static constexpr float kMarkerSize = 4.0f;
  // The title field with blocks twice as large, centred on the tank's start instead of off to
  // one side, so its edges stay out of sight up to the horizon's far corners.
  static constexpr Vector3 kFieldBlock{100.0f, 0.0f, 100.0f};
  static constexpr Vector3 kFieldCorner{-500.0f, 0.0f, 500.0f};
  // Screen-plane place (x, y) and depth of the sprites; sizes as seen at view depth 1.
  static constexpr Vector3 kPanelPlace{-0.72f, -0.42f, 1.0f};
  static constexpr float kPanelWidth = 0.5f;
  static constexpr float kPanelHeight = 0.25f;
  static constexpr Vector3 kIconPlace{0.88f, -0.42f, 3.0f};
  static constexpr float kIconSize = 0.22f;
  // The video screen at the upper right, in the video's 4:3 shape.
  static constexpr Vector3 kVideoPlace{0.72f, 0.36f, 1.0f};
  static constexpr float kVideoWidth = 0.32f;
  static constexpr float kVideoHeight = 0.24f;

  static Scene* Create();
  // Out of line: the members' types are complete only there.
  CDemo();
  ~CDemo() override;

  void Init() override;
  // Releases every billboard, sprite, video, camera and light, and what the scene made.
  void Uninit() override;
  void Update() override;
  void Draw() override;
  // The tank and its marker: what the keys steer.
  void Digest(platform::Fnv1a& digest) const override;

  CPlayer* GetPlayer() const { return player_.get(); }
  const Vector3& GetMarkerPosition() const { return markerPosition_; }

 private:
  void InitModels();
  void InitSprites();

  Owned<CField> field_;
  Owned<CPlayer> player_;
  Owned<CSceneModel> octopus_;
  Owned<CSceneModel> scallop_;
  // The point the marker billboard follows: above the tank, moved with it every update.
  Vector3 markerPosition_;
};
