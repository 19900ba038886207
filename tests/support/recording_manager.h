// A test fixture that builds the manager on a recording device (no window, no OpenGL) and tears
// it down again.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/manager.h"
#include "render/texture_registry.h"
#include "scene/null_scene.h"
#include "scene/scene_manager.h"
#include "support/box_recorder.h"
#include "testing/recording_device.h"

class RecordingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { recording::RecordingDirect3D::Install(); }
  void TearDown() override {
    StopManager();
    // Registry textures outlive the manager; the next test's device must not find them.
    ReleaseAllTextures();
    recording::RecordingDirect3D::Uninstall();
  }
  // Builds the manager (set RecordingDirect3D::config first to make creation fail).
  void StartManager() {
    manager_ = Manager::Create();
    manager_->Init(nullptr, true);
    device_ = recording::RecordingDirect3D::lastDevice;
    if (device_) log_ = device_->log;
  }
  void StopManager() { manager_.reset(); }
  // The manager with its play scene replaced by the empty scene, for tests of the registries
  // that scene fills (cameras, lights, textures): they are empty again.
  void StartManagerWithoutScene() {
    StartManager();
    SceneManager::ChangeScene(NullScene::Create());
    ReleaseAllTextures();
  }

  // The same, with the boxes of the start-up (the recording device offers no keyboard or mouse)
  // answered and dropped, for tests that watch the boxes of what they build afterwards.
  void StartManagerWithoutSceneQuietly() {
    const BoxRecorder startUp;
    StartManagerWithoutScene();
  }

  std::unique_ptr<Manager> manager_;
  recording::RecordingDevice* device_ = nullptr;
  std::shared_ptr<recording::Log> log_;
};
