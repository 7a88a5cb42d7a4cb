/*
 * Checks the rules a Friend keeps by itself, with no manager, network or save behind it: what it
 * still earns for, when a poke is due, which profile supplies its name, id and picture, and how
 * its update event copes with concurrent subscribing. The tests build Friend objects directly and
 * set their public fields, with small helpers for UTC times and profiles. Only the last test
 * starts threads.
 */
#include "social/records/Friend.h"

#include "engine/rendering/Texture2D.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Year, month and seconds are fixed, so two results differ just by day, hour and minute.
DateTime Utc(int day, int hour, int minute) {
    return DateTime(2026, 12, day, hour, minute, 0, DateTimeKind::Utc);
}

// The picture is a new texture for each profile, so a test can tell by pointer which profile an
// image came from.
std::shared_ptr<FacebookProfile> Fb(const std::string& id, const std::string& name) {
    auto p = std::make_shared<FacebookProfile>();
    p->id = id;
    p->name = name;
    p->image = std::make_shared<engine::Texture2D>(2, 2);
    return p;
}

std::shared_ptr<GameCenterProfile> Gc(const std::string& id, const std::string& alias) {
    auto p = std::make_shared<GameCenterProfile>();
    p->id = id;
    p->alias = alias;
    p->image = std::make_shared<engine::Texture2D>(3, 3);
    return p;
}

TEST(Friend, GamesToCashInLowersWhatWasCashedInWhenTheBackendCountDrops) {
    struct Case {
        int32_t games, cashedIn, expected, cashedInAfter;
    };
    // With 7 games over 10 cashed in nothing is owed, and the call itself lowers the cashed-in
    // count to 7; four more games make 11 over 7 and earn 4. With 12 over 10 it answers 2 and
    // leaves the 10 alone, so the second call answers 16 - 10 = 6.
    for (const Case& c : {Case{7, 10, 0, 7}, Case{12, 10, 2, 10}, Case{10, 10, 0, 10}, Case{0, 3, 0, 0}}) {
        Friend f;
        f.games = c.games;
        f.status.gamesCashedIn = c.cashedIn;
        EXPECT_EQ(f.gamesToCashIn(), c.expected) << c.games << " over " << c.cashedIn;
        EXPECT_EQ(f.status.gamesCashedIn, c.cashedInAfter) << c.games << " over " << c.cashedIn;
        // Lowered once, a later count that grows again earns from the lowered value.
        f.games += 4;
        EXPECT_EQ(f.gamesToCashIn(), c.expected + 4);
    }
}

TEST(Friend, ThePokeClockIsDueOneWholeDayAfterItStarted) {
    const DateTime now = Utc(24, 12, 0);
    struct Case {
        DateTime started;
        bool due;
    };
    // The limit is inclusive: at 12:00 on the 24th a clock started at 12:00 on the 23rd is due,
    // while one started at 12:01 has run 23 hours 59 minutes and is not.
    for (const Case& c :
         {Case{Utc(23, 12, 1), false}, Case{Utc(23, 12, 0), true}, Case{Utc(20, 8, 0), true}, Case{now, false}}) {
        Friend f;
        f.status.lastPokeTime = c.started;
        EXPECT_EQ(f.shouldBePoked(now), c.due) << c.started.Ticks();
    }
}

TEST(Friend, APokeClockNeverStartedIsNeverDue) {
    Friend f;
    // MinValue stands for a clock that never started. Read as a real time it would lie far more
    // than a day back and make a new friend due at once.
    EXPECT_EQ(f.status.lastPokeTime, DateTime::MinValue());
    EXPECT_FALSE(f.shouldBePoked(Utc(24, 12, 0)));
    EXPECT_FALSE(f.IsPokeTime(Utc(1, 0, 0), Utc(24, 12, 0)));
}

TEST(Friend, NamePictureAndIdComeFromTheNetworkProfileFirst) {
    Friend both;
    both.fbProfile = Fb("77", "Ann");
    both.gcProfile = Gc("G:1", "annie");
    EXPECT_EQ(both.name(), "Ann");
    EXPECT_EQ(both.id(), "77");
    EXPECT_EQ(both.image(), both.fbProfile->image);
    // The relation is a bit mask: both networks give 3, one alone gives its own mask, no profile
    // gives 0.
    EXPECT_EQ(both.relation(), 3);

    Friend gameCenter;
    gameCenter.gcProfile = Gc("G:1", "annie");
    EXPECT_EQ(gameCenter.name(), "annie");
    EXPECT_EQ(gameCenter.id(), "G:1");
    EXPECT_EQ(gameCenter.image(), gameCenter.gcProfile->image);
    EXPECT_EQ(gameCenter.relation(), Friend::RELATION_GAMECENTER_MASK);

    Friend none;
    EXPECT_EQ(none.name(), std::nullopt);
    EXPECT_EQ(none.id(), std::nullopt);
    EXPECT_EQ(none.image(), nullptr);
    EXPECT_EQ(none.relation(), 0);
}

TEST(Friend, OnlyAFriendWithoutOnlineProfilesTakesAName) {
    Friend offline;
    offline.SetName("Crew 1");
    EXPECT_EQ(offline.name(), "Crew 1");
    EXPECT_EQ(offline.relation(), 0);

    Friend online;
    online.fbProfile = Fb("77", "Ann");
    online.SetName("Crew 1");
    EXPECT_EQ(online.name(), "Ann");
    // Checked as well as the name, which would not show whether an offline profile had been made
    // behind the online one.
    EXPECT_EQ(online.offlineProfile, nullptr);
}

// Picture downloads and screens may subscribe from other threads while the main
// thread raises the event: no subscription may be lost or corrupt the list.
TEST(Friend, UpdatedTakesSubscriptionsFromAnyThreadWhileItIsRaised) {
    Friend f;
    std::atomic<int> calls{0};
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    // One inner vector per thread, sized before the threads start, so they push without a lock.
    // The connections must be kept, because dropping one ends its subscription.
    std::vector<std::vector<engine::Connection>> held(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                held[t].push_back(f.updated.Subscribe([&calls] { calls.fetch_add(1); }));
        });
    go.store(true);
    for (int i = 0; i < 200; ++i)
        f.InvokeUpdatedHandler();
    for (std::thread& t : threads)
        t.join();
    // The count so far depends on timing and is dropped. After the join the list is stable, so one
    // raise must reach 4 x 2000 = 8000 handlers.
    calls.store(0);
    f.InvokeUpdatedHandler();
    EXPECT_EQ(calls.load(), kThreads * kEach);
    held.clear();
    calls.store(0);
    f.InvokeUpdatedHandler();
    EXPECT_EQ(calls.load(), 0);
}

} // namespace
