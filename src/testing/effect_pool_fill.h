// The full effect pool that the frame benchmarks draw: every entry alive on every measured tick.
#pragma once

// Bursts particles around the fixed model until no pool entry is free, each with a life longer
// than any benchmark run, so that none dies (and none is drawn missing) while ticks are timed.
void FillEffectPool();
