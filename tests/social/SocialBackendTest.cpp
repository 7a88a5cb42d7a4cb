// Registration, consolidation, score reports and friend scores against the loopback
// social backend.
#include "SocialFixture.h"

#include "engine/loop/Application.h"
#include "foundation/utilities/time/CDateTime.h"
#include "social/gamecenter/SocialManagerIOS.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The fake logs paths without their query, so these names serve both to script a reply and to
// count the posts.
const std::string kRegister = "/register2.php";
const std::string kFriends = "/friends2.php";
const std::string kReport = "/report2.php";
const std::string kScores = "/scores2.php";
const std::string kUnregister = "/unregisterdevice.php";

// Runs the manager against scripted replies. The helpers build replies with matching checksums, so
// a test can change just the part it is about and know that nothing else makes the reply fail.
class SocialBackendTest : public SocialFixture {
protected:
    std::string RegisterReply(const std::string& userid, const std::string& score, bool goodChecksum = true) {
        // The checksum covers userid, score, meters, games and rank in that order: user 42 with
        // score 0 hashes 420001. The fixed 0, 0 and 1 must stay equal to the values written in the
        // reply below.
        const std::string checked = userid + score + "0" + "0" + "1";
        const std::string checksum =
            goodChecksum ? SocialBackendClient::GetChecksum(checked) : SocialBackendClient::GetChecksum("other");
        return "<result>[userid]" + userid + "[score]" + score + "[meters]0[games]0[rank]1[checksum]" + checksum +
               "</result>";
    }
    // The checksum is taken over the list as it is written, brackets and semicolons included, so
    // an empty list has a valid checksum as well.
    std::string FriendsReply(const std::string& list) {
        return "<result>[friendslist]" + list + "[checksum]" + SocialBackendClient::GetChecksum(list) + "</result>";
    }
    // Moves the clock on from where it stands, so steps add up: 119 s and then 1 s make 120 s.
    void AdvanceSeconds(double seconds) {
        clock.SetUtcTicks(clock.UtcTicks() + static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond));
    }
    // Logged in with friends 77, 78 and 79, registered as backend user 42; the
    // backend knows 77 and 78.
    void Consolidated() {
        // Both replies must be in place before the login, which sets off the registration and the
        // consolidation.
        fake.Reply(kRegister, RegisterReply("42", "0"));
        // A record holds the backend user id, two network ids, score, meters, games and an
        // optional rank. (15;;78;200;5;40;2) is user 15, Facebook friend 78, with 200 points, 5
        // meters, 40 games and rank 2.
        fake.Reply(kFriends, FriendsReply("(14;;77;100;0;3);(15;;78;200;5;40;2)"));
        ASSERT_TRUE(LogIn({"77", "78", "79"}));
        Settle();
        ASSERT_EQ(Manager().localUserId(), 42);
        ASSERT_NE(Manager().friends(), nullptr);
    }
};

TEST_F(SocialBackendTest, WithoutAnyIdentityNothingIsRegisteredOrConsolidated) {
    SocialManager& m = Manager();
    Settle();
    EXPECT_EQ(fake.Count(kRegister), 0u);
    EXPECT_EQ(fake.Count(kFriends), 0u);
    // Having nothing to consolidate counts as completed, so code that waits for the friends is not
    // held up.
    EXPECT_TRUE(m.consolidatedFriendsCompleted());
    EXPECT_TRUE(m.FriendsSortedByScore().empty());
    // The 5 is a minimum for a friend with runs to cash in, and without friends it pays nothing.
    EXPECT_EQ(m.CashInAll(5), 0);
}

TEST_F(SocialBackendTest, ShouldRegisterUserFollowsTheStoredTimeAndFingerprint) {
    SocialManager& m = Manager();
    const int64_t now = Tessal::CDateTime::Now().Ticks();
    // Taken from the player's present state, so a case that stores this text counts as unchanged.
    const std::string fingerprint = m.FetchRegisterUserParams().registerUserData;
    struct Case {
        const char* name;
        std::optional<std::string> ticks;
        std::string data;
        bool expected;
    };
    // Registration is skipped only when the stored time can be read, is recent and comes with the
    // same fingerprint. Each of the other cases breaks one of these: 3600 s ago is past the
    // interval, while 10 s ago is within it.
    const Case cases[] = {
        {"no preference", std::nullopt, fingerprint, true},
        {"ticks that are no number", std::string("12abc"), fingerprint, true},
        {"the interval elapsed", std::to_string(now - 3600 * TimeSpan::TicksPerSecond), fingerprint, true},
        {"recent and unchanged", std::to_string(now - 10 * TimeSpan::TicksPerSecond), fingerprint, false},
        {"recent, a new fingerprint", std::to_string(now - 10 * TimeSpan::TicksPerSecond), fingerprint + "x", true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the first has no stored time and the others inherit
        // nothing.
        engine::PlayerPrefs::DeleteAll();
        if (c.ticks) engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_TIME_KEY, *c.ticks);
        engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_DATA_KEY, c.data);
        EXPECT_EQ(m.ShouldRegisterUser(), c.expected) << c.name;
    }
    // Unreadable ticks are logged with their text, and the answer is to register again.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "12abc"));
    // A raised high score is part of the fingerprint.
    engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_TIME_KEY, std::to_string(now));
    engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_DATA_KEY, fingerprint);
    // Time and fingerprint were just stored as current, so only the new high score can change the
    // answer.
    socialtest::SetHighScore(777);
    EXPECT_TRUE(m.ShouldRegisterUser());
}

TEST_F(SocialBackendTest, ASocialIdWithoutABackendUserIdRegistersAgain) {
    // A result without fields carries no user id, so the registration leaves localUserId at 0.
    fake.Reply(kRegister, "<result></result>");
    ASSERT_TRUE(LogIn({}));
    Settle();
    SocialManager& m = Manager();
    ASSERT_EQ(m.localUserId(), 0);
    // A recent time and an unchanged fingerprint would normally hold registration back. The
    // missing backend id outweighs both.
    engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_TIME_KEY,
                                   std::to_string(Tessal::CDateTime::Now().Ticks()));
    engine::PlayerPrefs::SetString(SocialManager::LAST_REGISTER_DATA_KEY, m.FetchRegisterUserParams().registerUserData);
    EXPECT_TRUE(m.ShouldRegisterUser());
}

TEST_F(SocialBackendTest, ARegisterReplyNeverLowersTheSavedHighScore) {
    struct Case {
        int32_t local;
        std::string server;
        int32_t expected;
    };
    // The larger score is kept: 500 against the server's 0 stays 500, and 500 against 900 becomes
    // 900.
    for (const Case& c : {Case{500, "0", 500}, Case{500, "900", 900}}) {
        // Manager, session and preferences outlive a pass of the loop. Without the reset the
        // second login would meet the first one's state, including a registration time that still
        // counts as recent.
        SocialManager::ResetForTests();
        FacebookSession::ResetForTests();
        javaState = "CREATED";
        engine::PlayerPrefs::DeleteAll();
        socialtest::SetHighScore(c.local);
        fake.Reply(kRegister, RegisterReply("42", c.server));
        ASSERT_TRUE(LogIn({}));
        Settle();
        EXPECT_EQ(Manager().localUserId(), 42);
        EXPECT_EQ(socialtest::HighScore(), c.expected) << c.server;
    }
    const SocialBackendFake::Exchange sent = fake.Exchanges(kRegister).back();
    EXPECT_EQ(sent.fields.at("fbid"), "1000");
    // No Game Center player is signed in, and the field is then sent empty instead of being left
    // out.
    EXPECT_EQ(sent.fields.at("gcid"), "");
    EXPECT_EQ(sent.fields.at("meters"), "0");
    EXPECT_EQ(sent.fields.at("score"), "500"); // the local best, before the reply
}

TEST_F(SocialBackendTest, ARegisterReplyWithoutUserIdSucceedsAndStoresTheFingerprint) {
    auto results = std::make_shared<std::vector<bool>>();
    // The connection has to stay in a variable, since dropping it would end the subscription
    // before the login raises the event.
    engine::Connection heard =
        Manager().onRegisterUserCompleted.Subscribe([results](bool ok) { results->push_back(ok); });
    // Without a userid there are no fields to check, so the reply counts as a success and not as
    // corrupt. The upper-case tags are accepted too.
    fake.Reply(kRegister, "<RESULT></RESULT>");
    ASSERT_TRUE(LogIn({}));
    Settle();
    ASSERT_EQ(*results, std::vector<bool>{true});
    EXPECT_EQ(engine::PlayerPrefs::GetString(SocialManager::LAST_REGISTER_DATA_KEY),
              Manager().FetchRegisterUserParams().registerUserData);
    // The comparison can be exact because the test's clock moves only when it is told to.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SocialManager::LAST_REGISTER_TIME_KEY),
              std::to_string(Tessal::CDateTime::Now().Ticks()));
    EXPECT_TRUE(Manager().canUnregisterDevice);
}

TEST_F(SocialBackendTest, ATamperedRegisterReplyFailsButTheDeviceCountsAsRegistered) {
    auto results = std::make_shared<std::vector<bool>>();
    engine::Connection heard =
        Manager().onRegisterUserCompleted.Subscribe([results](bool ok) { results->push_back(ok); });
    // The false puts in the checksum of another text, so all fields are present and only the check
    // fails.
    fake.Reply(kRegister, RegisterReply("42", "10", false));
    ASSERT_TRUE(LogIn({}));
    Settle();
    ASSERT_EQ(*results, std::vector<bool>{false});
    // The 42 from the refused reply is not taken over.
    EXPECT_EQ(Manager().localUserId(), 0);
    EXPECT_TRUE(Manager().canUnregisterDevice);
    // With no time stored, ShouldRegisterUser keeps answering true, so the registration can be
    // tried again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SocialManager::LAST_REGISTER_TIME_KEY));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Output data from register user corrupted or tampered with"));
}

TEST_F(SocialBackendTest, ConsolidationBuildsFriendsFromTheRecordsItCanPlace) {
    // Stands for a friend known from an earlier session. The status is saved under the Facebook id
    // 77, and consolidation must reuse it instead of starting a new one.
    Friend::Status saved;
    saved.gamesCashedIn = 1;
    socialtest::SetFriendStatus("77", saved);
    fake.Reply(kRegister, RegisterReply("42", "0"));
    // Only the last two records can be placed. The first has no network id, and the second names
    // 99, who is not among the logged-in friends 77 and 78. Both are skipped with an error in the
    // log, and the consolidation still succeeds.
    fake.Reply(kFriends, FriendsReply("(12;;;100;0;3);(13;;99;100;0;3);(14;;77;100;0;3);(15;;78;200;5;40;2)"));
    ASSERT_TRUE(LogIn({"77", "78"}));
    Settle();
    SocialManager& m = Manager();
    ASSERT_EQ(fake.Count(kFriends), 1u);
    EXPECT_EQ(fake.Exchanges(kFriends)[0].fields.at("fblist"), "77;78");
    EXPECT_EQ(fake.Exchanges(kFriends)[0].fields.at("gclist"), "");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Malformed friend: (12;;;100;0;3)"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Friend parse error"));
    const SocialManager::FriendList sorted = m.FriendsSortedByScore();
    ASSERT_EQ(sorted.size(), 2u);
    // The highest score comes first: user 15 with 200 points, then user 14 with 100.
    EXPECT_EQ(sorted[0]->userid, 15);
    EXPECT_EQ(sorted[0]->rank, 2);
    EXPECT_EQ(sorted[0]->status.gamesCashedIn, 40); // runs before the friend was first seen earn nothing
    EXPECT_EQ(sorted[0]->gamesToCashIn(), 0);
    EXPECT_EQ(sorted[1]->userid, 14);
    // The record of user 14 ends after the games, and a rank left out reads 0.
    EXPECT_EQ(sorted[1]->rank, 0);
    EXPECT_EQ(sorted[1]->name(), "F77");
    EXPECT_EQ(sorted[1]->status.gamesCashedIn, 1); // the saved status is reused
    ASSERT_TRUE(socialtest::FriendStatus("78"));
    // The status of a new friend is saved during consolidation, without waiting for a first
    // cash-in.
    EXPECT_EQ(socialtest::FriendStatus("78")->gamesCashedIn, 40);
    EXPECT_TRUE(m.AreFacebookFriendsConsolidated());
    EXPECT_TRUE(m.consolidatedFriendsCompleted());
    // The lookup goes by backend user id and gives the same object as the sorted list, so a change
    // made through one is seen through the other. An unknown id gives null.
    EXPECT_EQ(m.FindFriend(15), sorted[0]);
    EXPECT_EQ(m.FindFriend(99), nullptr);
}

TEST_F(SocialBackendTest, CashInPaysAtLeastTheGivenAmountAndSavesWhatWasCashedIn) {
    Consolidated();
    SocialManager& m = Manager();
    std::shared_ptr<Friend> f = m.FindFriend(14); // 3 games, a new status cashed in at 3
    ASSERT_NE(f, nullptr);
    // With 3 games and 3 cashed in nothing is owed, and then the minimum of 5 is not paid either.
    EXPECT_EQ(m.CashIn(*f, 5), 0);
    f->games = 6;
    // Three runs to cash in, and the larger of that and the argument is paid.
    EXPECT_EQ(m.CashIn(*f, 5), 5);
    // The count moves to the number of games, from 3 to 6, and not by the 5 that was paid. It is
    // written to the save in the same call, so the runs cannot be paid again after a restart.
    EXPECT_EQ(f->status.gamesCashedIn, 6);
    EXPECT_EQ(socialtest::FriendStatus("77")->gamesCashedIn, 6);
    EXPECT_EQ(m.CashIn(*f, 5), 0);
}

// A backend count that went down lowers what was cashed in, and the lowered value is
// what the save keeps: the friend built at the next consolidation earns from it.
TEST_F(SocialBackendTest, ALoweredCashInIsSavedForTheNextConsolidation) {
    // The save claims 10 runs cashed in, while the backend record for 77 brings just 3 games.
    Friend::Status saved;
    saved.gamesCashedIn = 10;
    socialtest::SetFriendStatus("77", saved);
    Consolidated();
    std::shared_ptr<Friend> f = Manager().FindFriend(14); // 3 games by the backend
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->gamesToCashIn(), 0);
    ASSERT_TRUE(socialtest::FriendStatus("77"));
    // Read back from the save and not from the Friend, since a count lowered only in memory would
    // return as 10 at the next consolidation.
    EXPECT_EQ(socialtest::FriendStatus("77")->gamesCashedIn, 3);
}

// Screens and downloads may subscribe from other threads while the main thread raises
// the manager's events: no subscription may be lost or corrupt the list.
template <class EventType, class Raise>
void SubscribeFromThreadsWhileRaised(EventType& event, Raise raise, const char* name) {
    // The events differ in their arguments, so the caller passes in how to raise its event and the
    // handler below accepts any arguments. The name only labels a failure.
    std::atomic<int> calls{0};
    constexpr int kThreads = 4;
    constexpr int kEach = 1000;
    // Each thread fills its own vector, so the threads share just the event, the counter and the
    // start flag.
    std::vector<std::vector<engine::Connection>> held(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                held[t].push_back(event.Subscribe([&calls](auto&&...) { calls.fetch_add(1); }));
        });
    go.store(true);
    for (int i = 0; i < 100; ++i)
        raise();
    for (std::thread& t : threads)
        t.join();
    // How many calls came during the race depends on timing, so they are dropped. With the threads
    // joined, one raise must reach 4 x 1000 = 4000 handlers.
    calls.store(0);
    raise();
    EXPECT_EQ(calls.load(), kThreads * kEach) << name;
    // Unsubscribes every handler. They refer to the local counter, and a static event outlives
    // this function, so none may stay behind.
    held.clear();
    calls.store(0);
    raise();
    EXPECT_EQ(calls.load(), 0) << name;
}

TEST_F(SocialBackendTest, TheManagersEventsTakeSubscriptionsFromAnyThread) {
    SocialManager& m = Manager();
    // Lets the work begun by creating the manager finish first, so that it raises no event during
    // the counting.
    Settle();
    // This event and the picture event are static, while the other two belong to the manager
    // instance. Here the raise goes through the manager's own method instead of Invoke.
    SubscribeFromThreadsWhileRaised(
        SocialManager::friendsChangedHandler(), [&m] { m.FriendsDidChange(); }, "friends changed");
    SubscribeFromThreadsWhileRaised(
        m.friendsConsolidatedHandler, [&m] { m.friendsConsolidatedHandler.Invoke(true); }, "friends consolidated");
    SubscribeFromThreadsWhileRaised(
        m.onRegisterUserCompleted, [&m] { m.onRegisterUserCompleted.Invoke(true); }, "register completed");
    auto profile = std::make_shared<FacebookProfile>();
    SubscribeFromThreadsWhileRaised(
        SocialManager::facebookPictureDownloadedHandler(),
        [&profile] { SocialManager::facebookPictureDownloadedHandler().Invoke(profile); }, "picture downloaded");
}

// Only iOS waits for Game Center: elsewhere the cycle runs whatever its state.
TEST_F(SocialBackendTest, OffIOSTheCycleDoesNotWaitForGameCenter) {
    using GC = SocialManagerIOS::GCState;
    for (const GC state : {GC::Authenticating, GC::LoadingFriends, GC::LoggedIn, GC::LoggedOut}) {
        // Makes Manager() below create a new instance in each pass. The flavour and the Game
        // Center state must be set before that, because the creation already runs the cycle.
        SocialManager::ResetForTests();
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        SocialManagerIOS::instance()->SetGameCenterState(state);
        SocialManager& m = Manager(); // its creation runs the cycle
        EXPECT_TRUE(m.consolidatedFriendsCompleted()) << static_cast<int>(state);
    }
}

// A push token that replaced an earlier one retires the old token, except on iOS.
TEST_F(SocialBackendTest, AReplacedPushTokenIsUnregisteredExceptOnIOS) {
    struct Case {
        const char* name;
        engine::DeviceFlavour flavour;
        std::optional<std::string> oldToken;
        size_t unregistered;
    };
    // A request goes out only when there is an old token, it is not empty and the device is not
    // iOS.
    const Case cases[] = {
        {"Android, replaced", engine::DeviceFlavour::Android, "old-token", 1},
        {"Android, first token", engine::DeviceFlavour::Android, std::nullopt, 0},
        {"Android, empty old token", engine::DeviceFlavour::Android, "", 0},
        {"iOS, replaced", engine::DeviceFlavour::IOS, "old-token", 0},
    };
    for (const Case& c : cases) {
        // The fake keeps its log through all cases, so each one is judged by the increase.
        const size_t before = fake.Count(kUnregister);
        engine::Application::SetFlavour(c.flavour);
        Manager().OnRemoteNotificationsEnabled("new-token", c.oldToken);
        Settle();
        EXPECT_EQ(fake.Count(kUnregister) - before, c.unregistered) << c.name;
        if (c.unregistered) {
            EXPECT_EQ(fake.Exchanges(kUnregister).back().fields.at("devicetoken"), *c.oldToken) << c.name;
        }
    }
    // The flavour is static and the last case leaves it at iOS, so it is put back for the tests
    // that follow.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

TEST_F(SocialBackendTest, AnEmptyFriendListLeavesNoFriends) {
    fake.Reply(kRegister, RegisterReply("42", "0"));
    // The list is empty but its checksum is right, so this is a valid answer: the handlers hear
    // true while friends() stays null. Callers have to read null as no friends.
    fake.Reply(kFriends, FriendsReply(""));
    auto consolidated = std::make_shared<std::vector<bool>>();
    engine::Connection heard =
        Manager().friendsConsolidatedHandler.Subscribe([consolidated](bool ok) { consolidated->push_back(ok); });
    ASSERT_TRUE(LogIn({"77"}));
    Settle();
    EXPECT_EQ(Manager().friends(), nullptr);
    // Several reports are allowed, and the last one decides.
    ASSERT_FALSE(consolidated->empty());
    EXPECT_TRUE(consolidated->back());
}

TEST_F(SocialBackendTest, ACorruptFriendListFails) {
    fake.Reply(kRegister, RegisterReply("42", "0"));
    // The record is well formed and names a logged-in friend, so the wrong checksum is the only
    // reason to refuse it.
    fake.Reply(kFriends, "<result>[friendslist](14;;77;100;0;3)[checksum]0000</result>");
    ASSERT_TRUE(LogIn({"77"}));
    Settle();
    EXPECT_EQ(Manager().friends(), nullptr);
    EXPECT_FALSE(Manager().AreFacebookFriendsConsolidated());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "SocialManager: Consolidated friend data corrupted"));
}

TEST_F(SocialBackendTest, RunsAreReportedAfterFiveOrAfterTheForceIntervalOrAtOnceForAHighScore) {
    Consolidated();
    SocialManager& m = Manager();
    // Sets a known start with no runs waiting and an unset stamp, whatever the login did before.
    socialtest::SetUnreportedGames(0, DateTime());
    m.ReportScore(100, false); // n = 0
    m.ReportScore(110, false); // n = 1: the stamp starts
    Settle();
    EXPECT_EQ(fake.Count(kReport), 0u);
    EXPECT_EQ(socialtest::UnreportedGames(), 2);
    // One second past the default force interval of 1200 s, while the count alone, at 2, would not
    // be enough.
    AdvanceSeconds(1201);
    m.ReportScore(120, false); // n = 2, stamp 1201 s old
    Settle();
    ASSERT_EQ(fake.Count(kReport), 1u);
    const auto report = fake.Exchanges(kReport)[0];
    // The field holds the runs that were waiting before this one: 2 here, 0 for the high score
    // that follows a successful report, and 5 for the sixth run at the end.
    EXPECT_EQ(report.fields.at("games"), "2");
    EXPECT_EQ(report.fields.at("score"), "120");
    EXPECT_EQ(report.fields.at("userid"), "42");
    // A successful report clears the count, this run included.
    EXPECT_EQ(socialtest::UnreportedGames(), 0);

    // The true marks a high score, which is sent at once although no other run is waiting.
    m.ReportScore(5000, true);
    Settle();
    ASSERT_EQ(fake.Count(kReport), 2u);
    EXPECT_EQ(fake.Exchanges(kReport)[1].fields.at("games"), "0");

    // The fifth run finds 4 waiting and sends nothing. The next one finds 5 and sends.
    for (int run = 0; run < 5; ++run)
        m.ReportScore(10, false);
    Settle();
    EXPECT_EQ(fake.Count(kReport), 2u);
    m.ReportScore(10, false);
    Settle();
    ASSERT_EQ(fake.Count(kReport), 3u); // the sixth unreported run
    EXPECT_EQ(fake.Exchanges(kReport)[2].fields.at("games"), "5");
}

TEST_F(SocialBackendTest, AFailedReportKeepsTheRunsCounted) {
    Consolidated();
    socialtest::SetUnreportedGames(0, DateTime());
    // A reply without result tags is an error to the client even though the transfer succeeded.
    fake.Reply(kReport, "no tags");
    Manager().ReportScore(5000, true);
    Settle();
    EXPECT_EQ(fake.Count(kReport), 1u);
    // The run stays counted, so a later report can still include it.
    EXPECT_EQ(socialtest::UnreportedGames(), 1);
}

TEST_F(SocialBackendTest, WithoutABackendUserIdRunsAreNotCounted) {
    SocialManager& m = Manager();
    socialtest::SetUnreportedGames(0, DateTime());
    // Even a high score is not sent without a backend user id, and the run is not kept for later.
    m.ReportScore(5000, true);
    Settle();
    EXPECT_EQ(socialtest::UnreportedGames(), 0);
    EXPECT_EQ(fake.Count(kReport), 0u);
}

TEST_F(SocialBackendTest, TheForceReportIntervalTreatsANegativeSettingAsTheDefault) {
    struct Case {
        std::optional<std::string> setting;
        double seconds;
    };
    // No setting and -5 both give 1200 s, while 60 is taken as it stands.
    for (const Case& c : {Case{std::nullopt, 1200}, Case{std::string("-5"), 1200}, Case{std::string("60"), 60}}) {
        // Erased in each pass, so that the case without a setting really has none.
        settings.values.erase("social_report_min_seconds");
        if (c.setting) settings.values["social_report_min_seconds"] = *c.setting;
        EXPECT_EQ(SocialManager::GetForceReportScoreTimeSpan().TotalSeconds(), c.seconds);
    }
}

TEST_F(SocialBackendTest, FriendScoresAreAskedAtMostOnceIn120Seconds) {
    Consolidated();
    SocialManager& m = Manager();
    auto answers = std::make_shared<std::vector<bool>>();
    auto record = [answers](bool ok) { answers->push_back(ok); };
    // These records carry no network ids, so the numbers follow the user id directly:
    // (15;250;8;41;1) is 250 points, 8 meters, 41 games and rank 1.
    const std::string scores = "(14;300;9;4);(15;250;8;41;1)";
    fake.Reply(kScores,
               "<result>[scores]" + scores + "[checksum]" + SocialBackendClient::GetChecksum(scores) + "</result>");
    m.UpdateFriendScores(record);
    Settle();
    ASSERT_EQ(fake.Count(kScores), 1u);
    EXPECT_EQ(fake.Exchanges(kScores)[0].fields.at("idlist"), "14;15");
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_EQ(m.FindFriend(14)->score, 300);
    EXPECT_EQ(m.FindFriend(15)->rank, 1);

    // After 119 s the request is skipped and its callback is not called, so a caller must not wait
    // for an answer. One second later the 120 s are full, and exactly 120 is enough.
    AdvanceSeconds(119);
    m.UpdateFriendScores(record);
    Settle();
    EXPECT_EQ(fake.Count(kScores), 1u);
    EXPECT_EQ(answers->size(), 1u);
    AdvanceSeconds(1);
    m.UpdateFriendScores(record);
    Settle();
    EXPECT_EQ(fake.Count(kScores), 2u);
    EXPECT_EQ(answers->size(), 2u);
}

TEST_F(SocialBackendTest, AMalformedScoreRecordKeepsTheEarlierUpdatesAndFails) {
    Consolidated();
    SocialManager& m = Manager();
    // The second record is one number short, but the checksum fits the text. The list therefore
    // passes the check and fails only while it is read.
    const std::string scores = "(14;300;9;4);(15;1;2)";
    fake.Reply(kScores,
               "<result>[scores]" + scores + "[checksum]" + SocialBackendClient::GetChecksum(scores) + "</result>");
    auto answers = std::make_shared<std::vector<bool>>();
    m.UpdateFriendScores([answers](bool ok) { answers->push_back(ok); });
    Settle();
    EXPECT_EQ(*answers, std::vector<bool>{false});
    // Records are applied one by one and not taken back: user 14 already has the new 300, user 15
    // keeps the 200 from the consolidation, and the callback hears false.
    EXPECT_EQ(m.FindFriend(14)->score, 300);
    EXPECT_EQ(m.FindFriend(15)->score, 200);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "UpdateFriendScores: Malformed score (15;1;2)"));
}

TEST_F(SocialBackendTest, APokeRestartsTheClockAndNamesThePlayerInTheFriendsNetwork) {
    Consolidated();
    SocialManager& m = Manager();
    std::shared_ptr<Friend> f = m.FindFriend(14);
    m.Poke(*f);
    Settle();
    ASSERT_EQ(fake.Count("/poke.php"), 1u);
    // The friend is named by backend user id, not by the Facebook id 77.
    EXPECT_EQ(fake.Exchanges("/poke.php")[0].fields.at("friend"), "14");
    EXPECT_EQ(fake.Exchanges("/poke.php")[0].fields.at("name"), "Pat Player");
    // Both the object and the saved status get the present time, so the next poke is a whole day
    // away, after a restart too.
    EXPECT_EQ(f->status.lastPokeTime, Tessal::CDateTime::UtcNow());
    EXPECT_EQ(socialtest::FriendStatus("77")->lastPokeTime, Tessal::CDateTime::UtcNow());
    EXPECT_FALSE(f->shouldBePoked(Tessal::CDateTime::UtcNow()));
}

TEST_F(SocialBackendTest, AnAnnouncementListsOnlyFriendsOfTheAskedNetworks) {
    Consolidated();
    SocialManager& m = Manager();
    // All friends here come from Facebook, so this mask selects nobody, and no request is sent
    // rather than one with empty lists.
    m.AnnounceToFriends(Friend::RELATION_GAMECENTER_MASK);
    Settle();
    EXPECT_EQ(fake.Count("/announce.php"), 0u);
    m.AnnounceToFriends(Friend::RELATION_FACEBOOK_MASK);
    Settle();
    ASSERT_EQ(fake.Count("/announce.php"), 1u);
    const auto sent = fake.Exchanges("/announce.php")[0];
    // The two lists run side by side: the first relation belongs to the first user id, and each 1
    // is that friend's Facebook bit.
    EXPECT_EQ(sent.fields.at("useridlist"), "14;15");
    EXPECT_EQ(sent.fields.at("relationlist"), "1;1");
    EXPECT_EQ(sent.fields.at("fbid"), "1000");
    EXPECT_EQ(sent.fields.at("gcid"), "");
}

// An unregistration that cannot start says why and answers false without a request.
TEST_F(SocialBackendTest, AnUnregistrationThatCannotStartLogsWhyAndFails) {
    struct Case {
        bool registered, pushOn;
        const char* error; // none when only the missing token stops it
    };
    // The cases go through the obstacles in turn: not registered, push turned off, and last both
    // in order, so that the device token alone is lacking.
    for (const Case& c :
         {Case{false, true, "SocialManager.UnregisterDevice: Can't unregister before register."},
          Case{true, false, "SocialManager.UnregisterDevice: Already unregistered"}, Case{true, true, nullptr}}) {
        // A new capture for each case, so a message logged by the one before cannot satisfy the
        // checks.
        engine::ScopedLogCapture heard;
        SocialManager& m = Manager();
        m.canUnregisterDevice = c.registered;
        socialtest::SetRemoteNotifications(c.pushOn);
        // Starts without a value, so that an answer of false can be told from no answer at all.
        std::optional<bool> result;
        m.UnregisterDevice([&result](bool ok) { result = ok; });
        Settle();
        EXPECT_EQ(result, false) << c.registered << c.pushOn;
        EXPECT_TRUE(heard->Contains(engine::LogType::Log, "Unregistering for push notification"));
        if (c.error) {
            EXPECT_TRUE(heard->Contains(engine::LogType::Error, c.error)) << c.error;
        }
        EXPECT_EQ(fake.Count("/unregisterdevice.php"), 0u);
        // A start that was refused must not leave this flag set, because no reply would come to
        // clear it.
        EXPECT_FALSE(m.requestInvolvingDevicetokenInProgress);
    }
}

// The refused percentage is written as the player would read it.
TEST_F(SocialBackendTest, AnAchievementPercentageOutsideTheRangeIsLoggedAndNotReported) {
    struct Case {
        float percent;
        const char* written;
    };
    // The values lie just above, below and far above the range. The text drops needless zeros, so
    // 250 is written as 250 and 100.5 keeps its fraction.
    for (const Case& c : {Case{100.5f, "100.5"}, Case{-1.0f, "-1"}, Case{250.0f, "250"}}) {
        engine::ScopedLogCapture heard;
        Manager().ReportAchievement("a", c.percent);
        EXPECT_TRUE(
            heard->Contains(engine::LogType::Error,
                            std::string("SocialManager.ReportAchievement: percentCompleted has invalid value: ") +
                                c.written + " (must be >= 0  and <= 100)"))
            << c.written;
    }
}

} // namespace
