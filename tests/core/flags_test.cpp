// The flag table: commit, delete, recount and the dmflags sum, including tables edited by hand.
#include "support/fresh_profile.h"

#include <gtest/gtest.h>

namespace frv {
namespace {

using FlagTable = test::FreshProfile;

// One commit attempt: the text passed as value, whether the test expects it stored, and the value
// entry 0 should then hold.
struct CommitCase {
    const char* value;
    bool stored;
    int32_t expected;
};

// Each case starts from a reset table in add mode, so an accepted value lands in entry 0 and makes
// the count 1, while a refused one leaves entry 0 nameless and Modified false. "$10" is read as
// hex 16, and " 7" is taken despite its leading blank while "7 " is refused. "2147483648" is one
// past INT32_MAX and is refused. "$FFFFFFFF" is refused because it reads as -1, the same as "-1".
TEST_F(FlagTable, CommitTakesOnlyValuesThatAreNumbersOtherThanMinusOne)
{
    const CommitCase cases[] = {
        {"-1", false, 0},         {"$FFFFFFFF", false, 0}, {"$10", true, 16},
        {"+3", true, 3},          {"-2", true, -2},        {" 7", true, 7},
        {"7 ", false, 0},         {"", false, 0},          {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"abc", false, 0},       {"0", true, 0},
    };
    for (const CommitCase& c : cases) {
        // Without the reset, an accepted case would leave entry 0 named and the count at 1 for the
        // next case.
        ResetFlagTable();
        // AddingIndex as EditIndex puts the commit in add mode rather than editing an existing
        // entry.
        EditIndex = AddingIndex;
        EXPECT_EQ(CommitFlag("name", c.value), c.stored) << c.value;
        EXPECT_EQ(FlagCount, c.stored ? 1 : 0) << c.value;
        EXPECT_EQ(Modified, c.stored) << c.value;
        if (c.stored) {
            EXPECT_EQ(Flags[0].Value, c.expected) << c.value;
            EXPECT_EQ(Flags[0].Name, "name");
        } else {
            // A refused commit must leave entry 0 free, with an empty name.
            EXPECT_EQ(Flags[0].Name, "") << c.value;
        }
    }
}

// An empty name is refused without setting Modified. A single blank counts as a name and is stored
// untrimmed.
TEST_F(FlagTable, CommitNeedsANameButTakesBlanksAsTheyAre)
{
    EditIndex = AddingIndex;
    EXPECT_FALSE(CommitFlag("", "4"));
    EXPECT_FALSE(Modified);
    EXPECT_TRUE(CommitFlag(" ", "4"));
    EXPECT_EQ(Flags[0].Name, " ");
}

// Adds go to successive entries. With EditIndex on an existing entry, a commit replaces that
// entry's name and value in place, keeps its check box, leaves the count alone and still sets
// Modified.
TEST_F(FlagTable, AddsGoToTheNextEntryAndEditsStayInPlace)
{
    EditIndex = AddingIndex;
    ASSERT_TRUE(CommitFlag("weapons stay", "4"));
    ASSERT_TRUE(CommitFlag("no falling", "8"));
    EXPECT_EQ(Flags[1].Name, "no falling");
    EXPECT_EQ(FlagCount, 2);

    SetFlagChecked(1, true);
    EditIndex = 1;
    // Cleared so the later check shows that the edit itself sets Modified.
    Modified = false;
    ASSERT_TRUE(CommitFlag("instant items", "16"));
    EXPECT_EQ(Flags[1].Name, "instant items");
    EXPECT_EQ(Flags[1].Value, 16);
    EXPECT_TRUE(FlagChecked(1)) << "an edited entry keeps its check state";
    EXPECT_EQ(FlagCount, 2);
    EXPECT_TRUE(Modified);
}

// After MaxFlags adds (32, as the count check shows), CanAddFlag is false. A further commit is
// refused, leaving Modified false and the last entry still "f31".
TEST_F(FlagTable, AddToAFullTableIsRefused)
{
    EditIndex = AddingIndex;
    for (int k = 0; k < MaxFlags; ++k)
        ASSERT_TRUE(CommitFlag("f" + std::to_string(k), std::to_string(k)));
    EXPECT_FALSE(CanAddFlag());
    // Reset so the test can see that the refused commit does not set Modified.
    Modified = false;
    EXPECT_FALSE(CommitFlag("one too many", "1"));
    EXPECT_EQ(FlagCount, 32);
    EXPECT_FALSE(Modified);
    EXPECT_EQ(Flags[31].Name, "f31");
}

TEST_F(FlagTable, AddIntoATableWithGapsFillsTheLowestFreeEntry)
{
    Flags[0].Name = "a";
    Flags[5].Name = "b";
    // The names were set directly rather than through CommitFlag, so the count must be rebuilt
    // before adding.
    RecountFlags();
    ASSERT_EQ(FlagCount, 2);
    EditIndex = AddingIndex;
    // The add fills entry 1, the lowest entry without a name, not entry 2, where the count of 2
    // would point.
    ASSERT_TRUE(CommitFlag("c", "1"));
    EXPECT_EQ(Flags[1].Name, "c");
    EXPECT_EQ(Flags[5].Name, "b") << "a named entry is never overwritten";
    EXPECT_EQ(FlagCount, 3);
    // Fills entries 2 to 4, so the next add meets the named entry 5 and must skip it to reach
    // entry 6.
    for (int k = 2; k < 5; ++k)
        ASSERT_TRUE(CommitFlag("n" + std::to_string(k), "1"));
    ASSERT_TRUE(CommitFlag("after the gap", "1"));
    EXPECT_EQ(Flags[6].Name, "after the gap");
    EXPECT_EQ(Flags[5].Name, "b");
}

// Deleting entry 2 of five moves f3 and f4 down to entries 2 and 3, along with their check boxes.
// Entry 4 then takes whatever entry 5 held, so even a free entry's leftover value moves down.
TEST_F(FlagTable, DeleteMovesTheEntriesAboveDownWithTheirCheckStates)
{
    fillFlags({10, 11, 12, 13, 14});
    Flags[5].Value = 55; // a free entry keeps a leftover value
    // Only f3 is checked, so the check can be seen to follow it down to entry 2.
    SetFlagChecked(3, true);
    DeleteFlag(2);
    EXPECT_EQ(FlagCount, 4);
    EXPECT_EQ(Flags[2].Name, "f3");
    EXPECT_EQ(Flags[2].Value, 13);
    EXPECT_TRUE(FlagChecked(2));
    EXPECT_EQ(Flags[3].Name, "f4");
    EXPECT_FALSE(FlagChecked(3));
    EXPECT_EQ(Flags[4].Name, "");
    EXPECT_EQ(Flags[4].Value, 55) << "entry 4 takes what the free entry 5 held";
    EXPECT_TRUE(Modified);
}

// Deleting the one entry frees entry 0, which takes the leftover value 7 from entry 1 below the
// shift.
TEST_F(FlagTable, DeletingTheOnlyEntryLeavesAFreeTable)
{
    fillFlags({10});
    Flags[1].Value = 7;
    DeleteFlag(0);
    EXPECT_EQ(FlagCount, 0);
    EXPECT_EQ(Flags[0].Name, "");
    EXPECT_EQ(Flags[0].Value, 7);
}

TEST_F(FlagTable, DeleteFromAFullTable)
{
    for (int k = 0; k < MaxFlags; ++k) {
        Flags[static_cast<size_t>(k)].Name = "f" + std::to_string(k);
        Flags[static_cast<size_t>(k)].Value = k;
        // Odd entries are checked, so after the shift each even entry k holds the state of odd
        // k+1.
        SetFlagChecked(k, k % 2 == 1);
    }
    RecountFlags();

    DeleteFlag(0);
    EXPECT_EQ(FlagCount, 31);
    for (int k = 0; k < 31; ++k) {
        EXPECT_EQ(Flags[static_cast<size_t>(k)].Name, "f" + std::to_string(k + 1));
        EXPECT_EQ(FlagChecked(k), (k + 1) % 2 == 1) << k;
    }
    EXPECT_EQ(Flags[31].Name, "");
    // Nothing above entry 31 moves into it, so the freed last entry gets -1 in place of its old
    // value 31.
    EXPECT_EQ(Flags[31].Value, -1);
    EXPECT_TRUE(FlagChecked(31)) << "the freed last entry keeps its check state";

    // Deleting the last entry of a full table: its box stays checked but it no longer counts.
    EditIndex = AddingIndex;
    // The add fills entry 31, the lowest free one, whose box is still checked. The value 1000
    // therefore enters the sum.
    ASSERT_TRUE(CommitFlag("last", "1000"));
    ASSERT_EQ(FlagCount, 32);
    // Entries 0 to 30 hold values k+1 and are checked at even k, which gives 1+3+…+31 = 256. With
    // the 1000 added, before is 1256, and after the delete the sum should drop to 256.
    const int32_t before = SumCheckedFlags();
    DeleteFlag(31);
    EXPECT_EQ(Flags[31].Value, -1);
    EXPECT_TRUE(FlagChecked(31));
    EXPECT_EQ(SumCheckedFlags(), before - 1000);
}

// The count is the number of named entries anywhere in the table. After clearing entry 0 and
// naming entry 20, entries 1, 2 and 20 still count as 3.
TEST_F(FlagTable, RecountCountsNamesWhereverTheyStand)
{
    fillFlags({1, 2, 3});
    EXPECT_EQ(FlagCount, 3);
    Flags[0].Name.clear();
    Flags[20].Name = "far";
    RecountFlags();
    EXPECT_EQ(FlagCount, 3);
    ResetFlagTable();
    RecountFlags();
    EXPECT_EQ(FlagCount, 0);
}

// The sum adds the checked, named entries in 32-bit arithmetic that wraps. INT32_MAX + INT32_MAX =
// 2^32 − 2 wraps to -2. With only the middle of 16, 2 and 64 checked the sum is 2, and an empty
// table sums to 0.
TEST_F(FlagTable, SumAddsCheckedNamedEntriesAndWraps)
{
    struct SumCase {
        std::initializer_list<int32_t> values;
        std::initializer_list<bool> checked;
        int32_t sum;
    };
    const SumCase cases[] = {
        {{16, 2}, {true, true}, 18},
        {{5, -5}, {true, true}, 0},
        {{16, 2, 64}, {false, true, false}, 2},
        {{INT32_MAX, INT32_MAX}, {true, true}, -2},
        {{}, {}, 0},
    };
    for (const SumCase& c : cases) {
        // Reset so the names and check boxes of the previous case do not leak into this one.
        ResetFlagTable();
        fillFlags(c.values);
        int k = 0;
        // Check boxes are set by position: entry k gets the k-th boolean of the case.
        for (bool on : c.checked)
            SetFlagChecked(k++, on);
        EXPECT_EQ(SumCheckedFlags(), c.sum);
    }
}

TEST_F(FlagTable, SumIgnoresFreeEntriesAndCountsNamedOnesBeyondTheCount)
{
    fillFlags({16});
    SetFlagChecked(0, true);
    SetFlagChecked(3, true);
    // Entry 3 is checked and holds 100, but without a name it adds nothing, so the sum stays 16.
    Flags[3].Value = 100; // free: no name
    EXPECT_EQ(SumCheckedFlags(), 16);

    // A hand-edited table with a gap: entry 5 is named and checked.
    Flags[5].Name = "five";
    Flags[5].Value = 32;
    SetFlagChecked(5, true);
    // The recount gives 2 (entries 0 and 5), yet entry 5 lies past that count and its 32 is still
    // added: 16 + 32 = 48.
    RecountFlags();
    EXPECT_EQ(SumCheckedFlags(), 48);
}

} // namespace
} // namespace frv
