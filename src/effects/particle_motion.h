// The drift and fade both particle pools share: random starting angles and speed factors from
// the standard generator, one update of a particle's life, colour, speed and position, and the
// pools' part of a state digest.
#pragma once
#include <cmath>
#include <cstdlib>

#include "platform/core/fnv1a.h"

// A random angle in radians, -3.14 to 3.13.
inline float RandomParticleAngle() { return static_cast<float>(std::rand() % 628 - 314) * 0.01f; }

// A factor of about 1 from a random number: 0.9 to 1.099.
inline float ParticleFactorNearOne(int r) { return 1.0f + static_cast<float>(r % 200 - 100) * 0.001f; }

// One update: a tick of life and age, the colour faded by its step (alpha kept at 0 or above),
// the speed grown by its factor per axis and the position moved along the direction (theta, phi).
template <typename Particle>
void StepParticle(Particle& particle) {
  --particle.life;
  ++particle.age;
  particle.colour -= particle.colourStep;
  if (particle.colour.a < 0.0f) particle.colour.a = 0.0f;
  particle.speed.x *= particle.speedFactor.x;
  particle.speed.y *= particle.speedFactor.y;
  particle.speed.z *= particle.speedFactor.z;
  const float sinTheta = std::sin(particle.theta);
  particle.position.x += std::cos(particle.phi) * sinTheta * particle.speed.x;
  particle.position.y += std::cos(particle.theta) * particle.speed.y;
  particle.position.z += std::sin(particle.phi) * sinTheta * particle.speed.z;
}

// Adds every living particle of a pool (its entry, place, colour, size and age) to a digest.
template <typename Particle>
void DigestParticles(const Particle* particles, int count, platform::Fnv1a& digest) {
  for (int i = 0; i < count; ++i) {
    const Particle& particle = particles[i];
    if (particle.life == 0) continue;
    digest.AddValue(i);
    digest.AddValue(particle.position);
    digest.AddValue(particle.colour);
    digest.AddValue(particle.size);
    digest.AddValue(particle.life);
    digest.AddValue(particle.age);
  }
}
