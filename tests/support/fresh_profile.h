// A fixture base for core tests: a fresh in-memory live profile, the flag table in its start state.
#pragma once

#include "quake/flags.h"
#include "quake/memory_profile.h"
#include "quake/quake_game.h"

#include <gtest/gtest.h>
#include <memory>

namespace frv::test {

class FreshProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        profile = std::make_unique<MemoryProfile>();
        SetProfileFields(profile.get());
        ResetFlagTable();
        CurrentGame = TQuakeGame{};
    }
    void TearDown() override { SetProfileFields(nullptr); }

    // Entries 0..n-1 named "f<k>" with the given values, FlagCount n.
    void fillFlags(std::initializer_list<int32_t> values)
    {
        int k = 0;
        for (int32_t v : values) {
            Flags[static_cast<size_t>(k)].Name = "f" + std::to_string(k);
            Flags[static_cast<size_t>(k)].Value = v;
            ++k;
        }
        RecountFlags();
    }

    std::unique_ptr<MemoryProfile> profile;
};

} // namespace frv::test
