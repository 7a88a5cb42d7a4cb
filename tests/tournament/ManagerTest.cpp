/*
 * Runs the tournament manager against a loopback service, with frames stepped by hand and the time
 * set by each test. A test prepares the fake's data under its mutex, asks the manager to refresh,
 * fetch or submit, and lets Settle run frames until the work is done. It then checks three things:
 * the saved data, the change events and the requests the fake recorded. The saved data is reached
 * through static accessors and outlives a manager, so the fixture resets it around each test, and
 * some tests rebuild the manager to see what it restores.
 */
#include "tournament/manager/Manager.h"

#include "backend/services/TessalWebClient.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "engine/web/WebRequest.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "support/OnlineSettingsTestSupport.h"
#include "support/WebClientTestSupport.h"
#include "tournament/SaveSupport.h"
#include "tournament/TournamentServiceFake.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ZurEra;
using Tessal::Common::Backend::TessalWebClient;

using Settings = settingstest::MapSettings;

// An in-memory social network whose login state follows one field: with id unset the player is
// logged out and has no name, and with an id set the player is logged in as Ann. The manager holds
// a pointer to it, so a test can change the fields between refreshes.
class Social : public ITournamentSocial {
public:
    bool facebookIsLoggedIn() const override { return id.has_value(); }
    std::optional<std::string> facebookId() const override { return id; }
    std::optional<std::string> facebookName() const override {
        return id ? std::optional<std::string>("Ann") : std::nullopt;
    }
    std::optional<std::string> accessToken() const override { return std::string("good"); }
    bool friendsConsolidated() const override { return consolidated; }
    // Returns the list as it stands without sorting, so tests must fill it from the highest score
    // to the lowest.
    std::vector<SocialFriend> FriendsSortedByScore() const override { return friends; }
    std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const override { return friends; }
    std::shared_ptr<engine::Texture2D> localUserImage() const override { return nullptr; }
    std::optional<std::string> id;
    bool consolidated = true;
    std::vector<SocialFriend> friends;
};

// Fixes year and month, so Utc(28, 12, 30) is 2026-12-28 12:30.
DateTime Utc(int day, int hour, int minute = 0) {
    return DateTime(2026, 12, day, hour, minute, 0, DateTimeKind::Utc);
}

// The manager against the loopback service, on a save of its own, at 2026-12-24 12:00.
class ManagerTest : public WebClientTest {
protected:
    // The manager is built last because its constructor already reads the saved data; the clock,
    // the empty save, the settings and the country must be in place by then.
    void SetUp() override {
        WebClientTest::SetUp();
        // Lies inside the fake's tournament, which ends on the 28th at 12:00, so scores are
        // accepted unless a test moves the clock or closes the tournament.
        clock.SetUtcTicks(Utc(24, 12).Ticks());
        ResetTournamentTestSave();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DK",
                                            "da", 1);
        fake = std::make_unique<TournamentServiceFake>(authority);
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        settings.values["zurera_base_url"] = fake->baseUrl();
        OnlineSettingsLookup::Install(&settings);
        {
            // The fake's tables are shared with the side that answers requests, so they are
            // changed under its mutex. The block releases it before the manager sends anything; a
            // lock kept longer would stall the replies.
            std::lock_guard lock(fake->mutex);
            fake->AddTournament("DK", "dk-51").sequenceId = 51;
        }
        Manager::data().country = "DK";
        Manager::Options options;
        options.pictureBaseUrl = fake->server.Url("/pictures/", "localhost");
        manager = std::make_unique<Manager>(&social, options);
        // The subscription belongs to this manager's event. A test that builds another manager
        // gets no further entries in events unless it subscribes again.
        changes = manager->tournamentChanged().Subscribe(
            [this](const TournamentChangedEventArgs& args) { events.push_back(args); });
    }
    void TearDown() override {
        // Takes things down in reverse of their use: the subscription goes before the manager that
        // raises the event, the manager before the settings and service it talks to, and idle
        // connections are closed while the fake's server still exists.
        changes = {};
        manager.reset();
        engine::WebRequests::CloseIdleConnections();
        OnlineSettingsLookup::Remove(&settings);
        fake.reset();
        engine::WebRequest::SetTrustedRootCertificates("");
        ClearTournamentTestSave();
        WebClientTest::TearDown();
    }
    // Runs frames until the condition holds. The condition is tested first, so one that is already
    // true costs no frame. The limit is measured in real time, not on the test clock, and running
    // out gives false for the caller to check.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0);
            // Gives the service's threads a chance to run, since the frames alone do not produce a
            // reply.
            std::this_thread::yield();
        }
        return true;
    }
    // Until the manager holds no lock and nothing is queued, and a few frames for
    // the routines it started without waiting.
    void Settle() {
        // One wait is not enough: a queued refresh or a started routine may take the lock during
        // the five extra frames, and the next round then waits for that too. Three rounds cover
        // such a chain.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(StepUntil([&] { return !manager->isRefreshing(); }));
            for (int f = 0; f < 5; ++f)
                Frame(0);
        }
    }
    // Counts all requests to the path since the fake was made or its list was cleared, so tests
    // that repeat a step compare with an earlier count. The path is given without the "/api/v3"
    // prefix that the recorded exchanges carry.
    size_t Count(const std::string& path) { return fake->Exchanges(path).size(); }
    // Needs a saved tournament, as the pointer is not checked. Fetching a new id puts another
    // object in its place, so call this again after a fetch and do not keep the reference.
    TournamentData& current() { return *Manager::data().currentTournament; }
    void Refresh() {
        manager->RefreshTournament();
        Settle();
    }
    // Stamps the score with the test clock's current time, then waits for the submission and
    // whatever follows it.
    void Submit(int32_t score) {
        manager->SubmitScore(score, Tessal::CDateTime::UtcNow());
        Settle();
    }

    // Declared before the fake that is built from it, so it is destroyed later.
    testcerts::Authority authority;
    std::unique_ptr<TournamentServiceFake> fake;
    Settings settings;
    // The manager keeps a raw pointer to this, so it must be declared before the manager and
    // outlive it.
    Social social;
    std::unique_ptr<Manager> manager;
    // Copies of the event arguments in order of arrival; tests clear it to count from a chosen
    // point.
    std::vector<TournamentChangedEventArgs> events;
    engine::Connection changes;
};

TEST_F(ManagerTest, FirstRefreshFetchesTheCountrysTournament) {
    Refresh();
    ASSERT_TRUE(manager->hasFetchedTournament());
    EXPECT_EQ(current().id, "dk-51");
    EXPECT_EQ(current().country, "DK");
    EXPECT_EQ(current().sequenceId, 51);
    EXPECT_EQ(current().endTime, Utc(28, 12));
    ASSERT_NE(manager->tournament(), nullptr);
    EXPECT_EQ(manager->tournament()->rankCount(), 3);
    EXPECT_TRUE(manager->canSubmitScore());
    // The fetch and the standings request that follows it together raise a single event, with both
    // flags set.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].tournamentDidChange);
    EXPECT_TRUE(events[0].tournamentWasUpdated);
    EXPECT_EQ(fake->Exchanges("/tournaments/getlatesttournamentidbycountry")[0].target,
              "/api/v3/tournaments/getlatesttournamentidbycountry?Country=DK");
}

TEST_F(ManagerTest, ARefreshAskedForWhileBusyIsQueuedOnce) {
    manager->RefreshTournament();
    // One frame lets the refresh start and take the lock. The assertion after it guards the test's
    // premise: without the lock held, the next calls would not exercise the queue.
    Frame(0);
    ASSERT_TRUE(manager->isRefreshing());
    manager->RefreshTournament();
    manager->RefreshTournament();
    manager->RefreshTournament();
    manager->FetchNextTournament(); // ignored while the lock is held
    Settle();
    // The three requests made while busy collapse into one, so there is one event for the running
    // refresh and one for the queued one. The latest id is asked for once, because the queued
    // refresh already has a tournament and the extra fetch was ignored.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Count("/tournaments/getlatesttournamentidbycountry"), 1u);
}

TEST_F(ManagerTest, SameIdKeepsTheTournamentAndANewIdStartsAnother) {
    Refresh();
    Submit(700);
    ASSERT_EQ(current().submittedScore, 700);
    // A list that is present but empty: it must survive a fetch that returns the same id, and be
    // gone once the tournament becomes the previous one.
    current().participants = std::vector<std::string>{};
    events.clear();

    manager->FetchNextTournament();
    Settle();
    EXPECT_EQ(current().submittedScore, 700);
    EXPECT_TRUE(current().participants.has_value());
    ASSERT_EQ(events.size(), 1u);
    // An event is still raised for the same id, but its change flag is false.
    EXPECT_FALSE(events[0].tournamentDidChange);

    {
        std::lock_guard lock(fake->mutex);
        fake->AddTournament("DK", "dk-52").sequenceId = 52;
    }
    manager->FetchNextTournament();
    Settle();
    EXPECT_EQ(current().id, "dk-52");
    // The 700 stays with dk-51, which moves to the previous slot; the new tournament starts from
    // zero.
    EXPECT_EQ(current().submittedScore, 0);
    ASSERT_TRUE(Manager::data().previousTournament);
    EXPECT_EQ(Manager::data().previousTournament->id, "dk-51");
    EXPECT_FALSE(Manager::data().previousTournament->participants.has_value());
    EXPECT_TRUE(events.back().tournamentDidChange);

    // A tournament without a score does not replace the previous one.
    {
        std::lock_guard lock(fake->mutex);
        fake->AddTournament("DK", "dk-53").sequenceId = 53;
    }
    manager->FetchNextTournament();
    Settle();
    EXPECT_EQ(current().id, "dk-53");
    EXPECT_EQ(Manager::data().previousTournament->id, "dk-51");
}

TEST_F(ManagerTest, SubmissionsOnlyRaiseTheBest) {
    Refresh();
    Submit(1000);
    ASSERT_EQ(current().submittedScore, 1000);
    EXPECT_TRUE(Manager::data().localPlayerPrivateKey.has_value());
    const size_t created = Count("/players/createplayer");
    EXPECT_EQ(created, 1u);

    events.clear();
    // 900 is below the accepted 1000, so it causes neither a request nor an event.
    Submit(900);
    EXPECT_EQ(Count("/scores/submitscore"), 1u);
    EXPECT_TRUE(events.empty());

    Submit(1100);
    EXPECT_EQ(Count("/scores/submitscore"), 2u);
    EXPECT_EQ(current().submittedScore, 1100);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(fake->ScoreOf(*Manager::data().localPlayerPublicKey), 1100);

    // 1300 fails to go out and waits; a later 1250 sends the waiting 1300 and raises nothing.
    {
        std::lock_guard lock(fake->mutex);
        // Scripts a single 503 reply; after it the service answers normally, which lets the next
        // submission succeed.
        fake->scripted["/scores/submitscore"] = {503, "", 1};
    }
    Submit(1300);
    EXPECT_EQ(current().unsubmittedScore, 1300);
    EXPECT_EQ(current().submittedScore, 1100);
    // The score shown is the larger of the unsent and the accepted one, here 1300 over 1100.
    EXPECT_EQ(manager->score(), 1300);
    events.clear();
    Submit(1250);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(current().submittedScore, 1300);
    EXPECT_EQ(current().unsubmittedScore, 0);
    EXPECT_EQ(manager->score(), 1300);
    EXPECT_NE(fake->Exchanges("/scores/submitscore").back().body.find("\"Score\": 1300"), std::string::npos);
    // The player made for the first submission is reused by all later ones, including the one that
    // follows the failure.
    EXPECT_EQ(Count("/players/createplayer"), created);
}

TEST_F(ManagerTest, AnInvalidKeyIsDroppedAndRetriedOnce) {
    Refresh();
    Manager::data().localPlayerPrivateKey = "forgotten";
    Manager::data().localPlayerPublicKey = "pub-forgotten";
    // The service does not know the key, so the first attempt is refused, the keys are dropped, a
    // new player is created and the score is sent again. That makes two submissions and one
    // creation.
    Submit(500);
    EXPECT_EQ(Count("/scores/submitscore"), 2u);
    EXPECT_EQ(Count("/players/createplayer"), 1u);
    EXPECT_EQ(current().submittedScore, 500);
    ASSERT_TRUE(Manager::data().localPlayerPrivateKey);
    EXPECT_NE(*Manager::data().localPlayerPrivateKey, "forgotten");

    // Refused again in the retry: keys cleared, no third attempt.
    const std::string body = R"({"Message":"Invalid PrivateKey"})";
    {
        std::lock_guard lock(fake->mutex);
        // Refuses both the first attempt and its retry. With the two submissions from before, the
        // total must stop at four.
        fake->scripted["/scores/submitscore"] = {400, body, 2};
    }
    Submit(600);
    EXPECT_EQ(Count("/scores/submitscore"), 4u);
    EXPECT_FALSE(Manager::data().localPlayerPrivateKey);
    // The refused score is kept as unsent, so it is not lost along with the keys.
    EXPECT_EQ(current().unsubmittedScore, 600);
}

TEST_F(ManagerTest, ATournamentThatTakesNoScoresIsClosed) {
    Refresh();
    {
        std::lock_guard lock(fake->mutex);
        fake->tournaments["DK"].closed = true;
    }
    // The manager learns that the tournament is closed from the answer to this submission. The
    // score stays unsent, and the saved flag then blocks further submissions.
    Submit(500);
    EXPECT_TRUE(current().closed);
    EXPECT_FALSE(manager->canSubmitScore());
    EXPECT_EQ(current().unsubmittedScore, 500);
}

TEST_F(ManagerTest, AScoreWithoutATournamentIsCarriedOverUnlessMadeAfterItsEnd) {
    struct Case {
        DateTime madeAt;
        int32_t sent; // 0: not given to this tournament
        int32_t kept; // what stays as the no-tournament score
    };
    // The tournament runs from the 21st to the 28th at 12:00. A score from the 24th is sent to it,
    // and one from half an hour after the end is kept for a later tournament. One from the 20th,
    // before the start, is neither sent nor kept.
    for (const Case& c : {Case{Utc(24, 11), 1200, 0}, Case{Utc(28, 12, 30), 0, 1200}, Case{Utc(20, 0), 0, 0}}) {
        SCOPED_TRACE(c.madeAt.Ticks());
        Manager::ClearSavedData();
        Manager::data().country = "DK";
        // The new manager is constructed before the old one is destroyed, and it starts from the
        // save that was just cleared, so no case sees the tournament of the case before it.
        manager = std::make_unique<Manager>(&social);
        {
            std::lock_guard lock(fake->mutex);
            // The fake lives through all cases, so its record is emptied to let each case count
            // submissions from zero.
            fake->exchanges.clear();
        }
        Submit(1200);
        EXPECT_EQ(Manager::data().unsubmittedScoreNoTournament, 1200);
        // Submit stamped the score with the current clock, so the time of the case is written over
        // it before a tournament is fetched.
        Manager::data().unsubmittedScoreNoTournamentTime = c.madeAt;
        EXPECT_TRUE(fake->Exchanges("/scores/submitscore").empty());
        Refresh();
        Settle();
        EXPECT_EQ(Manager::data().unsubmittedScoreNoTournament, c.kept);
        EXPECT_EQ(current().submittedScore, c.sent);
        EXPECT_EQ(Count("/scores/submitscore"), c.sent ? 1u : 0u);
    }
}

TEST_F(ManagerTest, StandingsAreThrottledAndFallBackToAFetchWhenUnknown) {
    Refresh();
    EXPECT_EQ(Count("/tournaments/gettournamentbyid"), 1u);
    // With the clock unchanged, the second refresh sends no standings request. 301 seconds later
    // one goes out again.
    Refresh();
    EXPECT_EQ(Count("/tournaments/gettournamentbyid"), 1u);
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(301)).Ticks());
    Refresh();
    EXPECT_EQ(Count("/tournaments/gettournamentbyid"), 2u);

    // The service forgot the tournament: the refresh fetches the latest one.
    {
        std::lock_guard lock(fake->mutex);
        // Renaming the fake's only DK tournament makes dk-51 unknown to the service, while the
        // latest id for the country becomes dk-52.
        fake->tournaments["DK"].id = "dk-52";
        fake->tournamentCountry["dk-52"] = "DK";
    }
    // 700 seconds is 399 after the last standings request, so the throttle has passed and the
    // refresh really asks for dk-51.
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(700)).Ticks());
    Refresh();
    EXPECT_EQ(current().id, "dk-52");
    EXPECT_EQ(manager->tournament()->id(), "dk-52");
}

TEST_F(ManagerTest, StandingsArrivingAfterTheSaveWasReplacedGoToTheNewSave) {
    Refresh();
    const size_t sent = fake->Exchanges().size();
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(301)).Ticks());
    // The same player's save restored from elsewhere while the standings are on the way.
    auto restored = std::make_shared<ManagerData>(Manager::data());
    // The restored save gets a tournament object of its own with only an id and a country. The
    // sequence id and end time checked below can then come only from the reply.
    restored->currentTournament = std::make_shared<TournamentData>();
    restored->currentTournament->id = "dk-51";
    restored->currentTournament->country = "DK";
    {
        // Holding the mutex keeps the service from answering while the save is swapped. The
        // arrival counter must rise without this mutex, or the wait below would run into its
        // limit.
        std::unique_lock hold(fake->mutex);
        // Moves the end from 12:00 to 18:00, so a reply written to the right save can be told from
        // the values fetched earlier.
        fake->tournaments["DK"].end = "2026-12-28T18:00:00";
        const int before = fake->arrived;
        manager->RefreshTournament();
        ASSERT_TRUE(StepUntil([&] { return fake->arrived > before; }));
        ReplaceTournamentManagerData(restored);
    }
    Settle();
    const auto exchanges = fake->Exchanges();
    ASSERT_GT(exchanges.size(), sent);
    // The first request after the count taken above is the standings one, which shows that the
    // reply belongs to a request sent before the swap.
    EXPECT_EQ(exchanges[sent].path, "/api/v3/tournaments/gettournamentbyid");
    // Compares the pointers: the reply must fill in the restored object, not put another in its
    // place.
    ASSERT_EQ(Manager::data().currentTournament, restored->currentTournament);
    EXPECT_EQ(current().endTime, Utc(28, 18));
    EXPECT_EQ(current().sequenceId, 51);
    ASSERT_NE(manager->tournament(), nullptr);
    EXPECT_EQ(manager->tournament()->endTimeUTC(), Utc(28, 18));
}

TEST_F(ManagerTest, ALatestTournamentTheServiceDoesNotKnowEndsTheCycle) {
    {
        std::lock_guard lock(fake->mutex);
        // 1000 refusals are far more than the test uses, so only the manager's own limit can end
        // the exchange.
        fake->scripted["/tournaments/gettournamentbyid"] = {404, "", 1000};
    }
    Refresh();
    EXPECT_FALSE(manager->isRefreshing());
    // The fetch is followed by a refused standings request, which leads to one more fetch and one
    // more refusal, and there it stops. Without that limit the two requests would call each other
    // on and on.
    EXPECT_EQ(Count("/tournaments/gettournamentbyid"), 2u);
    EXPECT_EQ(Count("/tournaments/getlatesttournamentidbycountry"), 2u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ManagerTest, ScoreAndNextFetchTimeFollowTheSavedTournament) {
    struct Case {
        const char* name;
        bool hasTournament;
        int32_t unsubmitted, submitted;
        std::optional<DateTime> nextStart; // of the tournament; none: unknown
        std::optional<DateTime> nextFetch; // after a country change
        int32_t score;
        DateTime fetchAt;
    };
    const DateTime smallest = DateTime::MinValue();
    const DateTime largest = DateTime::MaxValue();
    // The getters work from the saved fields alone, so the cases need no request. A next fetch
    // time set by a country change wins over the tournament's next start, unless it is the
    // smallest time. Without a tournament the smallest time is returned, so a fetch is due at
    // once; with an unknown next start it is the largest.
    for (const Case& c : {
             Case{"no tournament", false, 0, 0, std::nullopt, std::nullopt, 0, smallest},
             Case{"no tournament, country changed", false, 0, 0, std::nullopt, Utc(26, 9), 0, Utc(26, 9)},
             Case{"next start unknown", true, 0, 0, std::nullopt, std::nullopt, 0, largest},
             Case{"accepted only", true, 0, 1000, Utc(28, 13), std::nullopt, 1000, Utc(28, 13)},
             Case{"unsent above accepted", true, 1300, 1100, Utc(28, 13), Utc(26, 9), 1300, Utc(26, 9)},
             Case{"the smallest next fetch counts as none", true, 1, 0, Utc(28, 13), smallest, 1, Utc(28, 13)},
         }) {
        SCOPED_TRACE(c.name);
        ManagerData& saved = Manager::data();
        saved.currentTournament.reset();
        if (c.hasTournament) {
            saved.currentTournament = std::make_shared<TournamentData>();
            saved.currentTournament->id = "dk-51";
            saved.currentTournament->unsubmittedScore = c.unsubmitted;
            saved.currentTournament->submittedScore = c.submitted;
            // Left at its initial value when the case gives none, which is how an unknown next
            // start is represented.
            if (c.nextStart) saved.currentTournament->nextStartTime = *c.nextStart;
        }
        saved.nextTournamentTime = c.nextFetch;
        EXPECT_EQ(manager->score(), c.score);
        EXPECT_EQ(manager->nextTournamentFetchTime(), c.fetchAt);
    }
}

TEST_F(ManagerTest, ACountryChangeWaitsForTheOldTournamentsEnd) {
    Refresh();
    Submit(800);
    {
        std::lock_guard lock(fake->mutex);
        fake->AddTournament("SE", "se-51").end = "2027-01-04T12:00:00";
        // The service says when the change of country takes effect, and this becomes the next
        // fetch time.
        fake->changeDate = "2026-12-28T12:00:00";
    }
    manager->SetCountry("SE");
    Refresh();
    EXPECT_EQ(manager->nextTournamentFetchTime(), Utc(28, 12));
    const auto changes = fake->Exchanges("/players/getcountrychangedate");
    ASSERT_EQ(changes.size(), 1u);
    // A plus sign in the private key must travel as %2B, because a bare plus in a query is
    // commonly read as a space.
    EXPECT_NE(changes[0].target.find("PrivateKey=priv%2B"), std::string::npos);
    EXPECT_NE(changes[0].target.find("&ToCountry=SE"), std::string::npos);

    // Asks directly instead of waiting for the fetch time, so the SE tournament is loaded while
    // the DK week is still running.
    manager->FetchNextTournament();
    Settle();
    EXPECT_EQ(current().id, "se-51");
    EXPECT_FALSE(manager->canSubmitScore()); // the DK score's week is still running
    // One second after the DK tournament's end the block is lifted, with no further request in
    // between.
    clock.SetUtcTicks((Utc(28, 12) + TimeSpan::FromSeconds(1)).Ticks());
    EXPECT_TRUE(manager->canSubmitScore());
}

TEST_F(ManagerTest, TwentyFiveDueFriendsAreLookedUpTwentyThenFive) {
    social.id = "1";
    {
        std::lock_guard lock(fake->mutex);
        for (int i = 0; i < 25; ++i) {
            // The ids start at 2 to the power 53 plus 1, the first whole number a double cannot
            // hold, so any conversion through floating point would change them. Scores fall from
            // 1000 to 976, which keeps the list in sorted order.
            social.friends.push_back(
                {std::to_string(9007199254740993ull + static_cast<uint64_t>(i)), "F" + std::to_string(i), 1000 - i});
            fake->AddPlayer(9007199254740993ull + static_cast<uint64_t>(i));
        }
    }
    Refresh();
    auto lookups = fake->Exchanges("/facebook/getplayersbyfacebookids");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_NE(lookups[0].body.find("9007199254740993,"), std::string::npos);
    // The batch runs from ...740993 to ...741012, that is 993 plus 19. The line break in place of
    // a comma shows that this id is the last in the list.
    EXPECT_NE(lookups[0].body.find("9007199254741012\n"), std::string::npos); // the 20th
    EXPECT_EQ(lookups[0].body.find("9007199254741013"), std::string::npos);
    // Past the lookup interval, so the next batch may go out. The first twenty already have keys
    // that are not due, which leaves the other five.
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(1801)).Ticks());
    Refresh();
    lookups = fake->Exchanges("/facebook/getplayersbyfacebookids");
    ASSERT_EQ(lookups.size(), 2u);
    // Four commas separate five ids.
    EXPECT_EQ(std::count(lookups[1].body.begin(), lookups[1].body.end(), ','), 4);
    EXPECT_NE(lookups[1].body.find("9007199254741017"), std::string::npos);
    size_t friends = 0;
    for (const auto& [key, player] : manager->players())
        friends += player->isFriend() ? 1 : 0;
    EXPECT_EQ(friends, 25u);
}

TEST_F(ManagerTest, AFriendsListThatNeverCompletesDoesNotHoldTheLock) {
    social.id = "1";
    social.consolidated = false;
    manager->RefreshTournament(); // fetches first, then waits in the refresh body
    EXPECT_TRUE(StepUntil([&] { return manager->hasFetchedTournament(); }));
    for (int i = 0; i < 5; ++i)
        Frame(0);
    // The tournament is there, but the refresh still holds the lock while it waits for the friends
    // list.
    EXPECT_TRUE(manager->isRefreshing());
    // Longer frames let the wait run out. The loop allows twelve of them, so a wait without a
    // limit would leave the lock held and fail in Settle.
    for (int i = 0; i < 12 && manager->isRefreshing(); ++i)
        Frame(1.0);
    Settle();
    EXPECT_FALSE(manager->isRefreshing());
    // Giving up on the friends does not cancel the refresh: the standings are still asked for, and
    // only the friends lookup is left out.
    EXPECT_EQ(Count("/tournaments/gettournamentbyid"), 1u);
    EXPECT_EQ(Count("/facebook/getplayersbyfacebookids"), 0u);
}

TEST_F(ManagerTest, MatchedChallengersAreToppedUpByTheStamp) {
    Refresh();
    struct Case {
        std::optional<TimeSpan> age; // none: a stamp in the future
        int amount;                  // 0: no request
    };
    // Seven challengers plus the three asked for make ten. A stamp two hours old is due and one of
    // thirty minutes is not, while a stamp in the future counts as due, so a clock that was set
    // back cannot block the request.
    for (const Case& c : {Case{TimeSpan::FromHours(2), 3}, Case{TimeSpan::FromMinutes(30), 0}, Case{std::nullopt, 3}}) {
        std::vector<std::string> seven;
        for (int i = 0; i < 7; ++i)
            seven.push_back("c" + std::to_string(i));
        current().participants = seven;
        const DateTime now = Tessal::CDateTime::UtcNow();
        current().participantsTimeStamp = c.age ? now - *c.age : now + TimeSpan::FromHours(1);
        const size_t before = Count("/tournaments/findmatchedplayers");
        // The id is unchanged, so the fetch keeps the seven challengers set above and goes on to
        // check whether more are needed.
        manager->FetchNextTournament();
        Settle();
        const auto asked = fake->Exchanges("/tournaments/findmatchedplayers");
        if (c.amount == 0) {
            EXPECT_EQ(asked.size(), before);
        } else {
            ASSERT_EQ(asked.size(), before + 1);
            EXPECT_NE(asked.back().target.find("&Amount=3"), std::string::npos) << asked.back().target;
            EXPECT_NE(asked.back().target.find("?TournamentId=dk-51&Score=0&Multiplier="), std::string::npos);
        }
    }
}

// Score-matched challengers: once per tournament, between half way and five sevenths of
// its span (21st 00:00 to 28th 12:00 here), and only when the player places fourth or
// better among the known players.
TEST_F(ManagerTest, ScoreMatchedChallengersAreAskedOnceLateInTheWeekByAPlayerNearTheTop) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}, {"502", "Cy", 800}, {"503", "Di", 700}, {"504", "Ed", 600}};
    {
        std::lock_guard lock(fake->mutex);
        for (uint64_t id : {501ull, 502ull, 503ull, 504ull})
            fake->AddPlayer(id);
        // The keys follow the order in which the players were added, so pub-1 is friend 501 and
        // each row carries that friend's score.
        fake->tournaments["DK"].scores = {{"pub-1", 900}, {"pub-2", 800}, {"pub-3", 700}, {"pub-4", 600}};
    }
    Refresh();
    struct Case {
        const char* name;
        DateTime now;
        int ownScore; // submitted before the case; scores only rise
        const char* amount;
        bool asks;
    };
    // The span is 180 hours, so the window runs from hour 90 to about hour 128.6. The 25th at
    // 12:00 is hour 108, the 24th at 13:00 is hour 85 and the 26th at 10:00 is hour 130. A score
    // of 550 is below all four friends, and 750 is below two. The order matters: the last case is
    // also inside the window and relies on the request made by the one before it.
    const Case cases[] = {
        {"fifth among the known players", Utc(25, 12), 550, "3", false},
        {"third, before half way (0.48)", Utc(24, 12) + TimeSpan::FromHours(1), 750, "3", false},
        {"third, past five sevenths (0.72)", Utc(26, 10), 750, "3", false},
        {"third at 0.6, none configured", Utc(25, 12), 750, "0", false},
        {"third at 0.6", Utc(25, 12), 750, "3", true},
        {"asked already this tournament", Utc(25, 13), 750, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.SetUtcTicks(c.now.Ticks());
        settings.values["zurera_challengers_amount"] = c.amount;
        // Submits only when the case needs a higher score, so 750 goes out once and serves the
        // remaining cases.
        if (manager->score() < c.ownScore) {
            Submit(c.ownScore);
        }
        const size_t before = Count("/tournaments/findmatchedplayersbycurrentscore");
        manager->FetchNextTournament();
        Settle();
        const auto asked = fake->Exchanges("/tournaments/findmatchedplayersbycurrentscore");
        if (!c.asks) {
            EXPECT_EQ(asked.size(), before);
            continue;
        }
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_NE(asked.back().target.find("?TournamentId=dk-51&Score=750&Multiplier="), std::string::npos)
            << asked.back().target;
        EXPECT_NE(asked.back().target.find("&Amount=3"), std::string::npos) << asked.back().target;
        EXPECT_TRUE(current().scoreMatchedParticipants.has_value());
    }
}

// Rebuilt from the save, the registry takes the challengers whose saved id has a name;
// an unusable one goes with its id, and both stamps go so challengers are asked again.
TEST_F(ManagerTest, ARebuiltRegistryDropsUnusableChallengersAndAsksForChallengersAgain) {
    Refresh();
    // Ten minutes is recent enough that no challengers would be asked for, so clearing the stamps
    // is what makes them due again.
    const DateTime stamp = Tessal::CDateTime::UtcNow() - TimeSpan::FromMinutes(10);
    current().participants = std::vector<std::string>{"k-ok", "k-nameless", "k-unknown"};
    current().scoreMatchedParticipants = std::vector<std::string>{"k-sm"};
    current().participantsTimeStamp = stamp;
    current().scoreMatchedParticipantsTimeStamp = stamp;
    PlayerIdsData& ids = Manager::playerIds();
    // The entries expire two days after the stamp, so none is dropped for its age; only the empty
    // name sets 602 apart. k-unknown has no entry at all.
    ids.players.insert_or_assign("601", PlayerIdsData::PlayerIdData{"k-ok", "Ok", stamp + TimeSpan::FromDays(2)});
    ids.players.insert_or_assign("602", PlayerIdsData::PlayerIdData{"k-nameless", "", stamp + TimeSpan::FromDays(2)});
    ids.players.insert_or_assign("603", PlayerIdsData::PlayerIdData{"k-sm", "Sm", stamp + TimeSpan::FromDays(2)});
    // Everything checked below is the work of the constructor, as no refresh or frame runs after
    // it.
    manager = std::make_unique<Manager>(&social, Manager::Options());

    EXPECT_EQ(current().participants, (std::vector<std::string>{"k-ok"}));
    EXPECT_EQ(current().scoreMatchedParticipants, (std::vector<std::string>{"k-sm"}));
    EXPECT_FALSE(current().participantsTimeStamp.has_value());
    EXPECT_FALSE(current().scoreMatchedParticipantsTimeStamp.has_value());
    EXPECT_FALSE(ids.players.contains("602")) << "the nameless challenger's id goes with it";
    EXPECT_TRUE(ids.players.contains("601"));
    ASSERT_EQ(manager->players().size(), 2u);
    for (const auto& [key, name, id] : {std::tuple{"k-ok", "Ok", "601"}, std::tuple{"k-sm", "Sm", "603"}}) {
        SCOPED_TRACE(key);
        IPlayer* player = manager->GetPlayerByPublicKey(key);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->isFriend());
        ASSERT_NE(player->facebookProfile(), nullptr);
        EXPECT_EQ(player->facebookProfile()->id, id);
        EXPECT_EQ(player->facebookProfile()->name, name);
        // The save holds one name per player, so it serves as both the short and the full name.
        EXPECT_EQ(player->facebookProfile()->fullName, name);
    }
}

// A friend whose saved entry lost its expiry is logged at each lookup and never asked for.
TEST_F(ManagerTest, AFriendWithoutAnExpiryIsLoggedAndNeverLookedUp) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}, {"502", "Cy", 800}};
    // The entry has a name but neither a key nor an expiry, so there is no date by which a lookup
    // could become due.
    Manager::playerIds().players.insert_or_assign("502", PlayerIdsData::PlayerIdData{std::nullopt, "Cy", std::nullopt});
    engine::ScopedLogCapture log;
    Refresh();
    const auto lookups = fake->Exchanges("/facebook/getplayersbyfacebookids");
    ASSERT_EQ(lookups.size(), 1u);
    // The friend with the incomplete entry does not hold back the others: 501 is looked up as
    // usual.
    EXPECT_NE(lookups[0].body.find("501"), std::string::npos);
    EXPECT_EQ(lookups[0].body.find("502"), std::string::npos);
    EXPECT_TRUE(
        log->Contains("[Friends] Friend in _playerIdData already, but without an expiry! friend.fbProfile.id: 502"));
}

// A friend the service does not know keeps no key: the same refresh's purge drops the
// entry, and the friend is asked for again once the lookup interval has passed. The
// player's own key never stays among the challengers.
TEST_F(ManagerTest, AnUnknownFriendIsPurgedAndAskedAgainAndTheOwnKeyLeavesTheChallengers) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}, {"502", "Cy", 800}};
    {
        std::lock_guard lock(fake->mutex);
        // Only 501 is known to the service, so the lookup returns no key for 502.
        fake->AddPlayer(501);
    }
    Refresh();
    ASSERT_EQ(Count("/facebook/getplayersbyfacebookids"), 1u);
    EXPECT_TRUE(Manager::playerIds().players.contains("501"));
    EXPECT_FALSE(Manager::playerIds().players.contains("502")) << "a keyless entry lasts until the purge";

    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(1801)).Ticks());
    Refresh();
    const auto lookups = fake->Exchanges("/facebook/getplayersbyfacebookids");
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_NE(lookups[1].body.find("502"), std::string::npos);
    EXPECT_EQ(lookups[1].body.find("501"), std::string::npos) << "the known friend's key is not due";

    // The service matched the player against themself.
    const std::string own = "k-me";
    Manager::data().localPlayerPublicKey = own;
    {
        std::lock_guard lock(fake->mutex);
        fake->matchedPlayers = {R"({"FacebookId":"777","PublicKey":")" + own + R"(","PlayerName":"Me"})",
                                R"({"FacebookId":"778","PublicKey":"k-other","PlayerName":"Other"})"};
    }
    // Without a stamp the challengers count as due, so the next fetch asks for them at once.
    current().participantsTimeStamp.reset();
    manager->FetchNextTournament();
    Settle();
    ASSERT_TRUE(current().participants.has_value());
    // The player's own key is filtered from the saved list, and no registry entry is made for it
    // either; the other challenger in the same reply is kept.
    EXPECT_EQ(*current().participants, (std::vector<std::string>{"k-other"}));
    EXPECT_EQ(manager->GetPlayerByPublicKey(own), nullptr);
    EXPECT_NE(manager->GetPlayerByPublicKey("k-other"), nullptr);
}

TEST_F(ManagerTest, PreviousMedalsAreAskedOncePerKeyAndFriendsGetTheirRank) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}, {"502", "Cy", 800}, {"503", "Di", 700}};
    {
        std::lock_guard lock(fake->mutex);
        for (uint64_t id : {501ull, 502ull, 503ull})
            fake->AddPlayer(id);
        // Friends' keys are pub-1..pub-3 in the order added.
        fake->previousResults["pub-1"] = R"({"PublicKey":"pub-1","Country":"SE","DivisionIndex":2})";
        fake->previousResults["pub-2"] = R"({"PublicKey":"pub-2","Country":"SE","DivisionIndex":-1})";
        fake->tournaments["DK"].scores = {{"pub-1", 600}, {"pub-2", 120}};
        // A calculation date in the reply is what gives the tournament a result, and medals are
        // then taken from the current scores.
        fake->tournaments["DK"].calculated = "2026-12-28T12:00:00";
    }
    Refresh();
    const auto asked = fake->Exchanges("/tournaments/getprevioustournamentresultsforplayers");
    ASSERT_EQ(asked.size(), 1u);
    // pub-3 has no result on the service but is still asked for, in the same single request as the
    // others.
    EXPECT_EQ(asked[0].body, "{\n  \"PublicKeys\": [\n    \"pub-1\",\n    \"pub-2\",\n    \"pub-3\"\n  ]\n}");
    // The result is known: a friend's medal is the rank of the score, one object per rank.
    ASSERT_TRUE(manager->tournament()->hasResult());
    const IRank* bo = manager->GetPlayerRank("501");
    ASSERT_NE(bo, nullptr);
    // The scores 600 and 120 give ranks 0 and 1 in the DK tournament. The earlier result for
    // pub-1, index 2 in SE, is not used once the current result is known.
    EXPECT_EQ(bo->GetRank(), 0);
    EXPECT_EQ(bo->GetCountry(), "DK");
    // Compares addresses: a second call must return the same rank object and not a new one.
    EXPECT_EQ(manager->GetPlayerRank("501"), bo);
    EXPECT_EQ(manager->GetPlayerRank("502")->GetRank(), 1);
    EXPECT_EQ(manager->GetPlayerRank("404"), nullptr);

    // 400 seconds is past the standings throttle, so this refresh does its full work and still has
    // no medals to ask for.
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(400)).Ticks());
    Refresh();
    EXPECT_EQ(fake->Exchanges("/tournaments/getprevioustournamentresultsforplayers").size(), 1u)
        << "every key was answered, a -1 and a missing one as none";
}

// The standings row of the friend who plays the tournament.
const IPlayer* FriendRow(const Manager& manager, const std::string& key) {
    // Null means either that no tournament is loaded or that no row has the key, so callers check
    // the result before using it.
    if (!manager.tournament()) return nullptr;
    for (IPlayer* player : manager.tournament()->GetPlayers())
        if (player->publicKey() == key) return player;
    return nullptr;
}

// Standings rows keep their players until the views rebuild them, which may be long
// after the registry moved on (a hidden screen rebinds its rows when shown again).
TEST_F(ManagerTest, ARowKeptFromAnEarlierRegistryStillReadsItsPlayer) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}};
    {
        std::lock_guard lock(fake->mutex);
        fake->AddPlayer(501);
        fake->tournaments["DK"].scores = {{"pub-1", 600}};
    }
    Refresh();
    // A plain pointer held across a change of registry, as a view would hold it. The manager must
    // keep the player object alive for the reads below to be valid.
    const IPlayer* row = FriendRow(*manager, "pub-1");
    ASSERT_NE(row, nullptr);

    // A new week without that friend: the registry is made afresh, without pub-1.
    social.friends.clear();
    {
        std::lock_guard lock(fake->mutex);
        fake->AddTournament("DK", "dk-52").sequenceId = 52;
    }
    manager->FetchNextTournament();
    Settle();
    ASSERT_EQ(current().id, "dk-52");
    ASSERT_EQ(manager->GetPlayerByPublicKey("pub-1"), nullptr);
    EXPECT_EQ(row->publicKey(), "pub-1");
    ASSERT_TRUE(row->facebookProfile());
    EXPECT_EQ(row->facebookProfile()->name, "Bo");

    // Back in the registry, the key is the same player again.
    social.friends = {{"501", "Bo", 900}};
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(1801)).Ticks());
    Refresh();
    // The address must match, so a returning key has to find the kept object again instead of
    // getting a second one.
    EXPECT_EQ(manager->GetPlayerByPublicKey("pub-1"), row);
    EXPECT_TRUE(row->isFriend());
}

TEST_F(ManagerTest, AFriendsRowShowsTheSocialProfilesPictureAndName) {
    social.id = "1";
    auto picture = std::make_shared<engine::Texture2D>(64, 64);
    auto profile = std::make_shared<FacebookProfile>();
    profile->id = "501";
    profile->name = "Bo";
    profile->fullName = "Bo Berg";
    // The picture is shared with the friend entry, so the checks below can compare pointers and
    // prove that it is this image and not one loaded again.
    profile->image = picture;
    social.friends = {
        SocialFriend{.facebookId = "501", .name = "Bo", .score = 900, .picture = picture, .profile = profile}};
    {
        std::lock_guard lock(fake->mutex);
        fake->AddPlayer(501); // pub-1
        // The service also matches the friend as a challenger, under the name it holds.
        fake->matchedPlayers = {R"({"FacebookId":"501","PublicKey":"pub-1","PlayerName":"Bobby"})"};
        fake->tournaments["DK"].scores = {{"pub-1", 600}};
    }
    // Looks the row up afresh on each call, because the manager is rebuilt between the two uses.
    const auto expectFriendRow = [&](const char* when) {
        const IPlayer* row = FriendRow(*manager, "pub-1");
        ASSERT_NE(row, nullptr) << when;
        EXPECT_TRUE(row->isFriend()) << when;
        ASSERT_NE(row->facebookProfile(), nullptr) << when;
        EXPECT_EQ(row->facebookProfile()->image, picture) << when;
        EXPECT_EQ(row->facebookProfile()->name, "Bo") << when;
        EXPECT_EQ(row->facebookProfile()->fullName, "Bo Berg") << when;
    };
    Refresh();
    // The friends' key lookup runs beside the refresh, its reply over the network: a
    // loaded machine answers it after the refresh's frames.
    ASSERT_TRUE(StepUntil([&] {
        // The key is stored only when the lookup's reply has been handled, so its presence marks
        // the point from which the row can be checked.
        const auto& players = Manager::playerIds().players;
        return players.contains("501") && players.at("501").publicKey.has_value();
    }));
    Settle();
    expectFriendRow("after the first lookup");

    // Rebuilt from the save, the saved challenger comes last and takes the row; the
    // friend's next lookup gives it back to the friend.
    manager = std::make_unique<Manager>(
        &social, Manager::Options{.pictureBaseUrl = fake->server.Url("/pictures/", "localhost")});
    // The friend's key is due again. The two replies race: where the friends' lookup
    // answered after the challengers' match, its entry holds no name, and the rebuild
    // drops the nameless challenger with it, which makes it due all the same.
    auto& players = Manager::playerIds().players;
    // An expiry one second in the past makes the key due; without it the lookup after the rebuild
    // would skip this friend.
    if (players.contains("501")) players.at("501").expiry = Tessal::CDateTime::UtcNow() - TimeSpan::FromSeconds(1);
    clock.SetUtcTicks((Utc(24, 12) + TimeSpan::FromSeconds(1801)).Ticks());
    Refresh();
    ASSERT_EQ(Count("/facebook/getplayersbyfacebookids"), 2u);
    expectFriendRow("after the lookup that follows a rebuild");
}

TEST_F(ManagerTest, ChallengerPicturesAreLoadedButAPlaceholderIsNot) {
    // Encodes a blank square of the given size; the size is the only difference the test needs
    // between a real picture and a placeholder.
    auto png = [](int size) {
        engine::Texture2D texture(size, size);
        return texture.EncodeToPNG();
    };
    const std::vector<uint8_t> real = png(64), placeholder = png(8);
    std::vector<std::string> asked;
    std::mutex askedMutex;
    // The fixture's service is stopped, and a new one takes its place below, so its address has to
    // be written to the settings again.
    fake->server.Stop();
    // A second server stands for the social network's picture service.
    HttpTestServer pictures(authority);
    pictures.server().Get(
        R"(/pictures/(\d+)/picture)", [&](const httplib::Request& request, httplib::Response& response) {
            {
                // The handler runs on a thread of the picture server while the test reads the
                // list, so both sides take this mutex.
                std::lock_guard lock(askedMutex);
                asked.push_back(request.target);
            }
            // One id gets the 64 pixel picture and any other gets the 8 pixel one, which the
            // manager must not show.
            const std::vector<uint8_t>& bytes = request.matches[1] == "9007199254740993" ? real : placeholder;
            response.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
        });
    pictures.Start();
    Manager::Options options;
    options.pictureBaseUrl = pictures.Url("/pictures/", "localhost");
    fake = std::make_unique<TournamentServiceFake>(authority);
    settings.values["zurera_base_url"] = fake->baseUrl();
    {
        std::lock_guard lock(fake->mutex);
        fake->AddTournament("DK", "dk-51");
        // The first id is a JSON number too large for a double to hold exactly, and the others are
        // strings. The id "0" gets no picture request, so two requests are expected in all.
        fake->matchedPlayers = {R"({"FacebookId":9007199254740993,"PublicKey":"m1","PlayerName":"Mia"})",
                                R"({"FacebookId":"77","PublicKey":"m2","PlayerName":"Max"})",
                                R"({"FacebookId":"0","PublicKey":"m3","PlayerName":"Zero"})",
                                R"({"FacebookId":"../x","PublicKey":"m4","PlayerName":"Path"})"};
    }
    manager = std::make_unique<Manager>(&social, options);
    // Declared before the subscription that writes to it, so at the end of the test the
    // subscription is gone first.
    std::vector<std::string> changed;
    engine::Connection info = manager->playerInfoChanged().Subscribe(
        [&](const PlayerInfoChangedEventArgs& args) { changed.push_back(args.player->publicKey()); });
    Refresh();
    // Waits for the requests, not the replies: both ids are asked for, and the frames that follow
    // let the answers be handled.
    EXPECT_TRUE(StepUntil([&] {
        std::lock_guard lock(askedMutex);
        return asked.size() == 2;
    }));
    for (int i = 0; i < 20; ++i)
        Frame(0);
    // The placeholder for m2 is fetched but discarded, so it neither sets an image nor raises an
    // event.
    EXPECT_EQ(changed, std::vector<std::string>{"m1"});
    ASSERT_TRUE(manager->GetPlayerByPublicKey("m1")->facebookProfile()->image);
    EXPECT_EQ(manager->GetPlayerByPublicKey("m1")->facebookProfile()->image->width(), 64);
    EXPECT_FALSE(manager->GetPlayerByPublicKey("m2")->facebookProfile()->image);
    std::lock_guard lock(askedMutex);
    // The two requests may arrive in either order, so they are sorted before the comparison.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/pictures/77/picture?width=64&height=64",
                                               "/pictures/9007199254740993/picture?width=64&height=64"}));
}

} // namespace

namespace {

// Counts entries of one type that contain the text; an entry with the text in it twice still
// counts once.
size_t LogCount(engine::CaptureLogOutput& log, engine::LogType type, const std::string& text) {
    size_t count = 0;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.type == type && entry.message.find(text) != std::string::npos) ++count;
    return count;
}

TEST_F(ManagerTest, ChallengerEntriesMissingAMemberAreSkippedWithAWarning) {
    {
        std::lock_guard lock(fake->mutex);
        // Only the first entry is complete. The others lack a name, lack an id, or are not an
        // object at all, and none of them may stop the rest of the list from being read.
        fake->matchedPlayers = {R"({"FacebookId":"71","PublicKey":"m1","PlayerName":"Mia"})",
                                R"({"FacebookId":"72","PublicKey":"m2"})", R"({"PublicKey":"m3","PlayerName":"Mo"})",
                                R"(7)"};
    }
    Refresh();
    ASSERT_TRUE(current().participants);
    EXPECT_EQ(*current().participants, std::vector<std::string>{"m1"});
    struct Case {
        const char* warning;
    };
    // A missing member is printed as null without quotes, and the bare 7 has all three missing.
    // The count of one shows that each bad entry is reported once.
    for (const Case& c : {Case{R"(FacebookId="72", PublicKey="m2", PlayerName=null)"},
                          Case{R"(FacebookId=null, PublicKey="m3", PlayerName="Mo")"},
                          Case{"FacebookId=null, PublicKey=null, PlayerName=null"}})
        EXPECT_EQ(LogCount(*log, engine::LogType::Warning,
                           std::string("HandleFindMatchedPlayersResponse: Invalid Player Data: ") + c.warning),
                  1u)
            << c.warning;
}

TEST_F(ManagerTest, EachRankScanLogsTheUnreadableEntriesItPasses) {
    social.id = "1";
    social.friends = {{"501", "Bo", 900}, {"502", "Cy", 800}};
    {
        std::lock_guard lock(fake->mutex);
        for (uint64_t id : {501ull, 502ull})
            fake->AddPlayer(id);
        // The reply mixes a usable result for pub-1 with a number and an object without a key. It
        // has nothing for pub-2.
        fake->scripted["/tournaments/getprevioustournamentresultsforplayers"] = {
            200, R"({"PreviousTournamentResults":[7,{"PublicKey":"pub-1","Country":"SE","DivisionIndex":2},)"
                 R"({"Country":"NO","DivisionIndex":1}]})"};
    }
    Refresh();
    ASSERT_EQ(fake->Exchanges("/tournaments/getprevioustournamentresultsforplayers").size(), 1u);
    // pub-1's scan passes the 7; pub-2's passes the 7 and the entry without a key.
    EXPECT_EQ(LogCount(*log, engine::LogType::Error, "GetRanksForPlayers: Invalid rank data received"), 3u);
    // The scan for pub-1 stops at its match, so it logs one error. The scan for pub-2 runs to the
    // end and logs two, which gives the three counted above.
    ASSERT_TRUE(Manager::ranksData().ranks.contains("pub-1"));
    ASSERT_TRUE(Manager::ranksData().ranks.at("pub-1"));
    EXPECT_EQ(Manager::ranksData().ranks.at("pub-1")->GetRank(), 2);
    // The key is present with an empty rank, which records that the question was answered with
    // none and differs from a key never asked for.
    ASSERT_TRUE(Manager::ranksData().ranks.contains("pub-2"));
    EXPECT_FALSE(Manager::ranksData().ranks.at("pub-2"));
}

} // namespace
