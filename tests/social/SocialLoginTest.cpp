// The social-network login through a scripted session.
#include "SocialFixture.h"

#include "social/records/ProfileRecords.h"

#include <algorithm>
#include <map>

namespace {

using State = SocialManager::FacebookState;

class SocialLoginTest : public SocialFixture {
protected:
    // Starts a login and opens its session; the permission check is asked next.
    std::shared_ptr<std::optional<bool>> StartOpened() {
        // Empty while the callback has not run, then true or false. EXPECT stands below because
        // ASSERT cannot be used in a function that returns a value.
        auto done = std::make_shared<std::optional<bool>>();
        EXPECT_TRUE(Manager().FacebookLogin([done](bool ok) { *done = ok; }));
        Frame();
        SendState("OPENED");
        Frame();
        return done;
    }
    // Leaves the login waiting for its last answer, the one to "me/friends". It needs a permission
    // request already recorded, so StartOpened comes first.
    void Granted_Me() {
        Answer(Last("me/permissions"), Granted());
        Frame();
        Answer(Last("me"), R"({"id":"1000","name":"Pat Player","first_name":"Pat"})");
        Frame();
    }
    size_t PictureCount() {
        std::lock_guard lock(fake.mutex);
        return fake.pictureRequests.size();
    }
    // Ids come in the map's order, and a missing friends map looks the same as an empty one.
    std::vector<std::string> KeptIds() {
        std::vector<std::string> ids;
        if (const auto* profiles = Manager().facebookFriends())
            for (const auto& [id, profile] : *profiles)
                ids.push_back(id);
        return ids;
    }
};

TEST_F(SocialLoginTest, ALoginReadsTheProfileAndTheFriendsWhoPlay) {
    auto done = StartOpened();
    EXPECT_EQ(Manager().facebookState(), State::LoggedIn);
    EXPECT_EQ(opens, 1);
    Granted_Me();
    const Graph friends = Last("me/friends");
    // GetString yields null for a value that is not text, so a limit sent as a number compares as
    // "" and fails.
    EXPECT_EQ(friends.parameters.Find("limit")->GetString() ? *friends.parameters.Find("limit")->GetString() : "",
              "5000");
    // Of the four entries only 77 is kept. 78 lacks the installed flag, one entry has no id, and 5
    // is a number where text is required. The malformed part of the list is logged and does not
    // fail the login.
    Answer(friends, R"({"data":[{"id":"77","name":"Ann Smith","first_name":"Ann","installed":true},)"
                    R"({"id":"78","name":"Bob"},{"name":"no id"},{"id":5,"installed":true}]})");
    ASSERT_TRUE(done->has_value());
    EXPECT_TRUE(**done);
    SocialManager& m = Manager();
    ASSERT_NE(m.facebookProfile(), nullptr);
    EXPECT_EQ(m.facebookProfile()->id, "1000");
    EXPECT_EQ(m.facebookProfile()->name, "Pat");
    EXPECT_EQ(m.facebookProfile()->fullName, "Pat Player");
    EXPECT_EQ(KeptIds(), std::vector<std::string>{"77"});
    EXPECT_EQ(m.facebookFriends()->at("77")->fullName, "Ann Smith");
    EXPECT_TRUE(m.facebookReady());
    EXPECT_FALSE(m.isRunningFacebookLogin);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "FacebookLogin: Unexpected format of FaceBook Friend"));
    // The player's and the friends' pictures come from the picture host.
    EXPECT_TRUE(StepUntil([&] { return m.facebookFriends()->at("77")->image && m.facebookProfile()->image; }));
}

TEST_F(SocialLoginTest, ASecondLoginWhileOneRunsIsRefused) {
    EXPECT_TRUE(Manager().FacebookLogin({}));
    // Refused while the first is still only requested, before any frame has run. An empty callback
    // is accepted.
    EXPECT_FALSE(Manager().FacebookLogin({}));
    Frame();
    EXPECT_EQ(opens, 1);
}

TEST_F(SocialLoginTest, AnAgeRestrictedPlayerStartsNoLogin) {
    Info::AgeRestriction::ResetForTests();
    // Six years old by the fixture's clock of December 2026. Consent is registered as well, which
    // shows that it does not lift the restriction.
    Info::AgeRestriction::RegisterUserBirthday(DateTime(2020, 5, 1, 0, 0, 0, DateTimeKind::Utc));
    Info::AgeRestriction::RegisterConsent(true);
    ASSERT_TRUE(Info::AgeRestriction::isRestricted());
    bool called = false;
    // The return value is the sign of a refusal here: the callback is not invoked, not even some
    // frames later.
    EXPECT_FALSE(Manager().FacebookLogin([&called](bool) { called = true; }));
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Manager().isRunningFacebookLogin);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(graphs.empty());
    EXPECT_FALSE(Manager().HasFacebookAccessToken());
}

TEST_F(SocialLoginTest, TheBudgetStandsStillWhileTheGameHasNoFocus) {
    auto done = std::make_shared<std::optional<bool>>();
    ASSERT_TRUE(Manager().FacebookLogin([done](bool ok) { *done = ok; }));
    Frame();
    Manager().OnApplicationFocus(false);
    Frames(100, 0.2); // 20 seconds away
    EXPECT_FALSE(done->has_value());
    EXPECT_NEAR(Manager().timeLeft(), SocialManager::LOGIN_BUDGET_SECONDS, 0.05);
    Manager().OnApplicationFocus(true);
    Frames(10, 2.0); // a pause of the application costs nothing either
    EXPECT_FALSE(done->has_value());
    // 60 frames of 0.2 are 12 seconds of counted time, enough to use up the budget. The 20 seconds
    // without focus and the 20 seconds in 2-second frames before them did not end the login. The
    // session was never opened, so the timeout is what ends it.
    Frames(60, 0.2);
    ASSERT_TRUE(done->has_value());
    EXPECT_FALSE(**done);
    EXPECT_EQ(Manager().facebookState(), State::Error);
    EXPECT_FALSE(Manager().isRunningFacebookLogin);
}

TEST_F(SocialLoginTest, MissingPermissionsAreAskedForOnceThenTheLoginLogsOut) {
    auto done = StartOpened();
    Answer(Last("me/permissions"), Granted(false));
    Frame();
    EXPECT_EQ(permissionRequests, 1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Required Facebook permission not granted: \"user_friends\""));
    // The token update makes the manager check the permissions anew. The second refusal is final:
    // it closes the session instead of asking the player again.
    SendState("OPENED_TOKEN_UPDATED");
    Frame();
    EXPECT_EQ(GraphCount("me/permissions"), 2u);
    Answer(Last("me/permissions"), Granted(false));
    Frame();
    ASSERT_TRUE(done->has_value());
    EXPECT_FALSE(**done);
    EXPECT_EQ(permissionRequests, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Manager().facebookState(), State::Error);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Facebook permissions are NOT ok, logging out"));
    EXPECT_EQ(GraphCount("me"), 0u);
}

TEST_F(SocialLoginTest, GrantedOnTheSecondAskTheLoginGoesOn) {
    auto done = StartOpened();
    Answer(Last("me/permissions"), Granted(false));
    Frame();
    SendState("OPENED_TOKEN_UPDATED");
    Frame();
    // Granted_Me answers the newest "me/permissions" request, which is the one the token update
    // caused.
    Granted_Me();
    Answer(Last("me/friends"), FriendsAnswer({"77"}));
    ASSERT_TRUE(done->has_value());
    EXPECT_TRUE(**done);
}

TEST_F(SocialLoginTest, TheKeepLimitKeepsTheLowestIdsInTextOrder) {
    settings.values["social_facebook_keep_max_users"] = "3";
    auto done = StartOpened();
    Granted_Me();
    Answer(Last("me/friends"), FriendsAnswer({"9", "10", "100", "11"}));
    ASSERT_TRUE(done->has_value() && **done);
    // As text the order is "10", "100", "11", "9", so the limit of 3 drops "9" although it is the
    // smallest number.
    EXPECT_EQ(KeptIds(), (std::vector<std::string>{"10", "100", "11"}));
}

TEST_F(SocialLoginTest, TwoHundredOfTwoHundredAndFiftyFriendsAreKept) {
    std::vector<std::string> ids;
    // Ids 1001 to 1250 all have four digits, so text order and number order agree. With no keep
    // limit set by the test the manager stops at 200, which ends the kept ids at 1200.
    for (int i = 1; i <= 250; ++i)
        ids.push_back(std::to_string(1000 + i));
    auto done = StartOpened();
    Granted_Me();
    Answer(Last("me/friends"), FriendsAnswer(ids));
    ASSERT_TRUE(done->has_value() && **done);
    const std::vector<std::string> kept = KeptIds();
    ASSERT_EQ(kept.size(), 200u);
    EXPECT_EQ(kept.front(), "1001");
    EXPECT_EQ(kept.back(), "1200");
}

TEST_F(SocialLoginTest, AFriendAlreadyHeldKeepsItsPicture) {
    ASSERT_TRUE(LogIn({"77"}));
    SocialManager& m = Manager();
    ASSERT_TRUE(StepUntil([&] { return m.facebookFriends()->at("77")->image != nullptr; }));
    const auto picture = m.facebookFriends()->at("77")->image;
    // Lets the first login's downloads finish, so that asked counts them all and the difference
    // below belongs to the second login.
    Settle();
    const size_t asked = PictureCount();
    Frames(2);
    ASSERT_TRUE(LogIn({"77", "78"}));
    EXPECT_EQ(m.facebookFriends()->at("77")->image, picture);
    ASSERT_TRUE(StepUntil([&] { return m.facebookFriends()->at("78")->image != nullptr; }));
    // Only the new friend's and the player's pictures were downloaded again.
    EXPECT_TRUE(StepUntil([&] { return PictureCount() >= asked + 2; }));
    Settle();
    EXPECT_EQ(PictureCount(), asked + 2);
}

// A failed profile answer ends the login; the log names the error, and nothing after
// the colon when there was none.
TEST_F(SocialLoginTest, AProfileAnswerWithoutAnIdEndsTheLogin) {
    // The answer is the rest of the message after the cookie, so it starts with its own comma;
    // left empty, the message holds nothing but the cookie. Of the four cases only the OAuth error
    // also closes the session.
    struct Case {
        const char* name;
        std::string answer; // after the cookie
        std::string logged;
        int closes;
    };
    const Case cases[] = {
        {"no result", "", "FacebookLogin: Error getting user info, error: ", 0},
        {"no id", R"(,"result":{"name":"Pat Player"})", "FacebookLogin: Error getting user info, error: ", 0},
        {"an id that is no text", R"(,"result":{"id":1000})", "FacebookLogin: Error getting user info, error: ", 0},
        {"an OAuth error", R"(,"error":{"errortype":"OAuthException"})",
         "FacebookLogin: Error getting user info, error: FacebookError(", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test, so SetUp does not clean up between them. The log must be
        // emptied too: the first three cases expect the same message, and an older entry would
        // satisfy a later case.
        SocialManager::ResetForTests();
        FacebookSession::ResetForTests();
        javaState = "CREATED";
        graphs.clear();
        closes = 0;
        log->Clear();
        auto done = StartOpened();
        Answer(Last("me/permissions"), Granted());
        Frame();
        FacebookSession::instance()->OnFacebookSessionRequestComplete(
            R"({"cookie":)" + std::to_string(Last("me").ticket) + c.answer + "}");
        ASSERT_TRUE(done->has_value());
        EXPECT_FALSE(**done);
        EXPECT_FALSE(Manager().isRunningFacebookLogin);
        EXPECT_EQ(GraphCount("me/friends"), 0u);
        EXPECT_EQ(closes, c.closes);
        bool logged = false;
        // A text ending in "(" is matched as a prefix, since the error's details follow it. The
        // other texts must match the whole message, which proves that nothing stands after the
        // colon.
        for (const engine::LogEntry& e : log->Entries())
            logged = logged || (e.type == engine::LogType::Error && e.message.starts_with(c.logged) &&
                                (c.logged.back() == '(' || e.message == c.logged));
        EXPECT_TRUE(logged) << c.logged;
    }
}

TEST_F(SocialLoginTest, AnswersAfterTheBudgetRanOutAreIgnored) {
    auto done = StartOpened();
    Answer(Last("me/permissions"), Granted());
    Frame();
    const Graph me = Last("me");
    // 80 frames of 0.2 are 16 seconds, more than the budget. The permissions were already granted,
    // so the wait for the profile is covered by the budget as well.
    Frames(80, 0.2);
    ASSERT_TRUE(done->has_value());
    EXPECT_FALSE(**done);
    EXPECT_EQ(Manager().facebookState(), State::Error);
    Answer(me, R"({"id":"1000","name":"Pat Player","first_name":"Pat"})");
    Frame();
    EXPECT_EQ(Manager().facebookProfile(), nullptr);
    EXPECT_EQ(GraphCount("me/friends"), 0u);
}

TEST_F(SocialLoginTest, AnOAuthErrorOnTheFriendsLogsOut) {
    auto done = StartOpened();
    Granted_Me();
    FacebookSession::instance()->OnFacebookSessionRequestComplete(
        R"({"cookie":)" + std::to_string(Last("me/friends").ticket) + R"(,"error":{"errortype":"OAuthException"}})");
    ASSERT_TRUE(done->has_value());
    EXPECT_FALSE(**done);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Manager().facebookFriends(), nullptr);
    // The profile was read before the friends failed, and facebookReady holds without a friends
    // list.
    EXPECT_TRUE(Manager().facebookReady());
}

TEST_F(SocialLoginTest, LogoutDropsTheNetworksFriendsAndItsConsolidation) {
    const std::string list = "(14;;77;100;0;3)";
    // The reply is set before the first Manager() call, so that no friends request can come too
    // early for it. The checksum is computed over exactly the list text sent.
    fake.Reply("/friends2.php",
               "<result>[friendslist]" + list + "[checksum]" + SocialBackendClient::GetChecksum(list) + "</result>");
    ASSERT_TRUE(LogIn({"77"}));
    Settle();
    SocialManager& m = Manager();
    ASSERT_NE(m.friends(), nullptr);
    ASSERT_EQ(m.friends()->size(), 1u);
    ASSERT_TRUE(m.AreFacebookFriendsConsolidated());
    int changes = 0;
    // Subscribed only after the login has settled, so changes counts the logout's announcement
    // alone.
    engine::Connection heard = SocialManager::friendsChangedHandler().Subscribe([&changes] { ++changes; });
    m.FacebookLogout();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(m.friends()->empty());
    EXPECT_EQ(m.facebookFriends(), nullptr);
    EXPECT_EQ(m.facebookProfile(), nullptr);
    EXPECT_FALSE(m.AreFacebookFriendsConsolidated());
    EXPECT_EQ(changes, 1);
    // The fake's close sends no report of its own, so the test reports the closed state, after
    // which the manager is back at None.
    SendState("CLOSED");
    EXPECT_EQ(m.facebookState(), State::None);
}

TEST_F(SocialLoginTest, APictureAddressNeedsANumericId) {
    using Size = SocialManager::SocialPictureSize;
    const std::string base = "https://pictures.example/";
    struct Case {
        std::string id;
        Size size;
        std::optional<std::string> address;
    };
    // A valid id goes between the base and "/picture", with 64 or 300 for both width and height.
    // "../me" would change the path and "77?x=1" would begin the query early; these ids yield no
    // address, and neither does an empty one.
    const Case cases[] = {
        {"77", Size::Normal, base + "77/picture?width=64&height=64"},
        {"77", Size::Large, base + "77/picture?width=300&height=300"},
        {"../me", Size::Normal, std::nullopt},
        {"77?x=1", Size::Normal, std::nullopt},
        {"", Size::Normal, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocialManager::PictureAddress(base, c.id, c.size), c.address) << c.id;
    EXPECT_EQ(SocialManager::PictureAddress("http://pictures.example/", "77", Size::Normal), std::nullopt);
}

// What a failed download yields (no picture, or the network's 8 x 8 placeholder) never
// replaces a profile's picture; a real one is stored clamped and announced.
TEST_F(SocialLoginTest, OnlyARealPictureIsStoredClampedAndAnnounced) {
    struct Case {
        const char* name;
        int32_t width, height; // 0: no picture
        bool stored;
    };
    // Of these sizes only 8 x 8 counts as the placeholder. 8 x 9 and 9 x 8 show that both sides
    // are compared, not just one.
    const Case cases[] = {
        {"no picture", 0, 0, false}, {"the 8 x 8 placeholder", 8, 8, false}, {"8 x 9", 8, 9, true},
        {"9 x 8", 9, 8, true},       {"a 64 x 64 picture", 64, 64, true},
    };
    SocialManager& m = Manager();
    for (const Case& c : cases) {
        auto profile = std::make_shared<FacebookProfile>();
        profile->id = "77";
        const auto before = std::make_shared<engine::Texture2D>(2, 2);
        profile->image = before;
        int announced = 0;
        // An announcement for another profile would add 100, so it could not pass for the expected
        // 0 or 1.
        engine::Connection heard = SocialManager::facebookPictureDownloadedHandler().Subscribe(
            [&](const std::shared_ptr<FacebookProfile>& p) { announced += p == profile ? 1 : 100; });
        const auto picture = c.width ? std::make_shared<engine::Texture2D>(c.width, c.height) : nullptr;
        m.OnDownloadedFacebookPicture(profile, picture);
        EXPECT_EQ(profile->image, c.stored ? picture : before) << c.name;
        EXPECT_EQ(announced, c.stored ? 1 : 0) << c.name;
        if (c.stored) {
            EXPECT_EQ(picture->wrapMode(), engine::TextureWrapMode::Clamp) << c.name;
        }
    }
}

// The pause is looked at between downloads only: a run's first download goes ahead,
// the next waits until the pause is lifted.
TEST_F(SocialLoginTest, APausedPictureRunFinishesItsDownloadThenWaits) {
    SocialManager& m = Manager();
    std::map<std::string, std::shared_ptr<FacebookProfile>> profiles;
    for (const char* id : {"77", "78"}) {
        profiles[id] = std::make_shared<FacebookProfile>();
        profiles[id]->id = id;
    }
    m.SetPausePhotoDownloading(true);
    // The map is in text order, so 77 is the run's first download and 78 the one held back.
    m.DownloadFacebookPictures(profiles);
    ASSERT_TRUE(StepUntil([&] { return profiles["77"]->image != nullptr; }));
    // Gives a wrongly started second download the time to reach the host, so that the checks below
    // mean it was withheld and not just late.
    Settle();
    Frames(10);
    EXPECT_EQ(profiles["78"]->image, nullptr);
    EXPECT_EQ(PictureCount(), 1u);
    m.SetPausePhotoDownloading(false);
    EXPECT_TRUE(StepUntil([&] { return profiles["78"]->image != nullptr; }));
    EXPECT_EQ(PictureCount(), 2u);
}

// A newer run supersedes the one before: the older stops after its current download,
// and only the newer run's snapshot of pictureless profiles is fetched.
TEST_F(SocialLoginTest, ANewerPictureRunStopsTheOlderOne) {
    SocialManager& m = Manager();
    std::map<std::string, std::shared_ptr<FacebookProfile>> first, second;
    for (const char* id : {"77", "78"}) {
        first[id] = std::make_shared<FacebookProfile>();
        first[id]->id = id;
    }
    second["79"] = std::make_shared<FacebookProfile>();
    second["79"]->id = "79";
    second["80"] = std::make_shared<FacebookProfile>();
    second["80"]->id = "80";
    second["80"]->image = std::make_shared<engine::Texture2D>(2, 2); // has one: not fetched
    // The pause holds the first run after 77, so 78 is still pending when the second run replaces
    // it.
    m.SetPausePhotoDownloading(true);
    m.DownloadFacebookPictures(first);
    ASSERT_TRUE(StepUntil([&] { return first["77"]->image != nullptr; }));
    m.DownloadFacebookPictures(second); // its first download starts although paused
    ASSERT_TRUE(StepUntil([&] { return second["79"]->image != nullptr; }));
    m.SetPausePhotoDownloading(false);
    Settle();
    Frames(10);
    EXPECT_EQ(first["78"]->image, nullptr);
    std::lock_guard lock(fake.mutex);
    // Compared as a whole and in order: 78 is absent because its run was superseded, 80 because it
    // already had a picture.
    EXPECT_EQ(fake.pictureRequests, (std::vector<std::string>{"/pictures/77/picture?64", "/pictures/79/picture?64"}));
}

// The first access makes the manager; once the application quits none is made.
TEST_F(SocialLoginTest, NoManagerIsMadeOnceTheApplicationQuits) {
    EXPECT_NE(SocialManager::instance(), nullptr);
    // Without this reset the manager made above would still exist, and the test would not show
    // that none is created.
    SocialManager::ResetForTests();
    SocialManager::OnApplicationQuit();
    EXPECT_EQ(SocialManager::instance(), nullptr);
    EXPECT_EQ(SocialManager::existing(), nullptr);
    SocialManager::ResetForTests();
}

} // namespace

TEST_F(SocialLoginTest, AReturnFromAPauseLogsInAgainWithTheHeldToken) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::vector<bool> pauses; // what the engine reports, in order
        size_t relogins;
    };
    const std::vector<Case> cases = {
        {"pause then resume", true, {true, false}, 1},
        {"the first unpaused report at launch is no resume", true, {false}, 0},
        {"two pauses and returns", true, {true, false, true, false}, 2},
        {"a return without a session held", false, {true, false}, 0},
    };
    for (const Case& c : cases) {
        SocialManager::ResetForTests();
        FacebookSession::ResetForTests();
        javaState = "CREATED";
        graphs.clear();
        if (c.loggedIn) {
            ASSERT_TRUE(LogIn({})) << c.name;
            Settle();
        } else {
            // Called for its effect: the manager has to exist to hear of the pause, even without a
            // login.
            Manager();
        }
        // Taken after the first login, whose own permission check must not count as a login after
        // a return.
        const size_t before = GraphCount("me/permissions");
        for (bool paused : c.pauses) {
            engine::Application::RaisePause(paused);
            Frame();
            // No SendState is needed: the fake's state is still OPENED from the first login, and
            // the renewed one reaches the permission check within a frame. It has to finish here,
            // since a login still running would refuse the next one and the case with two returns
            // would count 1.
            if (!paused && Manager().isRunningFacebookLogin) {
                // The renewed login runs to its end before the next pause.
                Answer(Last("me/permissions"), Granted());
                Frame();
                Answer(Last("me"), R"({"id":"1000","name":"Pat Player","first_name":"Pat"})");
                Frame();
                Answer(Last("me/friends"), FriendsAnswer({}));
                Frame();
            }
        }
        EXPECT_EQ(GraphCount("me/permissions") - before, c.relogins) << c.name;
        EXPECT_FALSE(engine::Application::isPaused()) << c.name;
    }
}
