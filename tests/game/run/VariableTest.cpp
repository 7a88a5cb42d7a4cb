/*
 * Checks when a Variable and a VariableBool notify their subscribers, by collecting the reported
 * values in a vector and comparing the whole history. VariableBool is true while at least one
 * holder address is registered, and its steps run in sequence on one object. A last test counts
 * heap allocations while four holders come and go.
 */
#include "game/run/Variable.h"
#include "game/run/VariableBool.h"

#include "engine/CountedAllocations.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VariableTest, NotifiesAfterStoringAndOnlyOnChange) {
    Variable<bool> flag(false);
    std::vector<bool> seen;
    Connection c = flag.OnChange.Subscribe([&](const bool& value) {
        EXPECT_EQ(flag.Value(), value); // stored first
        seen.push_back(value);
    });
    flag.SetValue(false);
    EXPECT_TRUE(seen.empty());
    flag.SetValue(true);
    flag.SetValue(true);
    // Notifies without a change, which gives the second true; the repeated SetValue above gives
    // none.
    flag.FireOnChange();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST(VariableTest, VariableBoolIsTrueWhileAnyHolderIsRegistered) {
    VariableBool squeeze;
    std::vector<bool> seen;
    Connection c = squeeze.OnChange.Subscribe([&](bool value) { seen.push_back(value); });
    // Only the addresses matter, as holder identities; the values are not read.
    int roll = 0, board = 0;
    struct Step {
        const char* what;
        void (*apply)(VariableBool&, const void*, const void*);
        bool value;
        std::vector<bool> seen;
    };
    // A row's list is the full history so far, so the rows depend on their order. A holder added
    // twice is freed by one removal, so repeated adds are not counted.
    const Step steps[] = {
        {"first add", [](VariableBool& v, const void* a, const void*) { v.Add(a); }, true, {true}},
        {"same holder again", [](VariableBool& v, const void* a, const void*) { v.Add(a); }, true, {true}},
        {"one removal frees it",
         [](VariableBool& v, const void* a, const void*) { v.Remove(a); },
         false,
         {true, false}},
        {"removing an unknown holder",
         [](VariableBool& v, const void*, const void* b) { v.Remove(b); },
         false,
         {true, false}},
        {"two holders",
         [](VariableBool& v, const void* a, const void* b) { v.Add(a), v.Add(b); },
         true,
         {true, false, true}},
        {"clear", [](VariableBool& v, const void*, const void*) { v.Clear(); }, false, {true, false, true, false}},
        {"clear when empty",
         [](VariableBool& v, const void*, const void*) { v.Clear(); },
         false,
         {true, false, true, false}},
        {"fire",
         [](VariableBool& v, const void*, const void*) { v.FireOnChange(); },
         false,
         {true, false, true, false, false}},
    };
    for (const Step& step : steps) {
        step.apply(squeeze, &roll, &board);
        EXPECT_EQ(squeeze.Value(), step.value) << step.what;
        EXPECT_EQ(seen, step.seen) << step.what;
    }
}

// Power-ups hold the long magnet's flag mid-run: a few holders take nothing from the heap.
TEST(VariableTest, AFewHoldersOfAVariableBoolTakeNothingFromTheHeap) {
    VariableBool flag;
    int holders[4];
    const enginetest::AllocationScope scope;
    // By reference, so that the four array addresses are registered; a copy would give the address
    // of the loop variable instead.
    for (const int& holder : holders)
        flag.Add(&holder);
    EXPECT_TRUE(flag.Value());
    for (const int& holder : holders)
        flag.Remove(&holder);
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(scope.Made(), 0);
}
