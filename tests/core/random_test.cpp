// The run-time's pseudo-random generator: the same sequence in every run.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace frv::platform {
namespace {

std::vector<uint32_t> draws(uint32_t range, int count)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random(range));
    return values;
}

TEST(Random, UnseededGeneratorGivesTheRunTimesKnownSequence)
{
    // The run-time's well-known first draws of Random(100) when nothing seeds it.
    ResetRandom();
    EXPECT_EQ(draws(100, 10), (std::vector<uint32_t>{0, 3, 86, 20, 27, 67, 31, 16, 37, 42}));

    // By hand: the seed steps to 1, then to 134775814; 5 * either stays below 2^32, so both draws are 0.
    ResetRandom();
    EXPECT_EQ(Random(5), 0u);
    EXPECT_EQ(RandSeed(), 1u);
    EXPECT_EQ(Random(5), 0u);
    EXPECT_EQ(RandSeed(), 134775814u);
    EXPECT_EQ(Random(5), 4u); // seed 3698175007: 5 * it >> 32 = 4
}

TEST(Random, DrawsStayInRangeAndTheSequenceRepeats)
{
    ResetRandom();
    const std::vector<uint32_t> first = draws(5, 2000);
    int seen[5] = {};
    for (uint32_t v : first) {
        ASSERT_LT(v, 5u);
        ++seen[v];
    }
    for (int count : seen)
        EXPECT_GT(count, 300); // each value turns up about 400 times

    ResetRandom();
    EXPECT_EQ(draws(5, 2000), first);
}

} // namespace
} // namespace frv::platform
