// The burst table: up to 100 effect bursts, each emitting a few effect particles per tick for
// 30 ticks at a fixed place. Game-object reactions start bursts; the play scene updates them.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/core/fnv1a.h"

constexpr int kBurstCount = 100;

struct Burst {
  Vector3 position;
  std::int32_t remaining = 0;   // ticks left; 0 marks a free entry
  std::uint32_t perTick = 0;    // particles emitted each tick
};

// Frees every entry.
void ClearBursts();
// Takes the first free entry for 30 ticks of 3 particles at the position; a full table
// ignores the call.
void StartBurst(Vector3 position);
// Emits the particles of every running burst and counts its ticks down.
void UpdateBursts();

// An entry of the table, for inspection.
const Burst& GetBurst(int index);

// Adds the running bursts to a state digest.
void DigestBursts(platform::Fnv1a& digest);
