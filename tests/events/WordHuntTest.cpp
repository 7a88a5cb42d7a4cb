// The daily word from a real HTTPS service on loopback: the reply's check, the
// request gate, the word's limits, and the streak across days and years.
#include "events/wordhunt/WordHuntManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/web/WebRequest.h"
#include "events/EventsFixture.h"
#include "events/WordHuntServer.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "startup/AppRefreshHandler.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "track/pickups/DailyLetterPickupManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Reply = WordReply;
constexpr const char* kSalt = WordHuntServer::kSalt;

// Each test talks to its own WordHuntServer through the manager's real request code. Time has two
// sides here: the exchange runs in real time, while the gate and the dates follow the fixture's
// clock, which tests move by hand.
class WordHuntTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        engine::WebRequest::SetTrustedRootCertificates(service.RootPem());
        BuildConfiguration config = BuildConfiguration::Get();
        config.legacyServicesUrl = service.BaseUrl();
        config.allowedHosts.push_back("localhost");
        config.dailyQuestSecret = kSalt;
        BuildConfiguration::Replace(config);
        // The same moment as the date fields in the service's replies, 31 December 2026 at 10:00
        // UTC, so the game's clock and the server's date agree at the start.
        clock.SetUtcTicks(DateTime(2026, 12, 31, 10, 0, 0, DateTimeKind::Utc).Ticks());
        // Comes last, so the manager starts afresh with the address, the secret and the clock set
        // above.
        WordHuntManager::ResetForTests();
    }
    void TearDown() override {
        WordHuntManager::ResetForTests();
        // Idle client connections are closed before the service stops, so the server isn't left
        // with a connection that the client still holds open.
        engine::WebRequests::CloseIdleConnections();
        service.Stop();
        BuildConfiguration::Restore();
        EventsTest::TearDown();
    }
    void Serve(Reply r) { service.Serve(std::move(r)); }
    int Requests() { return service.Requests(); }
    // Asks for the word and steps frames until the exchange has ended.
    void Download() {
        Exchange([] { WordHuntManager::instance().DownloadDaily(); });
    }
    // Runs what may ask for the word, and steps frames until its exchange has ended.
    void Exchange(const std::function<void()>& trigger) {
        // Two counters are needed. The manager's tells whether a request left at all; the
        // service's tells whether it arrived. If the first doesn't move, there is nothing to wait
        // for and the function returns at once.
        int before = Requests();
        int sent = WordHuntManager::instance().requestsSent();
        trigger();
        if (WordHuntManager::instance().requestsSent() == sent) return; // the gate held it
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits until the service has counted the request and the manager has finished with the
        // answer; either alone would be too early. The 20 seconds bound a hang but fail nothing
        // themselves, so the checks in the test have to show it.
        while (std::chrono::steady_clock::now() < deadline &&
               (Requests() == before || WordHuntManager::instance().downloading())) {
            // The exchange takes real time; the game's clock stands still meanwhile.
            Frame(0);
            std::this_thread::yield();
        }
        Frame(0);
    }
    // Asks for the word when no service answers, and steps frames until the request failed.
    void Unanswered() {
        // Exchange can't be used against a stopped service: its count of requests would never
        // rise, and the loop would run to the full 20 seconds. Here the end of the download is the
        // one condition.
        WordHuntManager::instance().DownloadDaily();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && WordHuntManager::instance().downloading()) {
            Frame(0);
            std::this_thread::yield();
        }
        Frame(0);
    }

    WordHuntServer service;
};

TEST_F(WordHuntTest, TheReplyIsTakenOnlyWhenItsCheckHolds) {
    struct Case {
        const char* name;
        Reply reply;
        bool taken;
    };
    Reply nine, eleven, upper, wrongKey, long40, empty;
    nine.fields = 9;
    eleven.fields = 11;
    upper.upper = true;
    wrongKey.otherKey = true;
    long40.word = std::string(40, 'A');
    empty.word = "";
    // The accepted replies each bring a different word, so a word left from an earlier case can't
    // pass for the new one. Nine fields and the wrong key keep SKATE, which must never show up in
    // the save.
    nine.word = eleven.word = upper.word = wrongKey.word = "SKATE";
    eleven.word = "BOARD";
    upper.word = "TRAIN";
    for (const Case& c :
         {Case{"ten fields", Reply{}, true}, Case{"nine fields", nine, false}, Case{"eleven fields", eleven, true},
          Case{"upper-case check", upper, true}, Case{"another request's key", wrongKey, false},
          Case{"a 40-letter word", long40, false}, Case{"an empty word", empty, false}}) {
        // Put back before each case, so a refused reply is seen as OLD still standing.
        EventsSave::SetWordHuntDailyWord("OLD");
        Serve(c.reply);
        clock.Advance(121); // past the gate
        Download();
        EXPECT_EQ(EventsSave::wordHuntDailyWord(), c.taken ? c.reply.word : "OLD") << c.name;
    }
}

TEST_F(WordHuntTest, AnAnswerWhoseLifetimeRunsPastTheCalendarIsRefusedWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> date; // year, month, day, hour, minute, second
        std::string expireSeconds;
        bool taken;
    };
    const std::vector<std::string> today = {"2026", "12", "31", "10", "0", "0"};
    const std::vector<std::string> lastMinute = {"9999", "12", "31", "23", "59", "0"};
    // At ten million ticks a second, the longest count overflows 64 bits when multiplied.
    // 922337203685 seconds still fit, as 9223372036850000000 ticks, but reach some 29,000 years
    // past 2026, beyond the year 9999. From 23:59:00 on the last day, 30 seconds fit and 3600 do
    // not. A month 13 alone doesn't refuse the answer.
    const std::vector<Case> cases = {
        {"an hour", today, "3600", true},
        {"the longest 64-bit count of seconds", today, "9223372036854775807", false},
        {"the shortest 64-bit count of seconds", today, "-9223372036854775808", false},
        {"seconds that fit ticks but not the calendar", today, "922337203685", false},
        {"an hour from the calendar's last minute", lastMinute, "3600", false},
        {"half a minute from the calendar's last minute", lastMinute, "30", true},
        {"an hour from a date that is none", {"2026", "13", "1", "0", "0", "0"}, "3600", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A time that none of the answers carries, so a refused answer that had already stored its
        // own date would be noticed.
        const DateTime before(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc);
        EventsSave::SetWordHuntDailyWord("OLD");
        UserSave::SetLastKnownServerTime(before);
        const DateTime expiredBefore = EventsSave::wordHuntExpireTime();
        // The fields go straight to LoadFromRawData with an empty check value. Cases are accepted
        // all the same, so the check is not made at this step; it is tested above through the
        // whole exchange.
        const std::vector<std::string> fields = {"17",      "SKATE",   c.date[0], "",        c.date[1],
                                                 c.date[2], c.date[3], c.date[4], c.date[5], c.expireSeconds};
        bool taken = false;
        ASSERT_NO_THROW(taken = WordHuntManager::instance().LoadFromRawData(fields));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(EventsSave::wordHuntDailyWord(), c.taken ? "SKATE" : "OLD");
        if (!c.taken) {
            EXPECT_EQ(UserSave::lastKnownServerTime(), before) << "nothing of a refused answer is kept";
            EXPECT_EQ(EventsSave::wordHuntExpireTime(), expiredBefore);
        } else {
            // The expiry counts from the server time as saved after loading, not from the date in
            // the fields. This also holds for the answer with month 13, where the date can't be
            // used.
            EXPECT_EQ(EventsSave::wordHuntExpireTime(),
                      UserSave::lastKnownServerTime() +
                          TimeSpan(std::stoll(c.expireSeconds) * TimeSpan::TicksPerSecond));
        }
    }
}

TEST_F(WordHuntTest, TheKeyIsFreshAndTheSaltNeverLogged) {
    engine::ScopedLogCapture log;
    Download();
    clock.Advance(121);
    Download();
    std::vector<std::string> keys = service.Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    for (const std::string& key : keys) {
        // The key is four capital letters followed by three to five more characters, whose kind is
        // not checked here.
        ASSERT_GE(key.size(), 7u);
        ASSERT_LE(key.size(), 9u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(key[i] >= 'A' && key[i] <= 'Z') << key;
    }
    // Looks for the whole salt in every message captured over both exchanges.
    for (const auto& entry : log->Entries())
        EXPECT_EQ(entry.message.find(kSalt), std::string::npos);
}

TEST_F(WordHuntTest, OneRequestIn120Seconds) {
    Download();
    EXPECT_EQ(Requests(), 1);
    clock.Advance(100);
    // Held by the gate at 100 seconds. The refused attempt must not start the 120 seconds again:
    // 21 seconds later, 121 after the first request, the next one goes out.
    Download();
    EXPECT_EQ(Requests(), 1);
    clock.Advance(21);
    Download();
    EXPECT_EQ(Requests(), 2);
}

// A service out of reach changes nothing and says nothing; the next trigger after
// the gate tries again.
TEST_F(WordHuntTest, AFailedExchangeKeepsTheWordSilently) {
    Download();
    ASSERT_EQ(EventsSave::wordHuntDailyWord(), "RUNNER");
    const DateTime expiry = EventsSave::wordHuntExpireTime();
    service.Stop();
    clock.Advance(121);
    // The stopped service can no longer count, so the manager's own counter shows that the request
    // was tried. It rises by one for each failed attempt, too.
    const int32_t sent = WordHuntManager::instance().requestsSent();
    {
        engine::ScopedLogCapture log;
        Unanswered();
        EXPECT_EQ(WordHuntManager::instance().requestsSent(), sent + 1);
        // Silence here means that no message mentions the daily word; other log entries are
        // allowed.
        for (const auto& entry : log->Entries())
            EXPECT_EQ(entry.message.find("daily word"), std::string::npos) << entry.message;
    }
    EXPECT_EQ(EventsSave::wordHuntDailyWord(), "RUNNER");
    EXPECT_EQ(EventsSave::wordHuntExpireTime(), expiry);
    clock.Advance(121);
    Unanswered();
    EXPECT_EQ(WordHuntManager::instance().requestsSent(), sent + 2);
}

// Within the gate a data refresh puts the last accepted answer back instead of asking
// again; past it, the refresh asks.
TEST_F(WordHuntTest, ARefreshWithinTheGateReappliesTheLastAnswer) {
    Download();
    ASSERT_EQ(EventsSave::wordHuntDailyWord(), "RUNNER");
    EventsSave::SetWordHuntDailyWord("OLD"); // what the cloud brought back
    clock.Advance(30);
    AppRefreshHandler::hasRefreshed.Invoke(RefreshType::UI);
    EXPECT_EQ(EventsSave::wordHuntDailyWord(), "OLD") << "only a data refresh";
    AppRefreshHandler::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(EventsSave::wordHuntDailyWord(), "RUNNER");
    EXPECT_EQ(Requests(), 1);
    Reply next;
    next.word = "TRAIN";
    Serve(next);
    clock.Advance(121);
    // The refresh is the trigger this time, so it is passed to Exchange, which waits for the
    // answer as it would after DownloadDaily.
    Exchange([] { AppRefreshHandler::hasRefreshed.Invoke(RefreshType::Data); });
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(EventsSave::wordHuntDailyWord(), "TRAIN");
}

// Writes each event as one line, its name followed by its parameters in their order, for example
// "Daily Challenge completed Id=GO". A test can then compare the whole list at once.
class CompletedWords : public IFlurry {
public:
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        std::string text(eventName);
        for (const auto& [key, value] : parameters)
            text += " " + key + "=" + value;
        events.push_back(text);
    }
    std::vector<std::string> events;
};

// The prize of a completed word by the day of the streak it makes: boxes queued for
// the celebration, coins paid at once, and the challenge screens' day moving on.
TEST_F(WordHuntTest, ACompletedWordPaysThePrizeOfItsStreakDay) {
    using UI::Screens::RewardManagement::CelebrationRewardOrigin;
    struct Case {
        const char* name;
        int32_t lastPayoutDay; // the expiry is day 365
        int32_t inRowBefore;
        int32_t dayIndexBefore, dayIndexAfter;
        std::optional<CelebrationRewardOrigin> box;
        int32_t coins;
    };
    CompletedWords analytics;
    Flurry::Install(&analytics);
    // A last payout on day 100 breaks the streak, so the four words in a row count for nothing and
    // the first day's box is paid. With day 364 the streak goes on: two in a row make the third
    // day, worth 1050 coins. Before the word is completed the day index stops at 5, and after it
    // at 4, so the sixth and seventh days look alike.
    for (const Case& c :
         {Case{"after a break", 100, 4, 0, 0, CelebrationRewardOrigin::MysteryBox, 0},
          Case{"third day", 364, 2, 2, 2, std::nullopt, 1050}, Case{"fourth day", 364, 3, 3, 3, std::nullopt, 1500},
          Case{"sixth day", 364, 5, 5, 4, CelebrationRewardOrigin::SuperMysteryBox, 0},
          Case{"seventh day", 364, 6, 5, 4, CelebrationRewardOrigin::SuperMysteryBox, 0}}) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        analytics.events.clear();
        EventsSave::SetWordHuntDailyWord("GO");
        // The letters and the paid mark are cleared together: a word marked as paid would pay
        // nothing, and letters already found would complete it too early.
        EventsSave::SetWordHuntUnlockedMask(IntMask(0));
        EventsSave::SetWordHuntPayedOut(false);
        EventsSave::SetWordHuntLastPayoutDayOfYear(c.lastPayoutDay);
        EventsSave::SetWordHuntWordsInRow(c.inRowBefore);
        EventsSave::SetWordHuntExpireTime(DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc));
        EventsSave::willShowSMBAfterDailyChallenge = false;
        EXPECT_EQ(WordHuntManager::instance().GetWordHuntPayload().activeDayIndex, c.dayIndexBefore);
        std::vector<int32_t> coinsHeard;
        engine::Connection coins =
            WordHuntManager::OnDailyLetterCoinsRewarded.Subscribe([&](int32_t n) { coinsHeard.push_back(n); });
        // The balance and the queue are compared with their values before the word, so what
        // earlier cases paid doesn't matter.
        const int32_t balance = InventorySave::coins();
        const size_t queuedBefore = InventorySave::pendingRewards().size();
        WordHuntManager::instance().PickedupLetter('G');
        EXPECT_FALSE(EventsSave::wordHuntPayedOut()) << "one letter of two";
        WordHuntManager::instance().PickedupLetter('O');
        EXPECT_TRUE(EventsSave::wordHuntPayedOut());
        const WordHuntManager::WordHuntPayload after = WordHuntManager::instance().GetWordHuntPayload();
        EXPECT_TRUE(after.todayCompleted);
        EXPECT_EQ(after.activeDayIndex, c.dayIndexAfter);
        const auto& queued = InventorySave::pendingRewards();
        ASSERT_EQ(queued.size(), queuedBefore + (c.box ? 1u : 0u));
        if (c.box) {
            const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& added =
                InventorySave::lastAddedReward();
            // A box must exist before its origin and source are read through the pointer.
            ASSERT_TRUE(added);
            EXPECT_EQ(added->CelebrationRewardOrigin, *c.box);
            EXPECT_EQ(added->varnokAnalyticsSource, Info::ObtainableItemSource::DailyLetters);
        }
        // Despite its name, the flag is raised for an ordinary mystery box as well, as after a
        // break, and stays down on the coin days.
        EXPECT_EQ(EventsSave::willShowSMBAfterDailyChallenge, c.box.has_value());
        EXPECT_EQ(InventorySave::coins() - balance, c.coins);
        // Coins are announced once with the full amount; a day that pays a box announces nothing,
        // not even a zero.
        EXPECT_EQ(coinsHeard, c.coins ? std::vector<int32_t>{c.coins} : std::vector<int32_t>{});
        EXPECT_EQ(analytics.events, std::vector<std::string>{"Daily Challenge completed Id=GO"});
    }
    // The recorder is a local object, so it has to be taken out of Flurry before the test returns.
    Flurry::Remove(&analytics);
    RewardManager::ResetForTests();
}

TEST_F(WordHuntTest, ANewWordResetsTheFoundLettersAndFeedsTheTrack) {
    Download();
    ASSERT_EQ(EventsSave::wordHuntDailyWord(), "RUNNER");
    EXPECT_EQ(DailyLetterPickupManager::Instance()->Letter(), 'R');
    WordHuntManager::instance().PickedupLetter('R');
    WordHuntManager::instance().PickedupLetter('N');
    WordHuntManager::instance().PickedupLetter('N');
    // Bit i stands for letter i of the word. In RUNNER, R sets bit 0, the first N bit 2 and the
    // second N bit 3, which gives 0b1101. A repeated letter fills its places from the left, so the
    // last R is still to be found and U is the next letter.
    EXPECT_EQ(static_cast<int32_t>(EventsSave::wordHuntUnlockedMask()), 0b1101);
    EXPECT_EQ(WordHuntManager::instance().GetNewDailyLetter(), 'U');
    EXPECT_TRUE(WordHuntManager::instance().HasTimeLeft());
    Reply next;
    next.word = "TRAIN";
    Serve(next);
    clock.Advance(121);
    Download();
    // A word with other letters can't keep the old mask, whose bits are positions in RUNNER.
    EXPECT_EQ(static_cast<int32_t>(EventsSave::wordHuntUnlockedMask()), 0);
    EXPECT_EQ(DailyLetterPickupManager::Instance()->Letter(), 'T');
}

TEST_F(WordHuntTest, TheStreakGoesOnOverTheYearEndAndRestartsAfterABreak) {
    struct Case {
        int32_t lastPayoutDay;
        DateTime expiry;
        int32_t inRowBefore;
        int32_t inRowAfter;
        bool superBox;
    };
    // The expiry gives the day being played. Day 365 is followed by 1 January, so four in a row
    // become five. 12 April 2027 is day 102, so after day 100 one day was missed and the count
    // restarts at 1. Day 364 is followed by 31 December 2026, day 365.
    for (const Case& c : {Case{365, DateTime(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc), 4, 5, true},
                          Case{100, DateTime(2027, 4, 12, 0, 0, 0, DateTimeKind::Utc), 4, 1, false},
                          Case{364, DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc), 2, 3, false}}) {
        EventsSave::SetWordHuntDailyWord("GO");
        EventsSave::SetWordHuntUnlockedMask(IntMask(0));
        EventsSave::SetWordHuntPayedOut(false);
        EventsSave::SetWordHuntLastPayoutDayOfYear(c.lastPayoutDay);
        EventsSave::SetWordHuntWordsInRow(c.inRowBefore);
        EventsSave::SetWordHuntExpireTime(c.expiry);
        // Starts as true, so the false expected below proves that the call writes it.
        bool today = true;
        // A broken streak already reads as 0 before the word is completed, although the save still
        // holds the old count of 4.
        EXPECT_EQ(WordHuntManager::instance().GetWordHuntDaysInARow(today), c.inRowAfter == 1 ? 0 : c.inRowBefore);
        EXPECT_FALSE(today);
        EventsSave::willShowSMBAfterDailyChallenge = false;
        WordHuntManager::instance().PickedupLetter('G');
        WordHuntManager::instance().PickedupLetter('O');
        EXPECT_TRUE(EventsSave::wordHuntPayedOut());
        EXPECT_EQ(EventsSave::wordHuntWordsInRow(), c.inRowAfter) << c.lastPayoutDay;
        // The days of GetRewardForDay start at 0, so five words in a row ask for day 4, which pays
        // the super box.
        EXPECT_EQ(WordHuntManager::GetRewardForDay(c.inRowAfter - 1).mysteryBoxType == MysteryBox::Type::Super,
                  c.superBox);
        EXPECT_TRUE(WordHuntManager::instance().GetWordHuntDaysInARow(today) == c.inRowAfter && today);
    }
    // A word already paid pays nothing again.
    int32_t inRow = EventsSave::wordHuntWordsInRow();
    WordHuntManager::instance().PickedupLetter('G');
    EXPECT_EQ(EventsSave::wordHuntWordsInRow(), inRow);
}

TEST_F(WordHuntTest, RewardsByStreakDay) {
    using T = WordHuntManager::WordHuntRewardType;
    struct Case {
        int32_t day;
        T type;
        int32_t coins;
    };
    // Day 9 stands for a streak longer than the list of prizes: it still pays a box.
    for (const Case& c : {Case{0, T::MysteryBox, 0}, Case{2, T::Coins, 1050}, Case{3, T::Coins, 1500},
                          Case{4, T::MysteryBox, 0}, Case{9, T::MysteryBox, 0}}) {
        WordHuntManager::WordHuntReward reward = WordHuntManager::GetRewardForDay(c.day);
        EXPECT_EQ(reward.type, c.type) << c.day;
        EXPECT_EQ(reward.coins, c.coins) << c.day;
    }
}

// Shown the pause screen, a broken streak takes back what the in-a-row mission had
// counted (unless it is complete); a streak still alive keeps it.
TEST_F(WordHuntTest, ABrokenStreakClearsTheInARowMissionsProgress) {
    MissionsManager& missions = MissionsManager::Instance();
    int32_t slot = -1;
    // Tries the mission sets in turn until one holds the in-a-row mission, and leaves that set
    // current for the cases below. The saved set is -1 before each step, so the save never already
    // holds the set being asked for.
    for (int32_t set = 0; set < missions.missionSetCount() && slot < 0; ++set) {
        PlayerSave::SetCurrentMissionSet(-1);
        missions.SetCurrentMissionSet(set);
        for (int32_t i = 0; i < MissionsManager::MISSION_COUNT_IN_SET; ++i)
            if (missions.GetMissionInfo(i).missionTemplate.missionTarget == MissionTarget::DailyQuestInRow) slot = i;
    }
    ASSERT_GE(slot, 0) << "a mission set with the in-a-row mission";
    // The neighbouring slot, going round from the last to the first. It shows that just the one
    // mission is cleared.
    const int32_t other = (slot + 1) % MissionsManager::MISSION_COUNT_IN_SET;
    const int32_t goal = missions.GetMissionInfo(slot).mission.goal;
    // With a goal of 1, a progress of 1 would already be complete, and the cases that expect it to
    // be cleared would make no sense.
    ASSERT_GT(goal, 1);
    struct Case {
        const char* name;
        int32_t lastPayoutDay;
        DateTime today;
        int32_t progress;
        bool cleared;
    };
    // 30 December 2026 is day 364, so after day 362 a day was missed and the progress goes. 1
    // January after day 365 is the next day, and the progress stays. The last case has a broken
    // streak as well, but its progress has reached the goal and is kept.
    for (const Case& c : {Case{"a day missed", 362, DateTime(2026, 12, 30, 0, 0, 0, DateTimeKind::Utc), 1, true},
                          Case{"never paid", 0, DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc), 1, true},
                          Case{"paid yesterday", 364, DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc), 1, false},
                          Case{"paid today", 365, DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc), 1, false},
                          Case{"over the year end", 365, DateTime(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc), 1, false},
                          Case{"complete", 100, DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc), goal, false}}) {
        EventsSave::SetWordHuntLastPayoutDayOfYear(c.lastPayoutDay);
        EventsSave::SetWordHuntWordsInRow(c.lastPayoutDay == 0 ? 0 : 2);
        EventsSave::SetWordHuntExpireTime(c.today);
        PlayerSave::SetCurrentMissionProgress(slot, c.progress);
        PlayerSave::SetCurrentMissionProgress(other, 1);
        WordHuntManager::instance().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
        EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(slot), c.cleared ? 0 : c.progress) << c.name;
        EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(other), 1) << c.name << ": another mission keeps its count";
    }
    // The search above changed the current mission set, so the manager is reset for the tests that
    // follow.
    MissionsManager::ResetForTests();
}

} // namespace
