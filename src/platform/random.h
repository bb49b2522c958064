// The run-time's pseudo-random generator: a 32-bit linear congruential generator that nothing seeds, so every
// run draws the same sequence.
#pragma once

#include <cstdint>

namespace frv::platform {

// A whole number from 0 to range - 1 (0 when range is 0): the seed steps first (seed * 134775813 + 1, modulo
// 2^32), then the draw is the high 32 bits of seed * range.
uint32_t Random(uint32_t range);

// The generator's state, and a way back to a known state for tests (0 is the state at program start).
uint32_t RandSeed();
void ResetRandom(uint32_t seed = 0);

} // namespace frv::platform
