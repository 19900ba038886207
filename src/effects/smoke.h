// Ink-like smoke of the title world: a pool of 4096 particles drawn as textured squares with
// reverse-subtract blending, so each one darkens what lies behind it. Living squares are
// rewritten into one vertex buffer per update and drawn with one indexed call.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/gfx/device.h"
#include "platform/core/fnv1a.h"
#include "render/color.h"

struct VERTEX_3D;

// One pool entry. A life of 0 marks a free entry.
struct SmokeParticle {
  Vector3 position;     // centre of the square, local to the smoke's world transform
  Vector3 speed;        // step per update along each axis
  Vector3 speedFactor;  // multiplies the speed every update
  Color colour;
  Color colourStep;    // subtracted from the colour every update
  float theta = 0.0f;  // polar angle of the direction (its cosine drives y)
  float phi = 0.0f;    // azimuth of the direction
  float size = 0.0f;   // distance from the centre to each edge
  std::int32_t life = 0;
  std::int32_t age = 0;  // updates lived since Emit
};

class CSmoke {
 public:
  static constexpr int kParticleCount = 4096;

  CSmoke();

  // Seeds the random generator with the time, frees every entry, builds the buffers and loads
  // "data/TEXTURE/smoke.jpg" (a missing one leaves the squares untextured).
  void Init();
  // Creates both buffers and fills every square and its six indices; E_FAIL when a buffer cannot
  // be created or filled.
  HRESULT MakeVertex(platform::gfx::Device* device);
  // Starts one particle at the position in the lowest free entry; a full pool ignores it.
  void Emit(Vector3 position);
  // Steps every living particle and rewrites the squares to draw.
  void Update();
  // Draws the living squares, turned half a turn about y; nothing while a buffer is missing.
  void Draw();
  // Releases the texture and both buffers; safe to repeat.
  void Uninit();

  // The particle's square as four strip vertices, facing -z one size nearer than its centre.
  static void WriteQuad(VERTEX_3D* quad, const SmokeParticle& particle);

  // Particles the last update listed for drawing.
  int GetActiveCount() const { return activeCount_; }
  // Entries in use now.
  int CountLiving() const;
  // Entry i; outside the pool, a free entry.
  const SmokeParticle& GetParticle(int i) const;
  // Adds every living particle (its entry, place, colour, size and age) to a state digest.
  void Digest(platform::Fnv1a& digest) const;

 private:
  int FirstFree() const;
  bool WriteIndices();

  SmokeParticle particles_[kParticleCount];
  platform::gfx::Texture* texture_ = nullptr;
  platform::gfx::VertexBuffer* vertexBuffer_ = nullptr;
  platform::gfx::IndexBuffer* indexBuffer_ = nullptr;
  // Pool indices of the particles the last update listed, in pool order.
  int activeList_[kParticleCount] = {};
  int activeCount_ = 0;
};
