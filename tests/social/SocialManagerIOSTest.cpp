// The Game Center friends and the social manager's Game Center sign-in, over the
// simulated native layer with the answers sent by the test.
#include "social/gamecenter/SocialManagerIOS.h"
#include "SocialTestSave.h"
#include "backend/auth/signin/GameCenterFixture.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "social/SocialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GCState = SocialManagerIOS::GCState;

// Drives the Game Center component and the social manager over a simulated native layer, with the
// tests sending the answers. The native object records the calls made to it; a test looks up the
// ticket of a call, posts a message under that ticket, and checks the state, friends or callback
// that follow. A friends load goes through three stages, the leaderboard, the players' names and
// then the photos one by one, and the helpers bring a test up to the stage it is about. The
// singletons outlive a single test, so the fixture resets them before and after each one and
// starts with an authenticated player.
class SocialManagerIOSTest : public GameCenterTest {
protected:
    // The base goes first because the last line already needs `native`. The device is marked as
    // simulated between its reset and Init, so Init runs with that choice made.
    void SetUp() override {
        GameCenterTest::SetUp();
        socialtest::ResetSave();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::Init();
        SocialManagerIOS::ResetForTests();
        native->authenticated = true;
    }
    // Takes things down in the reverse sense of SetUp: the two managers go while the device
    // utility, the save and the native layer are still there, and the base goes last.
    void TearDown() override {
        SocialManager::ResetForTests();
        SocialManagerIOS::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        socialtest::ClearSave();
        GameCenterTest::TearDown();
    }
    // The ticket of the last call of that native function.
    int32_t Ticket(const std::string& function) {
        // Searching from the back finds the newest call. After two loads this gives the second
        // ticket, so a test that needs the first must read it before loading again.
        for (auto it = native->calls.rbegin(); it != native->calls.rend(); ++it)
            if (it->function == function) return it->ticket;
        // A fatal assertion is not possible in a function that returns a value, so a missing call
        // marks the test as failed and the test goes on with ticket 0.
        ADD_FAILURE() << "no call " << function;
        return 0;
    }
    // One entry of six fields in which only player and rank vary: Score("G:a", 2) gives
    // "G:a|2|100|100|0|0".
    static std::string Score(const std::string& player, int rank) {
        return player + "|" + std::to_string(rank) + "|100|100|0|0";
    }
    // A friends-only board whose own entry is `self`.
    void AnswerBoard(int32_t ticket, const std::string& self, const std::vector<std::string>& players) {
        // The empty field after the ticket is where a failed answer carries its error text. The
        // own entry takes rank 1, so the listed players are ranked from 2: for {"G:a", "G:b"} they
        // get 2 and 3.
        std::string text = T(ticket) + "||Scores||100|" + Score(self, 1);
        for (size_t i = 0; i < players.size(); ++i)
            text += "|" + Score(players[i], static_cast<int>(i) + 2);
        Reply("OnGameCenterLoadLeaderboardComplete", text);
    }
    // Every photo the native layer was asked for, answered only by the test.
    struct PhotoAsk {
        std::string player;
        int64_t size;
        // Kept so that the test can answer this very request later, or not at all.
        int32_t ticket;
    };
    std::vector<PhotoAsk> photos;
    void RecordPhotos() {
        // Must be called before the first photo is asked for, or `photos` misses it. The function
        // returns without answering, which leaves the photo walk waiting until AnswerPhoto is
        // called.
        engine::NativeBridge::RegisterFunction("_GameCenterLoadPhoto", [this](const engine::NativeArgs& a) {
            photos.push_back({a.at(0).AsString(), a.at(1).AsInt(), static_cast<int32_t>(a.at(2).AsInt())});
            return engine::NativeValue();
        });
    }
    // An empty error makes the photo arrive, any text makes it fail.
    void AnswerPhoto(int32_t ticket, const std::string& error = "") {
        Reply("OnGameCenterLoadPhotoComplete", T(ticket) + "|" + error + "|2|2");
    }
    // A load of these friends, answered up to the players' names; the photo walk starts.
    void LoadFriendsOf(const std::vector<std::string>& players) {
        // The steps can't be swapped: the call for the players' names, whose ticket the last line
        // looks up, is made only once the board has been answered. The names answer lists nobody,
        // so profiles get no alias from it.
        SocialManagerIOS::instance()->LoadFriends();
        AnswerBoard(Ticket("_GameCenterLoadLeaderboard"), "G:me", players);
        Reply("OnGameCenterLoadPlayersComplete", T(Ticket("_GameCenterLoadPlayers")) + "|");
    }
    // Gives an empty list both when no friends are held at all and when the held collection is
    // empty; a test that must tell these apart looks at friends() itself.
    std::vector<std::string> FriendIds() {
        std::vector<std::string> ids;
        if (const auto& friends = SocialManagerIOS::instance()->friends())
            for (const auto& [id, profile] : *friends)
                ids.push_back(id);
        return ids;
    }
};

TEST_F(SocialManagerIOSTest, TheLocalPlayerIsNoFriendOfItself) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    int done = 0;
    ios->LoadFriends([&done] { ++done; });
    EXPECT_EQ(ios->gameCenterState(), GCState::LoadingFriends);
    // The local player is also among the listed players and G:a is there twice, so four entries
    // must shrink to two friends.
    AnswerBoard(Ticket("_GameCenterLoadLeaderboard"), "G:me", {"G:a", "G:me", "G:b", "G:a"});
    EXPECT_EQ(FriendIds(), (std::vector<std::string>{"G:a", "G:b"}));
    // Only G:a is named here. The load still counts as finished and calls back once, without
    // waiting for a name for G:b.
    Reply("OnGameCenterLoadPlayersComplete", T(Ticket("_GameCenterLoadPlayers")) + "||G:a|Ann|Ann A|true");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ios->TryGetUserProfileFromKey("G:a")->alias, "Ann");
    // Building the list also remembers it as the one being consolidated. The friends stay
    // unconsolidated until the success call below accepts that remembered list, so the two calls
    // belong in this order.
    EXPECT_EQ(ios->GetGCListAsStringAndSaveAsPreConsolidated(), "G:a;G:b");
    EXPECT_TRUE(ios->HasUnconsolidatedGCFriends());
    ios->HandleConsolidatedFriendsSuccess();
    EXPECT_FALSE(ios->HasUnconsolidatedGCFriends());
}

TEST_F(SocialManagerIOSTest, AStaleLoadIsIgnored) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    ios->LoadFriends();
    // Read before the second load, since Ticket would afterwards return the newer one.
    const int32_t first = Ticket("_GameCenterLoadLeaderboard");
    ios->LoadFriends();
    const int32_t second = Ticket("_GameCenterLoadLeaderboard");
    ASSERT_NE(first, second);
    // The newer load is answered first and the older one after it. If the last answer to arrive
    // simply won, G:old would replace G:new.
    AnswerBoard(second, "G:me", {"G:new"});
    AnswerBoard(first, "G:me", {"G:old"});
    EXPECT_EQ(FriendIds(), std::vector<std::string>{"G:new"});
    // The names are still outstanding at this point. After the abort their answer must be dropped:
    // the friend stays in the list, but its alias remains empty.
    ios->AbortAsynchronousProcesses();
    Reply("OnGameCenterLoadPlayersComplete", T(Ticket("_GameCenterLoadPlayers")) + "||G:new|Nu|Nu N|true");
    EXPECT_EQ(ios->TryGetUserProfileFromKey("G:new")->alias, "");
}

TEST_F(SocialManagerIOSTest, AFailedLeaderboardLeavesNoFriendsButEndsTheLoad) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    int done = 0;
    ios->LoadFriends([&done] { ++done; });
    // Text in the error field makes the load fail. The callback still runs, so a caller waiting
    // for it is not left hanging, and friends() holds no value rather than an empty collection.
    Reply("OnGameCenterLoadLeaderboardComplete", T(Ticket("_GameCenterLoadLeaderboard")) + "|network down");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ios->friends().has_value());
    EXPECT_FALSE(ios->HasUnconsolidatedGCFriends());
    EXPECT_EQ(ios->GetGCListAsStringAndSaveAsPreConsolidated(), "");
}

TEST_F(SocialManagerIOSTest, ASignInLoadsTheFriendsAndEndsSignedIn) {
    SocialManager* m = SocialManager::instance();
    ASSERT_NE(m, nullptr);
    // Code 0 without a message is a successful sign-in; the failure further down carries code 6
    // and a text.
    m->OnGameCenterAuthentication(false, 0, std::nullopt);
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    EXPECT_EQ(ios->gameCenterState(), GCState::LoadingFriends);
    // The sign-in does not depend on the friends: even a failed board moves the state from
    // LoadingFriends to LoggedIn.
    Reply("OnGameCenterLoadLeaderboardComplete", T(Ticket("_GameCenterLoadLeaderboard")) + "|failed");
    EXPECT_EQ(ios->gameCenterState(), GCState::LoggedIn);
    EXPECT_TRUE(ios->IsDoneAuthenticating());
    EXPECT_TRUE(m->gamecenterIsLoggedIn());
    EXPECT_EQ(m->gamecenterProfile()->id, native->playerID);

    // The native flag is cleared before the message is sent, so that the layer and the message
    // agree that nobody is signed in.
    native->authenticated = false;
    m->OnGameCenterAuthentication(false, 6, std::string("not authenticated"));
    EXPECT_EQ(ios->gameCenterState(), GCState::LoggedOut);
}

TEST_F(SocialManagerIOSTest, AnotherPlayerSigningInReplacesTheHeldProfile) {
    SocialManager* m = SocialManager::instance();
    m->OnGameCenterAuthentication(false, 0, std::nullopt);
    ASSERT_NE(m->gamecenterProfile(), nullptr);
    EXPECT_EQ(m->gamecenterProfile()->alias, "HeadlessAlias");
    // The player changes with no sign-out in between. The next message must lead to a fresh
    // reading of id and alias, not to the profile already held.
    native->playerID = "G:second";
    native->alias = "Second";
    m->OnGameCenterAuthentication(false, 0, std::nullopt);
    ASSERT_NE(m->gamecenterProfile(), nullptr);
    EXPECT_EQ(m->gamecenterProfile()->id, "G:second");
    EXPECT_EQ(m->gamecenterProfile()->alias, "Second");
}

TEST_F(SocialManagerIOSTest, InitGameCenterWaitsForTheFirstSignInThenHearsEachSignInOnce) {
    // A bridge that has not seen its first sign-in, whose native start answers nothing.
    GameCenterPlugin::ResetForTests();
    GameCenterPlugin::RegisterSimulatedNative(native);
    int starts = 0;
    // Registered after the simulated natives so that this counting version is the one called. As
    // it sends no sign-in message, the manager stays in Authenticating until the test replies.
    engine::NativeBridge::RegisterFunction("_GameCenterInit", [&starts](const engine::NativeArgs&) {
        ++starts;
        return engine::NativeValue();
    });
    // A handled sign-in starts one friends load, so the number of leaderboard calls shows how
    // often the manager heard the message.
    auto loads = [this] {
        size_t n = 0;
        for (const auto& call : native->calls)
            n += call.function == "_GameCenterLoadLeaderboard";
        return n;
    };
    SocialManager* m = SocialManager::instance();
    ASSERT_NE(m, nullptr);
    SocialManagerIOS* ios = SocialManagerIOS::instance();

    m->InitGameCenter();
    EXPECT_EQ(ios->gameCenterState(), GCState::Authenticating);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(loads(), 0u);
    Reply("OnGameCenterAuthenticationEvent", "false|0|");
    EXPECT_EQ(ios->gameCenterState(), GCState::LoadingFriends);
    EXPECT_EQ(loads(), 1u);

    // Again, with the first sign-in seen: handled at once without starting the bridge
    // again, and a later sign-in message reaches the manager once, not once per call.
    m->InitGameCenter();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ios->gameCenterState(), GCState::LoadingFriends);
    // Taken after the second InitGameCenter, which started a load of its own. A second
    // subscription left by that call would make the next message add two loads instead of one.
    const size_t before = loads();
    Reply("OnGameCenterAuthenticationEvent", "false|0|");
    EXPECT_EQ(loads(), before + 1);
}

} // namespace

TEST_F(SocialManagerIOSTest, TheLeaderboardOpensAsThePlayerLastLeftIt) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    // What each opening asked the native view for: the board, or none.
    std::vector<std::string> shown;
    engine::NativeBridge::RegisterFunction("_GameCenterShowView", [&shown](const engine::NativeArgs& a) {
        shown.push_back(a.at(1).IsNull() ? "<none>" : a.at(1).AsString());
        return engine::NativeValue();
    });
    // Three openings follow, each using what the dismissal before it left: the default board at
    // first, then "other.board", then none, because an empty board field in "0||1" is held as no
    // value.
    ios->ShowLeaderBoard();
    EXPECT_EQ(ios->lastViewState(), SocialManagerIOS::ShowViewState::LeaderBoards);
    // Left on the achievements with another board and the all-time scope.
    Reply("OnGameCenterViewDismissed", "1|other.board|2");
    EXPECT_EQ(ios->lastViewState(), SocialManagerIOS::ShowViewState::Achievements);
    EXPECT_EQ(ios->lastTimeScope(), SocialManagerIOS::LeaderboardTimeScope::AllTime);
    ios->ShowLeaderBoard();
    Reply("OnGameCenterViewDismissed", "0||1");
    EXPECT_EQ(ios->lastLeaderboardCategory(), std::nullopt);
    ios->ShowLeaderBoard();
    EXPECT_EQ(shown, (std::vector<std::string>{SocialManagerIOS::GC_LEADERBOARD_ID, "other.board", "<none>"}));
}

TEST_F(SocialManagerIOSTest, ADismissalAfterTheManagerWentChangesNothing) {
    SocialManagerIOS::instance()->ShowLeaderBoard();
    // The component goes away between the opening and its dismissal. The late message must not
    // reach the one created below, which starts with the default board.
    SocialManagerIOS::ResetForTests();
    Reply("OnGameCenterViewDismissed", "1|other.board|2");
    EXPECT_EQ(SocialManagerIOS::instance()->lastLeaderboardCategory(), SocialManagerIOS::GC_LEADERBOARD_ID);
}

TEST_F(SocialManagerIOSTest, TheComponentLivesOnItsOwnObjectUnderTheDynamicManagers) {
    using VARNOK::Common::Utilities::HierarchyPathType;
    using VARNOK::Common::Utilities::HierarchyUtility;
    // Asked before instance(), because instance() creates the component while isInstanced() only
    // looks.
    EXPECT_FALSE(SocialManagerIOS::isInstanced());
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    ASSERT_NE(ios, nullptr);
    EXPECT_TRUE(SocialManagerIOS::isInstanced());
    EXPECT_EQ(ios->gameObject()->name(), "SocialManagerIOS");
    ASSERT_NE(ios->transform()->parent(), nullptr);
    EXPECT_EQ(ios->transform()->parent()->gameObject(),
              HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers));
    EXPECT_EQ(SocialManagerIOS::instance(), ios);
}

TEST_F(SocialManagerIOSTest, AfterTheApplicationQuitsNothingIsMade) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    // The quit has to come before the destruction: from then on instance() returns null instead of
    // making a new component.
    engine::Application::Quit();
    engine::DestroyImmediate(ios->gameObject());
    EXPECT_FALSE(SocialManagerIOS::isInstanced());
    EXPECT_EQ(SocialManagerIOS::instance(), nullptr);
}

// The Game Center component goes with the quit; the social manager's Game Center
// steps that come after it find none and do nothing.
TEST_F(SocialManagerIOSTest, TheSocialManagersGameCenterStepsAfterTheQuitFindNoComponent) {
    SocialManager* m = SocialManager::instance();
    ASSERT_NE(m, nullptr);
    // Fetched before the quit, as it could not be obtained afterwards and its object is needed for
    // the destruction.
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    engine::Application::Quit();
    engine::DestroyImmediate(ios->gameObject());
    ASSERT_EQ(SocialManagerIOS::instance(), nullptr);
    m->InitGameCenter();
    // A message of success, yet the manager must end up logged out, since there is no component to
    // carry the sign-in.
    m->OnGameCenterAuthentication(false, 0, std::nullopt);
    m->ClearGameCenter();
    EXPECT_TRUE(m->gamecenterIsLoggedOut());
    EXPECT_FALSE(m->gamecenterIsLoggedIn());
}

TEST_F(SocialManagerIOSTest, APictureIsAskedSmallAtTheSideOfItsSize) {
    RecordPhotos();
    struct Case {
        int32_t pictureSize;
        int32_t side;
    };
    // The picture size decides only the side of the resulting texture, 250 for 1 and 50 for 0. The
    // native layer is asked for the small photo in both cases.
    for (const Case c : {Case{1, 250}, Case{0, 50}}) {
        SCOPED_TRACE(c.pictureSize);
        photos.clear();
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = "G:p";
        std::shared_ptr<engine::Texture2D> got;
        int calls = 0;
        engine::RoutineHandle loading =
            SocialManagerIOS::instance()->StartCoroutine(SocialManagerIOS::instance()->DownloadPictureForProfile(
                profile, c.pictureSize,
                [&](const std::shared_ptr<GameCenterProfile>&, std::shared_ptr<engine::Texture2D> texture) {
                    ++calls;
                    got = std::move(texture);
                }));
        // No frame has passed yet: the routine runs up to its first wait as soon as it is started,
        // so the request is already there.
        ASSERT_EQ(photos.size(), 1u);
        EXPECT_EQ(photos[0].player, "G:p");
        EXPECT_EQ(photos[0].size, static_cast<int64_t>(GameCenterPlugin::PhotoSize::Small));
        EXPECT_TRUE(engine::Routines::IsRunning(loading));
        AnswerPhoto(photos[0].ticket);
        // The answer alone does not finish the routine; it needs a frame to resume and hand over
        // the texture.
        Frame();
        EXPECT_FALSE(engine::Routines::IsRunning(loading));
        EXPECT_EQ(calls, 1);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->width(), c.side);
        EXPECT_EQ(got->height(), c.side);
    }
}

TEST_F(SocialManagerIOSTest, APhotoIsLoadedAgainOnlyAnHourAfterItsLastAnswer) {
    RecordPhotos();
    struct Case {
        bool hasImage;
        double secondsAgo;
        bool asks;
    };
    // The limit itself still counts as fresh: an image refreshed 3600 seconds ago is kept, one of
    // 3601 seconds is loaded again. Without an image the age is no reason to wait, so even 10
    // seconds leads to a request.
    for (const Case c : {Case{true, 3600, false}, Case{true, 3601, true}, Case{false, 10, true}}) {
        SCOPED_TRACE(c.secondsAgo);
        photos.clear();
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = "G:p";
        if (c.hasImage) profile->image = std::make_shared<engine::Texture2D>(2, 2);
        profile->refreshedTime = Tessal::CDateTime::Now() - TimeSpan::FromSeconds(c.secondsAgo);
        SocialManagerIOS::instance()->StartCoroutine(
            SocialManagerIOS::instance()->DownloadPictureForProfile(profile, 0, {}));
        EXPECT_EQ(photos.size(), c.asks ? 1u : 0u);
    }
}

TEST_F(SocialManagerIOSTest, AFailedPhotoStillCountsAsRefreshedAndCallsNothing) {
    RecordPhotos();
    auto profile = std::make_shared<GameCenterProfile>();
    profile->id = "G:p";
    profile->image = std::make_shared<engine::Texture2D>(2, 2);
    // Two hours old, so the first download does ask.
    profile->refreshedTime = Tessal::CDateTime::Now() - TimeSpan::FromSeconds(7200);
    int calls = 0;
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    ios->StartCoroutine(ios->DownloadPictureForProfile(
        profile, 0,
        [&calls](const std::shared_ptr<GameCenterProfile>&, std::shared_ptr<engine::Texture2D>) { ++calls; }));
    ASSERT_EQ(photos.size(), 1u);
    AnswerPhoto(photos[0].ticket, "no photo");
    EXPECT_EQ(calls, 0);
    // The failed answer has renewed the refresh time, and the old image is still held, so this
    // second download asks for nothing. Without the image set above it would ask again whatever
    // the time.
    ios->StartCoroutine(ios->DownloadPictureForProfile(profile, 0, {}));
    EXPECT_EQ(photos.size(), 1u);
}

TEST_F(SocialManagerIOSTest, AReloadKeepsTheProfilesOfFriendsStillThereAndTracksTheNewOnes) {
    RecordPhotos();
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    LoadFriendsOf({"G:a", "G:b"});
    const auto a = ios->TryGetUserProfileFromKey("G:a");
    ASSERT_NE(a, nullptr);
    // Set by hand as a marker. The names answers of LoadFriendsOf are empty, so the alias can
    // survive the reload only if the same profile object is kept.
    a->alias = "Ann";
    EXPECT_EQ(ios->GetGCListAsStringAndSaveAsPreConsolidated(), "G:a;G:b");
    ios->HandleConsolidatedFriendsSuccess();
    EXPECT_FALSE(ios->HasUnconsolidatedGCFriends());

    // G:c has not been consolidated, which makes the whole list count as unconsolidated, while G:b
    // drops out.
    LoadFriendsOf({"G:a", "G:c"});
    EXPECT_EQ(ios->TryGetUserProfileFromKey("G:a"), a);
    EXPECT_EQ(a->alias, "Ann");
    EXPECT_FALSE(ios->GCFriendsContainKey("G:b"));
    EXPECT_TRUE(ios->HasUnconsolidatedGCFriends());

    // Both friends belong to the list accepted earlier. G:b's absence in between did not remove it
    // from that record, and the changed order does not matter.
    LoadFriendsOf({"G:b", "G:a"});
    EXPECT_FALSE(ios->HasUnconsolidatedGCFriends());
    ios->ClearFriends();
    EXPECT_FALSE(ios->HasUnconsolidatedGCFriends());
    EXPECT_EQ(ios->TryGetUserProfileFromKey("G:a"), nullptr);
}

TEST_F(SocialManagerIOSTest, PausingHoldsThePhotoWalkAfterItsPhotoAndAnAbortEndsIt) {
    RecordPhotos();
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    ios->SetPausePhotoDownloading(true);
    LoadFriendsOf({"G:a", "G:b", "G:c"});
    // The first photo starts without a pause check.
    ASSERT_EQ(photos.size(), 1u);
    AnswerPhoto(photos[0].ticket);
    // Several frames give the walk time to go on if it ignored the pause. The photo already asked
    // for is still stored on its profile.
    Frames(5);
    EXPECT_EQ(photos.size(), 1u);
    EXPECT_NE(ios->TryGetUserProfileFromKey("G:a")->image, nullptr);
    ios->SetPausePhotoDownloading(false);
    Frames(2);
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[1].player, "G:b");

    // Paused before the answer, so that the walk is held between G:b and G:c when the abort comes.
    // Lifting the pause afterwards would bring a third request if the walk were still alive.
    ios->SetPausePhotoDownloading(true);
    AnswerPhoto(photos[1].ticket);
    Frames(2);
    ios->AbortAsynchronousProcesses();
    ios->SetPausePhotoDownloading(false);
    Frames(5);
    EXPECT_EQ(photos.size(), 2u);
}

TEST_F(SocialManagerIOSTest, ThePhotoWalkEndsWithTheComponent) {
    RecordPhotos();
    LoadFriendsOf({"G:a", "G:b"});
    ASSERT_EQ(photos.size(), 1u);
    // Destroyed while the first photo is outstanding. Its late answer must not lead to a request
    // for G:b.
    engine::DestroyImmediate(SocialManagerIOS::instance()->gameObject());
    AnswerPhoto(photos[0].ticket);
    Frames(5);
    EXPECT_EQ(photos.size(), 1u);
}

TEST_F(SocialManagerIOSTest, ScoresGoToTheBoardOnlyForASignedInPlayerAndAFailureIsLogged) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    native->authenticated = false;
    ios->ReportScore(1234);
    // Looks through all recorded calls, because other calls may have been made and only a score
    // report is forbidden here.
    for (const auto& call : native->calls)
        EXPECT_NE(call.function, "_GameCenterReportScore");
    native->authenticated = true;
    ios->ReportScore(1234);
    ASSERT_FALSE(native->calls.empty());
    EXPECT_EQ(native->calls.back().texts, (std::vector<std::string>{SocialManagerIOS::GC_LEADERBOARD_ID, "0"}));
    // The failure reaches the component as an answer under the report's ticket, and the error in
    // the log is its visible result.
    Reply("OnGameCenterRequestComplete", T(Ticket("_GameCenterReportScore")) + "|denied");
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "SocialManagerIOS.ReportToGameCenter: Error reporting score to GameCenter"));
}

TEST_F(SocialManagerIOSTest, OnIOSTheBackendCycleWaitsUntilGameCenterIsDoneAuthenticating) {
    SocialManager* m = SocialManager::instance();
    ASSERT_NE(m, nullptr);
    int consolidated = 0;
    engine::Connection heard = m->friendsConsolidatedHandler.Subscribe([&consolidated](bool) { ++consolidated; });
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    struct Case {
        GCState state;
        bool runs;
    };
    // The two unfinished states hold the cycle back. LoggedOut lets it run just as LoggedIn does,
    // so a player without Game Center is not kept waiting. The consolidation event shows whether
    // Invalidate got through.
    for (const Case c : {Case{GCState::Authenticating, false}, Case{GCState::LoadingFriends, false},
                         Case{GCState::LoggedIn, true}, Case{GCState::LoggedOut, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        consolidated = 0;
        ios->SetGameCenterState(c.state);
        m->Invalidate();
        EXPECT_EQ(consolidated, c.runs ? 1 : 0);
    }
}
