// Cameras, the yaw camera and lights on a recording device: the matrices and viewport handed to
// the device, the orbit, the inverse views, and both registries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/gfx/d3dx_math.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/yaw_camera.h"
#include "support/recording_manager.h"

namespace {

// Cameras and lights are released before the base teardown runs, so no test leaves entries in
// either registry.
class CameraLightTest : public RecordingManagerTest {
 protected:
  void TearDown() override {
    ReleaseAllCameras();
    ReleaseAllLights();
    RecordingManagerTest::TearDown();
  }
};

// D3DXVec3TransformCoord divides by w, so this gives a point's position in view space.
D3DXVECTOR3 Transformed(const D3DXVECTOR3& v, const D3DMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

void ExpectVector(const D3DXVECTOR3& got, float x, float y, float z, const std::string& what) {
  EXPECT_NEAR(got.x, x, 1e-3f) << what;
  EXPECT_NEAR(got.y, y, 1e-3f) << what;
  EXPECT_NEAR(got.z, z, 1e-3f) << what;
}

// The perspective of a vertical field of view, aspect and planes, element by element.
void ExpectPerspective(const float (&m)[4][4], float fovy, float aspect, float zn, float zf) {
  // ys is the cotangent of half the field of view, so for 60 degrees it is 1/tan(30°) ≈ 1.732. The
  // expected matrix is the left-handed form with 1 in [2][3]; with zn = 1 and zf = 10000, [2][2]
  // is 10000/9999 ≈ 1.0001.
  const float ys = 1.0f / std::tan(fovy / 2);
  const float expected[4][4] = {{ys / aspect, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, zf / (zf - zn), 1},
                                {0, 0, -zn * zf / (zf - zn), 0}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m[r][c], expected[r][c], 1e-4f) << r << "," << c;
}

}  // namespace

TEST_F(CameraLightTest, DefaultCameraLooksDownAtTheOriginWithZUp) {
  StartManagerWithoutScene();
  Camera* camera = CreateCamera("mainCamera")->SetDefault();
  // Zeroing the viewport first means the checks see only what Set writes.
  device_->state.viewport = {};
  camera->Set();
  const D3DVIEWPORT9& viewport = device_->state.viewport;
  EXPECT_EQ(viewport.X + viewport.Y, 0u);
  EXPECT_EQ(viewport.Width, 1280u);
  EXPECT_EQ(viewport.Height, 720u);
  EXPECT_EQ(viewport.MinZ, 0.0f);
  EXPECT_EQ(viewport.MaxZ, 1.0f);
  const D3DMATRIX& view = device_->state.view;
  ExpectVector(Transformed({0, 100, -25}, view), 0, 0, 0, "eye at the view origin");
  // The eye sits at (0,100,-25), so the origin lies straight ahead at depth sqrt(10000+625) ≈
  // 103.08.
  ExpectVector(Transformed({0, 0, 0}, view), 0, 0, std::sqrt(100.0f * 100 + 25 * 25), "origin straight ahead");
  EXPECT_GT(Transformed({0, 0, 10}, view).y, 0.0f) << "+z is up on screen";
  EXPECT_GT(Transformed({10, 0, 0}, view).x, 0.0f) << "+x is right on screen";
  // 60 × 0.017453292 converts degrees to about 1.0472 radians, and 16/9 matches the 1280×720
  // viewport.
  ExpectPerspective(device_->state.projection.m, 60 * 0.017453292f, 16.0f / 9.0f, 1, 10000);
  EXPECT_EQ(FindCamera("mainCamera"), camera);
  // The name lookup is case-sensitive.
  EXPECT_EQ(FindCamera("maincamera"), nullptr);
}

// After 100 sets in orbit mode the eye has turned 1 radian at height 100 and radius 50: x = 50·cos
// 1 ≈ 27.02 and z = 50·sin 1 ≈ 42.07.
TEST_F(CameraLightTest, OrbitTurnsOneRadianInAHundredSetsFiftyUnitsOut) {
  StartManagerWithoutScene();
  Camera* camera = CreateCamera("orbit")->SetDefault();
  camera->SetMode(Camera::kModeOrbit);
  for (int i = 0; i < 100; ++i) camera->Set();
  const Matrix world = GetViewInverse();  // the camera's own world matrix: its eye in row 3
  EXPECT_NEAR(world(3, 0), 50 * std::cos(1.0f), 1e-3f);
  EXPECT_NEAR(world(3, 1), 100.0f, 1e-3f);
  EXPECT_NEAR(world(3, 2), 50 * std::sin(1.0f), 1e-3f);
  EXPECT_NEAR(std::hypot(world(3, 0), world(3, 2)), 50.0f, 1e-3f);
}

// With row vectors the inverse multiplies on the left. Row 3 of the rotation product keeps the
// view's translation, so only rows 0 to 2 must match the identity there.
TEST_F(CameraLightTest, InverseViewsUndoTheViewAndTheRotationHasNoTranslation) {
  StartManagerWithoutScene();
  CreateCamera("mainCamera")->SetDefault()->Set();
  const Matrix view = Matrix::FromDevice(device_->state.view);
  const Matrix rotation = GetViewInverseRotation();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(rotation(3, c), 0.0f) << c;
  const Matrix turned = rotation * view;
  const Matrix undone = GetViewInverse() * view;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const float identity = r == c ? 1.0f : 0.0f;
      EXPECT_NEAR(undone(r, c), identity, 1e-4f) << r << "," << c;
      if (r < 3) {
        EXPECT_NEAR(turned(r, c), identity, 1e-4f) << r << "," << c;
      }
    }
  }
}

// The registry holds four cameras with indices 0 to 3, and a fifth gets index -1.
TEST_F(CameraLightTest, FourCamerasAreRegisteredAndAFifthIsNot) {
  StartManagerWithoutScene();
  const char* names[] = {"one", "two", "three", "four"};
  Camera* cameras[4];
  for (int i = 0; i < 4; ++i) {
    cameras[i] = CreateCamera(names[i]);
    EXPECT_EQ(cameras[i]->GetIndex(), i);
  }
  cameras[0]->SetDefault()->Set();  // current now, with a view that is not the identity
  // The default eye height of 100 marks this camera as current for the comparison after the fifth
  // is made.
  const float eyeY = GetViewInverse()(3, 1);
  EXPECT_NEAR(eyeY, 100.0f, 1e-3f);
  Camera* fifth = CreateCamera("five");
  EXPECT_EQ(fifth->GetIndex(), -1);
  EXPECT_EQ(FindCamera("five"), nullptr);
  EXPECT_EQ(GetViewInverse()(3, 1), eyeY) << "the fifth did not become current";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FindCamera(names[i]), cameras[i]);

  ReleaseAllCameras();
  for (const char* name : names) EXPECT_EQ(FindCamera(name), nullptr);
  // No current camera: the inverse views are the identity.
  EXPECT_EQ(GetViewInverse()(3, 1), 0.0f);
  EXPECT_EQ(GetViewInverseRotation()(0, 0), 1.0f);
  delete fifth;  // never registered, so not released with the others
  // After the release, registration starts again at index 0.
  EXPECT_EQ(CreateCamera("again")->GetIndex(), 0);
}

TEST_F(CameraLightTest, DirectionalLightsTakeDeviceIndicesInOrderAndAFifthIsRefused) {
  StartManagerWithoutScene();
  // The device as if it had no lights and no lighting, so that only these lights' calls show.
  device_->state.render[D3DRS_LIGHTING] = 0;
  // The lights and their enabled flags are cleared so that the checks see only what the new lights
  // set.
  device_->state.lights.fill({});
  device_->state.lightEnabled.fill(false);
  Light* first = CreateDirectionalLight("Directional");
  Light* second = CreateDirectionalLight("Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetIndex(), 0);
  EXPECT_EQ(second->GetIndex(), 1);
  // Creating a light turns device lighting on.
  EXPECT_EQ(device_->state.render[D3DRS_LIGHTING], 1u);
  for (int i : {0, 1}) {
    EXPECT_TRUE(device_->state.lightEnabled[i]) << i;
    EXPECT_EQ(device_->state.lights[i].Type, D3DLIGHT_DIRECTIONAL) << i;
  }
  EXPECT_FALSE(device_->state.lightEnabled[2]);
  const D3DLIGHT9& light = device_->state.lights[1];
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  // The expected direction is (1,-1,1) normalised, each component 1/√3 ≈ 0.577.
  const float c = 1.0f / std::sqrt(3.0f);
  ExpectVector(light.Direction, c, -c, c, "direction");
  for (const D3DCOLORVALUE& color : {light.Diffuse, light.Ambient}) {
    EXPECT_FLOAT_EQ(color.r, 0.6f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_FLOAT_EQ(color.b, 0.4f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
  }
  EXPECT_EQ(light.Specular.r + light.Specular.a + light.Range + light.Attenuation0 + light.Phi, 0.0f);
  ExpectVector(light.Position, 0, 0, 0, "position");

  EXPECT_NE(CreateDirectionalLight("Third"), nullptr);
  EXPECT_NE(CreateDirectionalLight("Fourth"), nullptr);
  log_->clear();
  // The fifth light is refused with no device call and is neither findable by name nor by index.
  EXPECT_EQ(CreateDirectionalLight("Fifth"), nullptr);
  EXPECT_TRUE(log_->empty()) << "a refused light touches no device light";
  EXPECT_EQ(FindLight("Fifth"), nullptr);
  EXPECT_EQ(FindLight("Second"), second);
  EXPECT_EQ(GetLightByIndex(1), second);
  // Indices outside 0 to 3, such as 4 and -1, return null.
  EXPECT_EQ(GetLightByIndex(4), nullptr);
  EXPECT_EQ(GetLightByIndex(-1), nullptr);

  ReleaseAllLights();
  EXPECT_EQ(FindLight("Directional"), nullptr);
  EXPECT_EQ(GetLightByIndex(0), nullptr);
  // The release empties the registry but leaves the device's light state as it was.
  EXPECT_TRUE(device_->state.lightEnabled[0]) << "device lights stay set";
}

// After the release and a manager restart, the next light takes index 0 on the new device.
TEST_F(CameraLightTest, LightsAfterReleaseGoToTheDeviceCurrentThen) {
  StartManagerWithoutScene();
  CreateDirectionalLight("Directional");
  ReleaseAllLights();
  StopManager();
  StartManagerWithoutScene();  // a new device
  log_->clear();
  CreateDirectionalLight("Directional");
  EXPECT_EQ(log_->front(), "SetLight(0,DIRECTIONAL)");
}

TEST_F(CameraLightTest, YawCameraLooksAlongItsYaw) {
  StartManagerWithoutScene();
  YawCamera camera;
  camera.Init();
  camera.Update();
  // The eye is expected at (0,6,-25) and the look-at at (0,4,-15), 10 units ahead and 2 units
  // lower.
  ExpectVector({camera.GetEye().x, camera.GetEye().y, camera.GetEye().z}, 0, 6, -25, "eye");
  ExpectVector({camera.GetLookAt().x, camera.GetLookAt().y, camera.GetLookAt().z}, 0, 4, -15, "look-at");
  // Resetting view and projection to the identity makes the checks see what Set writes.
  device_->state.view = device_->state.projection = platform::gfx::IdentityMatrix();
  camera.Set();
  // 1.0471976 radians is 60 degrees, here with a 4:3 aspect and planes at 0.1 and 5000.
  ExpectPerspective(device_->state.projection.m, 1.0471976f, 4.0f / 3.0f, 0.1f, 5000);
  // The look-at lies (0,-2,10) from the eye, so its depth is sqrt(4+100) = sqrt(104) ≈ 10.2.
  ExpectVector(Transformed({0, 4, -15}, device_->state.view), 0, 0, std::sqrt(104.0f), "look-at straight ahead");
}
