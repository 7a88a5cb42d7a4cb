/*
 * Checks the weighted pickers: a roulette over weights, a shuffle bag that recycles its used
 * entries, and an ordered container that offers both ways of picking over slots that may be empty.
 * Randomness comes in through a VarnokRandom passed to the picks, so a test either scripts the
 * drawn numbers to hit an exact boundary or seeds a generator and asserts what holds for any
 * shuffle. In the bag, a pick moves an entry from the ready list to the used list, and the used
 * list is shuffled back in once few ready ones remain. The ordered container builds its bag on the
 * first shuffled pick and keeps it until Clear.
 */
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/containers/SemiRandomlyOrderedList.h"
#include "foundation/random/containers/WeightRandomizedContainer.h"
#include "foundation/random/containers/WeightRandomizedOrderedContainter.h"
#include "foundation/random/containers/WeightedObject.h"

#include "support/RandomTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace VARNOK::Common::Utilities;
using randtest::ScriptedGen;

namespace {

// The same seed repeats the same sequence, so a failure can be reproduced. Each call makes a new
// generator, and no draws carry over between tests.
VarnokRandom Seeded(uint32_t seed) {
    return VarnokRandom(std::make_shared<MTRandomGen>(seed, 0));
}

// Takes the vector by value, so sorting leaves the bag's own list alone. It serves checks where
// the contents are fixed but the order depends on the shuffle.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(WeightRandomizedContainer, RouletteRunsFromZeroToTheTotalInclusive) {
    WeightRandomizedContainer<std::string> roulette;
    roulette.Add("first", 1);
    roulette.Add("second", 1);
    roulette.Add("never", 0);
    // An entry of weight 0 is not stored at all, so three Adds leave a count of 2.
    EXPECT_EQ(roulette.Count(), 2);
    struct Case {
        uint32_t drawn;
        std::string expected;
    };
    // Range(0, 3): the drawn value mod 3.
    for (const Case& c : {Case{0, "first"}, Case{1, "first"}, Case{2, "second"}, Case{5, "second"}}) {
        auto gen = std::make_shared<ScriptedGen>(std::initializer_list<uint32_t>{c.drawn});
        VarnokRandom random(gen);
        EXPECT_EQ(roulette.GetRandom(random), c.expected) << c.drawn;
        // A pick costs exactly one draw. Using more or fewer would shift the results of later
        // users of the same generator.
        EXPECT_EQ(gen->draws, 1);
    }
}

TEST(WeightRandomizedContainer, ZeroWeightsAndEmptyPicks) {
    WeightRandomizedContainer<int> roulette;
    roulette.Add(7, 3);
    roulette.Add(8, 0);
    VarnokRandom random = Seeded(11);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(roulette.GetRandom(random), 7);

    roulette.Clear();
    EXPECT_TRUE(roulette.IsEmpty());
    auto gen = std::make_shared<ScriptedGen>(std::initializer_list<uint32_t>{99});
    VarnokRandom scripted(gen);
    // An empty roulette returns a default-built value, here 0, and does not throw. A caller
    // storing plain numbers has to ask IsEmpty to tell that from a real pick.
    EXPECT_EQ(roulette.GetRandom(scripted), 0); // still one draw
    EXPECT_EQ(gen->draws, 1);
}

// Six entries: three picks leave ready 3 / used 3 alone; the fourth (ready 2, used 4)
// appends the used four, shuffled, behind the remaining two.
TEST(SemiRandomlyOrderedList, RefillsWhenFewRemain) {
    VarnokRandom random = Seeded(5);
    SemiRandomlyOrderedList<int> bag;
    bag.Build(std::vector<int>{1, 2, 3, 4, 5, 6}, random);
    EXPECT_EQ(Sorted(bag.ReadyEntries()), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::vector<int> picked;
    for (int i = 0; i < 3; ++i)
        picked.push_back(bag.GetNext(random));
    EXPECT_EQ(bag.ReadyEntries().size(), 3u);
    // The used list keeps the order in which entries were picked.
    EXPECT_EQ(bag.UsedEntries(), picked);

    // The next pick takes the front entry, so the rest is copied beforehand. The call both removes
    // the front and appends to this list, which would make a later copy useless for the
    // comparison.
    const std::vector<int> remaining(bag.ReadyEntries().begin() + 1, bag.ReadyEntries().end());
    picked.push_back(bag.GetNext(random));
    EXPECT_EQ(bag.ReadyEntries().size(), 6u);
    EXPECT_TRUE(bag.UsedEntries().empty());
    // The leftovers stay ahead of the recycled four, so an entry used a moment ago cannot come
    // back before these two are handed out.
    EXPECT_EQ(std::vector<int>(bag.ReadyEntries().begin(), bag.ReadyEntries().begin() + 2), remaining);
    EXPECT_EQ(Sorted(std::vector<int>(bag.ReadyEntries().begin() + 2, bag.ReadyEntries().end())), Sorted(picked));
    EXPECT_EQ(bag.TotalEntries(), 6);
    EXPECT_EQ(bag.AllEntries().size(), 6u);
}

TEST(SemiRandomlyOrderedList, RefillRuleTable) {
    struct Case {
        size_t ready, used;
        bool refill;
    };
    // The cases fit this rule: refill when at most three are ready and more than that number are
    // used, or when at most one is ready and something is used. So 2/3 refills, 2/2 does not, 1/1
    // does, and 4/9 does not because four are still ready.
    const Case cases[] = {
        {3, 4, true}, {3, 3, false}, {2, 3, true}, {2, 2, false}, {4, 9, false}, {1, 0, false}, // nothing to refill
        {1, 1, true}, {0, 1, true},
    };
    for (const Case& c : cases) {
        VarnokRandom random = Seeded(3);
        SemiRandomlyOrderedList<int> bag;
        // The lists are filled directly to reach exact sizes that picking might refill on the way.
        for (size_t i = 0; i < c.ready; ++i)
            bag.ReadyEntries().push_back(int(i));
        for (size_t i = 0; i < c.used; ++i)
            bag.UsedEntries().push_back(int(100 + i));
        bag.RegenerateIfNeeded(random);
        // The used list is empty after a refill, but also in the 1/0 case, where it was empty from
        // the start.
        EXPECT_EQ(bag.UsedEntries().empty(), c.refill || c.used == 0) << c.ready << "/" << c.used;
        EXPECT_EQ(bag.ReadyEntries().size(), c.refill ? c.ready + c.used : c.ready);
    }
}

TEST(SemiRandomlyOrderedList, OneEntryAlwaysComesBack) {
    VarnokRandom random = Seeded(8);
    SemiRandomlyOrderedList<std::string> bag;
    bag.Add("only");
    // After a pick the bag stands at 0 ready and 1 used, which refills at once, so the single
    // entry is ready again for the next call.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bag.GetNext(random), "only");
    EXPECT_EQ(bag.ReadyEntries().size(), 1u);

    SemiRandomlyOrderedList<std::string> empty;
    EXPECT_EQ(empty.GetNext(random), "");
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(SemiRandomlyOrderedList, GetNextMatchingAsksOncePerDistinctEntry) {
    VarnokRandom random = Seeded(21);
    SemiRandomlyOrderedList<int> bag;
    for (int v : {4, 4, 5, 4, 6, 5})
        bag.Add(v);

    std::map<int, int> asked;
    // The filter is asked about a value once however often it occurs: 4 is in the bag three times
    // but is asked about once. When all are refused, the result is a default-built entry and both
    // lists keep their contents and order.
    const int refused = bag.GetNextMatching(random, [&](int v) {
        ++asked[v];
        return false;
    });
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(asked, (std::map<int, int>{{4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(bag.ReadyEntries(), (std::vector<int>{4, 4, 5, 4, 6, 5}));
    EXPECT_TRUE(bag.UsedEntries().empty());

    // One matching copy moves to the used list. With 5 ready and 1 used no refill follows, so the
    // move stays visible.
    EXPECT_EQ(bag.GetNextMatching(random, [](int v) { return v == 5; }), 5);
    EXPECT_EQ(bag.ReadyEntries(), (std::vector<int>{4, 4, 4, 6, 5})); // the first 5 went
    EXPECT_EQ(bag.UsedEntries(), std::vector<int>{5});

    bag.Consume(9, random); // not ready: nothing moves
    EXPECT_EQ(bag.TotalEntries(), 6);
}

TEST(SemiRandomlyOrderedList, UniformityDiagnosticCountsEveryPick) {
    const auto counts = SemiRandomlyOrderedList<int>::TestUniformity();
    int total = 0;
    // Counts between 2301 and 2699 that add up to 10000 can only be four in number, averaging
    // 2500. The total also catches an empty result, for which the loop would check nothing.
    for (int32_t c : counts) {
        EXPECT_GT(c, 2300);
        EXPECT_LT(c, 2700);
        total += c;
    }
    EXPECT_EQ(total, 10000);
}

namespace {

struct Offer {
    std::string name;
    bool enabled = true;
};
using OfferPtr = std::shared_ptr<Offer>;
using WeightedOffer = WeightedObject<OfferPtr>;
using Offers = WeightRandomizedOrderedContainter<WeightedOffer, OfferPtr>;

// Each call makes a separate object, and the tests compare pointers, so two offers with the same
// name are still different.
OfferPtr MakeOffer(std::string name, bool enabled = true) {
    return std::make_shared<Offer>(Offer{name, enabled});
}

} // namespace

TEST(WeightRandomizedOrderedContainter, SlotsMayBeEmpty) {
    Offers offers;
    offers.Name = "A";
    EXPECT_EQ(offers.ToString(), "[WeightRandomizedContainter: Name=A, Empty=True]");
    offers.Add(nullptr);
    // A null slot counts towards Count but not as content, so the container has one slot and is
    // still empty.
    EXPECT_TRUE(offers.IsEmpty());
    EXPECT_EQ(offers.Count(), 1);
    auto b = MakeOffer("b");
    offers.Add(std::make_shared<WeightedOffer>(b, 2));
    offers.Add(nullptr);
    EXPECT_FALSE(offers.IsEmpty());
    EXPECT_EQ(offers.ToString(), "[WeightRandomizedContainter: Name=A, Empty=False]");
    int visited = 0;
    // Iteration skips null slots. Of the three slots only the middle one is visited, and the loop
    // body can dereference without a check.
    for (const auto& slot : offers) {
        EXPECT_EQ(slot->Object(), b);
        ++visited;
    }
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(offers.Find([](const WeightedOffer& w) { return w.Weight() == 2; })->Object(), b);
    EXPECT_EQ(offers.Find([](const WeightedOffer& w) { return w.Weight() == 3; }), nullptr);
    // The index counts raw slots, null ones included, so 0 is the slot first added as null, and it
    // can be assigned in place.
    offers[0] = std::make_shared<WeightedOffer>(MakeOffer("c"), 1);
    EXPECT_EQ(offers[0]->Object()->name, "c");
}

// Each object enters the bag Weight times; weights of 0 or less add nothing.
TEST(WeightRandomizedOrderedContainter, ShuffleBagHoldsEachObjectWeightTimes) {
    Offers offers;
    auto a = MakeOffer("a"), b = MakeOffer("b"), c = MakeOffer("c");
    offers.Add(std::make_shared<WeightedOffer>(a, 3));
    offers.Add(std::make_shared<WeightedOffer>(b, 0));
    offers.Add(std::make_shared<WeightedOffer>(c, -2));
    offers.Add(std::make_shared<WeightedOffer>(nullptr, 4)); // an empty object adds nothing
    VarnokRandom random = Seeded(1);
    // Ten picks from a bag of three run through several refills, so an entry with no weight or no
    // object would have a chance to appear.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), a);
}

// Bag: a once, b four times. Once a is used, a filter that only takes a finds no
// ready object and gets a from the used list, which keeps it.
TEST(WeightRandomizedOrderedContainter, FilteredShuffleBagFallsBackToTheUsedObjects) {
    Offers offers;
    auto a = MakeOffer("a"), b = MakeOffer("b");
    offers.Add(std::make_shared<WeightedOffer>(a, 1));
    offers.Add(std::make_shared<WeightedOffer>(b, 4));
    VarnokRandom random = Seeded(77);
    offers.SetPickEvaluator([&](const OfferPtr& o) { return o == a; });
    EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), a); // consumed from the ready ones
    // Picks from the used list move nothing, so these five leave the bag at four ready and one
    // used.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), a); // from the used list

    // a stayed used: the four ready b come first.
    offers.SetPickEvaluator(nullptr);
    // After two picks the bag has 2 ready and 3 used and refills, but the recycled entries go
    // behind the two remaining b. Picks three and four therefore still give b, whatever the
    // shuffle.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), b) << i;

    offers.SetPickEvaluator([](const OfferPtr&) { return false; });
    EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), nullptr);
}

TEST(WeightRandomizedOrderedContainter, RouletteOverTheAcceptedSlots) {
    Offers offers;
    auto a = MakeOffer("a"), b = MakeOffer("b", false), c = MakeOffer("c");
    offers.Add(std::make_shared<WeightedOffer>(a, 1));
    offers.Add(std::make_shared<WeightedOffer>(b, 5));
    offers.Add(nullptr);
    offers.Add(std::make_shared<WeightedOffer>(c, 2));
    // The filter dereferences its argument, so null slots have to be dropped before it is called.
    offers.SetPickEvaluator([](const OfferPtr& o) { return o->enabled; });
    // Accepted: a (1) and c (2); Range(0, 4) gives 0 or 1 for a, 2 or 3 for c.
    struct Case {
        uint32_t drawn;
        OfferPtr expected;
    };
    for (const Case& cs : {Case{0, a}, Case{1, a}, Case{2, c}, Case{3, c}}) {
        auto gen = std::make_shared<ScriptedGen>(std::initializer_list<uint32_t>{cs.drawn});
        VarnokRandom random(gen);
        EXPECT_EQ(offers.PickRandomPrefab(random), cs.expected) << cs.drawn;
    }
}

TEST(WeightRandomizedOrderedContainter, BagIsBuiltOnceUntilClear) {
    Offers offers;
    auto a = MakeOffer("a"), late = MakeOffer("late");
    offers.Add(std::make_shared<WeightedOffer>(a, 1));
    VarnokRandom random = Seeded(4);
    EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), a);
    // An object added after the bag was built does not enter it. Clear drops the bag along with
    // the slots, and the next shuffled pick builds a new one from what has been added since.
    offers.Add(std::make_shared<WeightedOffer>(late, 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), a);
    offers.Clear();
    EXPECT_EQ(offers.Count(), 0);
    offers.Add(std::make_shared<WeightedOffer>(late, 1));
    EXPECT_EQ(offers.PickSemiRandomlyOrdered(random), late);
}
