// Effect particles: one program-wide pool of 4096 camera-facing textured squares, drawn
// additively. Bursts of the play scene start them; the scene steps and draws the pool each tick.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/core/fnv1a.h"
#include "render/color.h"

constexpr int kEffectParticleCount = 4096;
constexpr int kEffectTextureSlots = 64;
constexpr int kEffectTextureCount = 13;

// One particle of the pool. A life of 0 marks a free entry.
struct EffectParticle {
  Vector3 position;     // centre of the square in world space
  Vector3 speed;        // step per update along each axis
  Vector3 speedFactor;  // multiplies the speed every update
  Color colour;
  Color colourStep;     // subtracted from the colour every update
  float size = 0.0f;    // distance from the centre to each edge
  float theta = 0.0f;   // polar angle of the direction (its cosine drives y)
  float phi = 0.0f;     // azimuth of the direction
  std::int32_t life = 0;
  std::int32_t age = 0;
  std::int32_t texture = 0;  // effect texture slot
};

// What one emission asks for.
struct EffectEmission {
  Vector3 position;  // burst centre
  float size = 0.0f;
  Vector3 baseSpeed;  // added to a random speed of about (1, 1, 1)
  Vector3 speedFactor;
  Color colour;
  float reserved[4] = {};  // carried by the record, not read
  std::int32_t life = 0;
  std::int32_t startRadius = 0;  // distance from the centre at which the particle starts
};

// Seeds the random generator, resets every particle, creates the vertex buffer and loads the
// effect textures "data\TEXTURE\effect000.jpg" to "effect012.jpg".
void InitEffect();
// Starts one particle in the lowest free entry; a full pool ignores the emission.
void EmitEffectParticle(EffectEmission emission);
// Steps every living particle and rewrites its square.
void UpdateEffect();
// Draws every living particle facing the current camera.
void DrawEffect();
// Releases the textures and the vertex buffer.
void UninitEffect();

// A pool entry, for inspection.
const EffectParticle& GetEffectParticle(int index);

// Adds every living particle (its entry, place, colour, size and age) to a state digest.
void DigestEffects(platform::Fnv1a& digest);
