// The central object: builds the renderer, input, debug facilities and the scene manager in a
// fixed order, runs one update and one draw per tick, and tears everything down at the end.
#pragma once
#include "platform/window.h"

class SceneManager;

class Manager {
 public:
  static Manager* Create();
  static Manager* Get();

  void Init(platform::WindowHandle window, bool windowed);
  void Update();
  void Draw();
  // Tears everything down and deletes this manager; it must not be touched afterwards.
  void Uninit();

 private:
  Manager();

  static Manager* instance_;
  SceneManager* sceneManager_;
};
