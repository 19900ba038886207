// The debug manager: console, log file and debug text for one run, plus a picture-in-picture
// window with a scrolling graph of times measured between StartTimer and StopTimer.
#pragma once
#include <cstdint>
#include <vector>

#include "debug/frame_time_graph.h"
#include "math/vector2.h"
#include "math/vector3.h"
#include "platform/gfx/device.h"

class CLogFile;
class CDebugText;

namespace platform::gfx {
class Line;
}

class CDebugManager {
 public:
  static CDebugManager* Create();
  static CDebugManager* Get(int number);
  static int Count() { return static_cast<int>(registry_.size()); }
  static void UpdateAll();
  static void DrawAll();
  static void ReleaseAll();

  void Init();
  void Uninit();
  void Update();
  void Draw();

  void StartTimer();
  void StartTimer(std::int32_t ignored);
  void StopTimer();
  void StopTimer(std::int32_t ignored);

  int Number() const { return number_; }
  const Vector2 (&GraphPoints() const)[frame_time_graph::kPointCount] { return points_; }
  std::uint32_t LastElapsedMs() const { return elapsedMs_.empty() ? 0 : elapsedMs_[0]; }

 private:
  CDebugManager() = default;
  void WriteWindowCorners();

  static std::vector<CDebugManager*> registry_;
  static platform::gfx::Device* device_;

  int number_ = 0;
  CLogFile* log_ = nullptr;
  CDebugText* debugText_ = nullptr;
  Vector3 windowCentre_;
  platform::gfx::VertexBuffer* vertexBuffer_ = nullptr;
  platform::gfx::Texture* graphTexture_ = nullptr;
  platform::gfx::Texture* background_ = nullptr;
  platform::gfx::Surface* graphSurface_ = nullptr;
  platform::gfx::Surface* savedTarget_ = nullptr;
  platform::gfx::Line* line_ = nullptr;
  Vector2 points_[frame_time_graph::kPointCount];
  std::int64_t frequency_ = 0;
  std::int64_t startCount_ = 0;
  std::int64_t stopCount_ = 0;
  // Elapsed milliseconds of the last measurement in entry 0; empty until Init completes.
  std::vector<std::uint32_t> elapsedMs_;
};
