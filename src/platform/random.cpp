// The run-time's pseudo-random generator.
#include "platform/random.h"

namespace frv::platform {

namespace {
uint32_t seed = 0;
}

uint32_t Random(uint32_t range)
{
    seed = seed * 134775813u + 1u;
    // The high 32 bits of the 64-bit product map the seed onto 0 to range - 1: seed 2^31 with
    // range 10 gives 5.
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
}

uint32_t RandSeed()
{
    return seed;
}

void ResetRandom(uint32_t newSeed)
{
    seed = newSeed;
}

} // namespace frv::platform
