// The feed dialogs of a brag and a recommendation through a scripted session, and
// the texts they take from the localization.
#include "SocialFixture.h"

#include "analytics/facade/Flurry.h"
#include "engine/resources/Resources.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "support/EnglishTexts.h"
#include "support/FileTestSupport.h"

namespace {

// Opens the feed dialogs of a brag and a recommendation, compares the parameters they carry, and
// then plays back a result to see whether an event is logged or a popup shown. A last test follows
// a brag to the game's backend and reads the fields of the request. The tests that need a session
// log in and settle first, because without one the dialogs are refused. The expected texts come
// from short templates installed by the fixture, so a result shows which template was chosen and
// what filled each placeholder.
class SocialManagerReportsTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // The templates begin with a word for their case, followed by the score, the device and
        // the names; in the last one {4} is a number of people instead of a name. The former root
        // is kept for TearDown, and Strings is initialized only after these texts are in place.
        previousRoot = UseEnglishTexts(resources, R"({"FACEBOOK_BRAG_MESSAGE_BEAT_NONE":"none {0} {1}",)"
                                                  R"("FACEBOOK_BRAG_MESSAGE_BEAT_ONE":"one {0} {1} {2}",)"
                                                  R"("FACEBOOK_BRAG_MESSAGE_BEAT_TWO":"two {0} {1} {2}/{3}",)"
                                                  R"("FACEBOOK_BRAG_MESSAGE_BEAT_THREE":"three {0} {1} {2}/{3}/{4}",)"
                                                  R"("FACEBOOK_BRAG_MESSAGE_BEAT_MANY":"many {0} {1} {2}/{3}+{4}",)"
                                                  R"("FACEBOOK_RECOMMEND_CAPTION":"play it","FACEBOOK":"Network",)"
                                                  R"("FACEBOOK_DIALOG_ERROR_MESSAGE":"no post","OK":"Fine"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
    }
    void TearDown() override {
        DropEnglishTexts(previousRoot);
        SocialFixture::TearDown();
    }

    // The Facebook profile is what makes this a friend on the network. Its id is the user id as
    // text, so 14 becomes "14".
    static std::shared_ptr<Friend> OnNetwork(int32_t userid, int32_t score, const std::string& fullName) {
        auto f = std::make_shared<Friend>();
        f->userid = userid;
        f->score = score;
        f->fbProfile = std::make_shared<FacebookProfile>();
        f->fbProfile->id = std::to_string(userid);
        f->fbProfile->fullName = fullName;
        return f;
    }
    static std::string Text(const Graph& dialog, const char* key) {
        const engine::JsonValue* value = dialog.parameters.Find(key);
        return value && value->GetString() ? *value->GetString() : std::string("<none>");
    }

    TempFolder resources;
    std::string previousRoot;
};

// Installed while it lives.
struct EventRecorder : IFlurry {
    EventRecorder() { Flurry::Install(this); }
    // Takes the recorder out again, so that Flurry is not left with a pointer to a destroyed
    // object.
    ~EventRecorder() override { Flurry::Remove(this); }
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>&) override {
        events.emplace_back(eventName);
    }
    std::vector<std::string> events;
};

// The player's high score is 1000; only friends on the network below it count, best first.
TEST_F(SocialManagerReportsTest, TheBragTextFollowsTheNumberOfBeatenFriends) {
    ASSERT_TRUE(LogIn({}));
    Settle();
    socialtest::SetHighScore(1000);
    // Its score of 10 is below the high score, but it has no Facebook profile. If it were counted,
    // the "one" row would turn into the text for two.
    auto gameCenterOnly = std::make_shared<Friend>();
    gameCenterOnly->userid = 9;
    gameCenterOnly->score = 10;
    gameCenterOnly->gcProfile = std::make_shared<GameCenterProfile>();
    struct Case {
        const char* name;
        SocialManager::FriendList friends;
        std::string description;
    };
    // An equal score is not beaten: 1000 is left out while 999 counts. Up to three names are
    // written out. With five friends the order by score is Bob 5, Cy 4, Di 3, Ed 2, Ann 1; the
    // first two are named and 5 - 2 = 3 remain as the number.
    const Case cases[] = {
        {"none beaten",
         {OnNetwork(1, 1000, "Ann"), OnNetwork(2, 5000, "Bob"), gameCenterOnly},
         "none 1000 Android Device"},
        {"one", {OnNetwork(1, 999, "Ann"), gameCenterOnly}, "one 1000 Android Device Ann"},
        {"two best first", {OnNetwork(1, 100, "Ann"), OnNetwork(2, 900, "Bob")}, "two 1000 Android Device Bob/Ann"},
        {"three",
         {OnNetwork(1, 300, "Ann"), OnNetwork(2, 200, "Bob"), OnNetwork(3, 100, "Cy")},
         "three 1000 Android Device Ann/Bob/Cy"},
        {"five: two named and three others",
         {OnNetwork(1, 1, "Ann"), OnNetwork(2, 5, "Bob"), OnNetwork(3, 4, "Cy"), OnNetwork(4, 3, "Di"),
          OnNetwork(5, 2, "Ed")},
         "many 1000 Android Device Bob/Cy+3"},
        // A name is shown as written, even one that looks like a placeholder.
        {"a name with braces", {OnNetwork(1, 900, "{3}"), OnNetwork(2, 800, "Bob")}, "two 1000 Android Device {3}/Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        Manager().BragFacebook(c.friends);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].path, "feed");
        // In the row with the name "{3}", filling the placeholders one after another over the
        // whole text would replace that name too and give "Bob/Bob".
        EXPECT_EQ(Text(dialogs[0], "description"), c.description);
        EXPECT_EQ(Text(dialogs[0], "name"), "New Orvane Skarrows High Score");
        EXPECT_EQ(Text(dialogs[0], "caption"), "Download Orvane Skarrows now");
        EXPECT_EQ(Text(dialogs[0], "link"), BuildConfiguration::Get().facebookPostUrl);
    }
}

TEST_F(SocialManagerReportsTest, WithoutAnOpenSessionTheFeedDialogsOnlyLog) {
    SocialManager& m = Manager();
    size_t refused = 0;
    // Counts the matching errors logged so far. As `refused` goes up by one before each
    // comparison, a call must add exactly one entry.
    auto refusals = [this] {
        size_t n = 0;
        for (const engine::LogEntry& e : log->Entries())
            n += e.type == engine::LogType::Error && e.message == "Not logged in to facebook" ? 1 : 0;
        return n;
    };
    m.BragFacebook({OnNetwork(1, 1, "Ann")});
    EXPECT_EQ(refusals(), ++refused);
    m.RecommendAppFacebook();
    EXPECT_EQ(refusals(), ++refused);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(SocialManagerReportsTest, TheRecommendationNamesTheGameWithTheLocalizedCaption) {
    ASSERT_TRUE(LogIn({}));
    Settle();
    Manager().RecommendAppFacebook();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].path, "feed");
    EXPECT_EQ(Text(dialogs[0], "name"), "Orvane Skarrows");
    // Present but empty; the localized caption text goes into the description instead.
    EXPECT_EQ(Text(dialogs[0], "caption"), "");
    EXPECT_EQ(Text(dialogs[0], "description"), "play it");
}

// A post is counted, an error is shown in the device's popup, and a dialog closed
// without either does nothing.
TEST_F(SocialManagerReportsTest, TheFeedDialogsAnswerByTheirResult) {
    ASSERT_TRUE(LogIn({}));
    Settle();
    socialtest::SetHighScore(1000);
    EventRecorder recorder;
    auto* device = Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::CreatePlugin();
    struct Case {
        const char* name;
        bool brag;
        std::string answer; // after the cookie
        std::vector<std::string> events;
        bool popup;
    };
    // A post id leads to the event, an error to the popup, and an empty result to neither. The
    // answer is placed behind the cookie, so the first row is sent as
    // {"cookie":N,"result":{"post_id":"9_1"}}, with N the ticket of the dialog.
    const Case cases[] = {
        {"brag posted", true, R"(,"result":{"post_id":"9_1"})", {"Social bragged Facebook"}, false},
        {"brag failed", true, R"(,"error":{"errormessage":"down"})", {}, true},
        {"brag closed", true, R"(,"result":{})", {}, false},
        {"recommendation posted", false, R"(,"result":{"post_id":"9_2"})", {"Share link on Facebook"}, false},
        {"recommendation failed", false, R"(,"error":{"errormessage":"down"})", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        recorder.events.clear();
        // A popup left open by the row before would be mistaken for one of this row, so it is
        // closed by its first button.
        if (device->isShowingPopup()) {
            ASSERT_TRUE(device->PressPopupButton(0));
        }
        if (c.brag) {
            // An empty friend list still opens a dialog here, unlike in the brag to the backend.
            Manager().BragFacebook({});
        } else {
            Manager().RecommendAppFacebook();
        }
        ASSERT_EQ(dialogs.size(), 1u);
        FacebookSession::instance()->OnFacebookSessionDialogComplete(
            R"({"cookie":)" + std::to_string(dialogs[0].ticket) + c.answer + "}");
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(device->isShowingPopup(), c.popup);
        if (c.popup) {
            EXPECT_EQ(device->popupTitle(), "Network");
            EXPECT_EQ(device->popupMessage(), "no post");
            EXPECT_EQ(device->popupButtons(), std::vector<std::string>{"Fine"});
        }
    }
}

TEST_F(SocialManagerReportsTest, ABragToTheBackendListsTheFriendsOfAnyNetwork) {
    ASSERT_TRUE(LogIn({}));
    Settle();
    socialtest::SetHighScore(1000);
    EventRecorder recorder;
    auto gameCenter = std::make_shared<Friend>();
    gameCenter->userid = 15;
    gameCenter->gcProfile = std::make_shared<GameCenterProfile>();
    auto offline = std::make_shared<Friend>();
    offline->userid = 16;
    // Two of the four are sent: 14 with relation 1 for Facebook and 15 with relation 2 for Game
    // Center. The friend without a profile and the one with user id 0 are left out. The two lists
    // run in parallel, so an entry left out must be missing from both.
    Manager().BragNotify(500, {OnNetwork(14, 300, "Ann"), gameCenter, offline, OnNetwork(0, 1, "Unknown")});
    // Nobody remains to be told in this call or the next, so neither sends a request nor logs the
    // event; both counts below stay at one.
    Manager().BragNotify(500, {offline});
    Manager().BragNotify(500, {});
    Settle();
    ASSERT_EQ(fake.Count("/brag.php"), 1u);
    const auto sent = fake.Exchanges("/brag.php")[0];
    // The old score is the argument of the call, the new one the saved high score.
    EXPECT_EQ(sent.fields.at("oldscore"), "500");
    EXPECT_EQ(sent.fields.at("newscore"), "1000");
    EXPECT_EQ(sent.fields.at("useridlist"), "14;15");
    EXPECT_EQ(sent.fields.at("relationlist"), "1;2");
    EXPECT_EQ(sent.fields.at("fbname"), "Pat Player");
    EXPECT_EQ(sent.fields.at("gcname"), "");
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "Social bragged"), 1);
}

} // namespace
