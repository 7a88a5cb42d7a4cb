// The new high score's panel: who counts as passed, which of the three looks shows,
// the named best friend and the count of the others, and its buttons as the player
// taps them; and the celebration popup putting it up for a new high score.
#include "ui/rewards/celebration/BragCelebrationHandler.h"

#include "CelebrationTestSupport.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Texture2D.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/records/Friend.h"
#include "social/records/ProfileRecords.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/menus/models/CelebrationBackgroundHelper.h"
#include "ui/menus/models/UIModelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using State = BragCelebrationHandler::State;
using FriendList = BragCelebrationHandler::FriendList;

// Builds a friend whose id is "1" followed by the score, so a score of 3000 gives "13000". Friends
// with equal scores therefore share an id, and the tests tell them apart by pointer or by name.
std::shared_ptr<Friend> Pal(const std::string& name, int32_t score) {
    auto f = std::make_shared<Friend>();
    f->fbProfile = std::make_shared<FacebookProfile>();
    f->fbProfile->id = "1" + std::to_string(score);
    f->fbProfile->name = name;
    f->score = score;
    return f;
}

// Keeps the order of the list, so comparing the result with an expected vector checks the order as
// well as who is in it. A friend without a name comes out as "?".
std::vector<std::string> Names(const FriendList& friends) {
    std::vector<std::string> names;
    for (const auto& f : friends)
        names.push_back(f->name().value_or("?"));
    return names;
}

// One row runs through three rules in a chain: the scores and both limits give the passed list,
// the list gives the best friend, and whether there is one joins the two sign-in flags to give the
// state.
struct RuleCase {
    const char* name;
    std::vector<int32_t> scores; // highest first, as the manager sorts them
    // The lower limit is inclusive and highScore is an exclusive upper one. With 1000 and 5000, a
    // friend at 1000 is passed, while friends at 999 and at 5000 are not.
    int32_t threshold;
    int32_t highScore;
    bool facebook;
    bool gameCenter;
    std::vector<std::string> passed;
    // Empty when no best friend is expected, that is, when the rule returns null.
    std::string best;
    State state;
};

TEST(BragCelebrationRules, PassedFriendsBestFriendAndState) {
    // The rows are filled by position, so a field added to RuleCase anywhere but at its end shifts
    // the values in each of them.
    const std::vector<RuleCase> cases = {
        {"at the threshold counts, at the new high score does not",
         {5000, 1000},
         1000,
         5000,
         true,
         false,
         {"f1000"},
         "f1000",
         State::BeatenFriendsOnlineAll},
        {"above the high score and below the threshold are out",
         {9000, 999},
         1000,
         5000,
         true,
         false,
         {},
         "",
         State::BeatenOnlySelf},
        {"three passed: kept in order, the best first",
         {4000, 3000, 2000},
         0,
         5000,
         true,
         false,
         {"f4000", "f3000", "f2000"},
         "f4000",
         State::BeatenFriendsOnlineAll},
        {"Game Center only", {4000}, 0, 5000, false, true, {"f4000"}, "f4000", State::BeatenFriendsOnlyGcOnline},
        {"the social network wins over Game Center",
         {4000},
         0,
         5000,
         true,
         true,
         {"f4000"},
         "f4000",
         State::BeatenFriendsOnlineAll},
        {"friends passed but signed in nowhere",
         {4000},
         0,
         5000,
         false,
         false,
         {"f4000"},
         "f4000",
         State::BeatenOnlySelf},
        {"signed in with nobody in range", {6000}, 0, 5000, true, true, {}, "", State::BeatenOnlySelf},
        {"no friends at all", {}, 0, 5000, true, false, {}, "", State::BeatenOnlySelf},
    };
    for (const RuleCase& c : cases) {
        FriendList byScore;
        // Each friend is named after the score, 4000 becoming "f4000", so the expected lists can
        // be read directly against the scores of the row.
        for (int32_t s : c.scores)
            byScore.push_back(Pal("f" + std::to_string(s), s));
        const FriendList passed = BragCelebrationHandler::SurpassedFriends(byScore, c.threshold, c.highScore);
        EXPECT_EQ(Names(passed), c.passed) << c.name;
        const std::shared_ptr<Friend> best = BragCelebrationHandler::BestSurpassedFriend(passed);
        EXPECT_EQ(best ? best->name().value_or("?") : "", c.best) << c.name;
        // Having passed somebody is not enough: the row signed in nowhere has a best friend and
        // still expects BeatenOnlySelf. Being signed in is not enough either, as the rows with an
        // empty passed list show.
        EXPECT_EQ(BragCelebrationHandler::CalculateState(c.facebook, c.gameCenter, best != nullptr), c.state) << c.name;
    }
}

TEST(BragCelebrationRules, OnEqualScoresTheFirstInTheListIsTheBest) {
    const FriendList passed = {Pal("Ann", 3000), Pal("Bo", 3000), Pal("Cy", 2000)};
    // Compares the pointers. Ann and Bo both have 3000, so a search that let a later equal score
    // replace the earlier one would return Bo and fail here.
    EXPECT_EQ(BragCelebrationHandler::BestSurpassedFriend(passed), passed[0]);
}

// A fake network that counts login requests and notes whether a completion came with them. It
// never calls that completion, so no login finishes during a test.
class Network : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return false; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        // An empty std::function converts to false, so this records only whether the caller passed
        // something to call.
        withCallback = static_cast<bool>(onComplete);
        return true;
    }
    void FacebookLogout() override {}
    int logins = 0;
    bool withCallback = false;
};

// Sets up a score range of 1000 to 5000 and a recording social view. A test either makes the panel
// alone with Panel(), which stores it in the fixture, or lets the popup make one, in which case
// the panel member stays null.
class BragCelebrationTest : public CelebrationTest {
protected:
    void SetUp() override {
        CelebrationTest::SetUp();
        SocialNetwork::Install(&network);
        // The controller starts the session's brag threshold at the high score then.
        Controller();
        // Both values have to be set after the controller exists, or the threshold of 1000 would
        // be overwritten. Together they make a friend count from 1000 up to 4999.
        PlayerSave::SetHighScore(5000);
        PlayerSave::bragScoreThreshold = 1000;
    }
    // The adjacent literals join into one run of key and value pairs. The comma between two pieces
    // sits inside the literal, and the last piece ends without one. {0} takes the number of other
    // friends passed.
    std::string ExtraTexts() const override {
        return R"("BRAG_CELEBRATION_NEW_HIGHSCORE": "New high score!", "BRAG_CELEBRATION_JUST_BEAT": "You beat",)"
               R"("BRAG_CELEBRATION_FRIENDS_BEAT_LEFT": "and {0} more", "BRAG_CELEBRATION_BRAG_BUTTON": "Brag",)"
               R"("BRAG_CELEBRATION_COMPETE_WITH_FRIENDS_BUTTON": "Compete")";
    }
    // The panel goes first, while the network and the base fixture's scene still exist. The
    // threshold is static and outlives the test, so it is put back to 0 for the next one.
    void TearDown() override {
        if (panel) engine::Destroy(panel);
        SocialNetwork::Remove(&network);
        PlayerSave::bragScoreThreshold = 0;
        CelebrationTest::TearDown();
    }
    // The panel on its own under the overlay camera, reading the given social state.
    BragCelebrationHandler& Panel(BragCelebrationHandler::SocialView view) {
        // The view is handed over straight after the panel is made and before a frame runs, so the
        // first frame already works with the test's friends. Without an overlay camera the panel
        // is made with no parent.
        template_ = BragCelebrationHandler::BuildTemplate();
        engine::Camera* overlay = controller->CameraOverlay2d.get();
        panel = engine::Instantiate(template_, overlay ? overlay->transform() : nullptr);
        auto* handler = panel->GetComponent<BragCelebrationHandler>();
        handler->UseSocialForTests(std::move(view));
        return *handler;
    }
    // Exactly one of the two sign-ins is on: Facebook by default, Game Center when the flag is
    // false. The callbacks capture this fixture, so the returned view must not be used after the
    // test has ended.
    BragCelebrationHandler::SocialView Online(FriendList friends, bool facebook = true) {
        BragCelebrationHandler::SocialView view;
        view.friendsByScore = std::move(friends);
        view.facebookOpen = facebook;
        view.gameCenterSignedIn = !facebook;
        view.dialogsSupported = true;
        view.brag = [this](const FriendList& f) { bragged.push_back(f); };
        // The download is left unanswered. The friend and the handler are kept, so a test can
        // check who was asked for and decide itself when the picture arrives, if at all.
        view.downloadLargePicture = [this](const std::shared_ptr<Friend>& f,
                                           BragCelebrationHandler::PictureHandler handler) {
            pictureAskedFor = f;
            pictureHandler = std::move(handler);
        };
        return view;
    }
    // Returns "<hidden>" when the object is not found or has no label, which keeps that case apart
    // from a label that is shown with an empty text.
    std::string Text(const std::string& name) const {
        engine::GameObject* go = Named(name);
        auto* label = go ? go->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "<hidden>";
    }
    // Converts to frames of a sixtieth of a second. The cast cuts off fractions, so one frame is
    // added to be sure the time has passed: 0.5 seconds gives 30 + 1 = 31 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

    Network network;
    engine::GameObject* template_ = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<FriendList> bragged;
    std::shared_ptr<Friend> pictureAskedFor;
    BragCelebrationHandler::PictureHandler pictureHandler;
};

TEST_F(BragCelebrationTest, ThreePassedFriendsNameTheBestAndCountTwoOthersThenTheBragNamesAllThree) {
    // Top is above the high score of 5000 and Low is one below the threshold, so three remain,
    // with Cy exactly on the threshold. Ann is the best, which leaves 3 - 1 = 2 for the count.
    const FriendList friends = {Pal("Top", 9000), Pal("Ann", 4000), Pal("Bo", 3000), Pal("Cy", 1000), Pal("Low", 999)};
    BragCelebrationHandler& handler = Panel(Online(friends));
    Frames(2);
    EXPECT_EQ(Text("NewHighScoreTitle"), "New high score!");
    EXPECT_EQ(Text("HighScore"), "5000");
    EXPECT_EQ(Named("FriendPicture"), nullptr) << "the picture waits for the first second";
    // The large picture is already requested in the first frames, while its widget is still
    // hidden, and it is the best passed friend who is asked for, not Top at the head of the list.
    ASSERT_EQ(pictureAskedFor, friends[1]);
    // Waits out the first step and then the whole fade, since the picture's alpha is expected to
    // have reached 1 below.
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + BragCelebrationHandler::PICTURE_FADE_SECONDS);
    EXPECT_EQ(handler.state(), State::BeatenFriendsOnlineAll);
    EXPECT_EQ(Text("JustBeat"), "You beat");
    EXPECT_EQ(Text("FriendName"), "Ann");
    EXPECT_EQ(Text("FriendsLeft"), "and 2 more");
    EXPECT_NE(Named("AllFriends"), nullptr);
    EXPECT_EQ(Named("GameCenterFriends"), nullptr);
    EXPECT_EQ(Named("NoFriends"), nullptr);
    EXPECT_FLOAT_EQ(Named("Picture")->GetComponent<engine::ui::Widget>()->alpha(), 1.0f);

    ASSERT_TRUE(TapControl("BragButton"));
    ASSERT_EQ(bragged.size(), 1u);
    // The brag gets the whole passed list in order, including the two friends the panel only
    // counts.
    EXPECT_EQ(Names(bragged[0]), (std::vector<std::string>{"Ann", "Bo", "Cy"}));

    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    // Answers the request late, after the fade has ended, and the texture still has to reach the
    // widget.
    pictureHandler(friends[1], picture);
    EXPECT_EQ(Named("Picture")->GetComponent<engine::ui::TextureWidget>()->mainTexture(), picture);
}

TEST_F(BragCelebrationTest, OnePassedFriendHidesTheCountOfOthers) {
    Panel(Online({Pal("Ann", 4000)}));
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + 0.1f);
    EXPECT_EQ(Text("FriendName"), "Ann");
    // With one friend passed there are 1 - 1 = 0 others, and the line is hidden instead of reading
    // "and 0 more".
    EXPECT_EQ(Named("FriendsLeft"), nullptr);
}

TEST_F(BragCelebrationTest, GameCenterOnlyOffersTheLoginWithoutACompletion) {
    // The false turns Facebook off and Game Center on, which leads to the look with a login button
    // in place of the brag button.
    Panel(Online({Pal("Ann", 4000)}, false));
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + 0.1f);
    EXPECT_EQ(Named("BragButton"), nullptr);
    ASSERT_TRUE(TapControl("CompeteButton"));
    EXPECT_EQ(network.logins, 1);
    EXPECT_FALSE(network.withCallback);
}

TEST_F(BragCelebrationTest, WithoutFeedDialogsTheBragButtonIsHidden) {
    BragCelebrationHandler::SocialView view = Online({Pal("Ann", 4000)});
    // Only this flag differs from the normal online case, so the friends' look must still appear
    // while its brag button cannot be tapped.
    view.dialogsSupported = false;
    Panel(std::move(view));
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + 0.1f);
    EXPECT_NE(Named("AllFriends"), nullptr);
    EXPECT_FALSE(Hittable("BragButton"));
}

TEST_F(BragCelebrationTest, NobodyPassedShowsOnlyTheOwnRecordAndTheBragDoesNothing) {
    // Top stands exactly at the high score and Low just under the threshold. Both fall outside the
    // range, so the passed list is empty although the player is signed in.
    BragCelebrationHandler& handler = Panel(Online({Pal("Top", 5000), Pal("Low", 999)}));
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + BragCelebrationHandler::PICTURE_FADE_SECONDS);
    EXPECT_EQ(handler.state(), State::BeatenOnlySelf);
    EXPECT_NE(Named("NoFriends"), nullptr);
    EXPECT_EQ(Named("FriendPicture"), nullptr);
    ASSERT_NE(Named("JustBeat"), nullptr);
    // The label's object still exists in this look and is hidden by its alpha, so looking for a
    // null object would not work here.
    EXPECT_FLOAT_EQ(Named("JustBeat")->GetComponent<engine::ui::Label>()->alpha(), 0.0f);
    EXPECT_EQ(pictureAskedFor, nullptr);
    // Calls the click method directly, so the check does not depend on a button being on screen.
    // With nobody passed, the brag callback must not run.
    handler.BragBtnClicked();
    EXPECT_TRUE(bragged.empty());
}

TEST_F(BragCelebrationTest, TheStateStaysAsFirstReadForThisCelebration) {
    FriendList friends = {Pal("Ann", 4000)};
    BragCelebrationHandler& handler = Panel(Online(friends));
    // This first read fixes the state. The changes below would otherwise alter it: a high score of
    // 100 puts Ann's 4000 out of range, and the empty view is signed in nowhere.
    EXPECT_EQ(handler.state(), State::BeatenFriendsOnlineAll);
    PlayerSave::SetHighScore(100);
    handler.UseSocialForTests(BragCelebrationHandler::SocialView{});
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + 0.1f);
    EXPECT_EQ(handler.state(), State::BeatenFriendsOnlineAll);
    EXPECT_EQ(Text("FriendName"), "Ann");
}

TEST_F(BragCelebrationTest, ANewHighScoreIsCelebratedWithThePanelOverTheOwnRecordWhenNobodyIsOnline) {
    Queue(Make(Origin::NewHighScore, Type::highscore));
    Celebrate();
    ASSERT_TRUE(Shown());
    // This panel belongs to the popup. The fixture's own pointer stays null, so TearDown leaves it
    // alone and the last check can show that it went with the popup.
    BragCelebrationHandler* handler = Popup().bragCelebrationHandler();
    ASSERT_NE(handler, nullptr);
    Seconds(BragCelebrationHandler::FIRST_STEP_SECONDS + 0.1f);
    EXPECT_EQ(handler->state(), State::BeatenOnlySelf);
    EXPECT_EQ(Text("NewHighScoreTitle"), "New high score!");
    EXPECT_EQ(Text("HighScore"), "5000");
    EXPECT_NE(Named("NoFriends"), nullptr);
    // The continue tap is tried only once the popup waits for it, and the frames after the tap
    // give it time to close.
    ASSERT_TRUE(UntilWaiting());
    Frames(2);
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
    Frames(2);
    EXPECT_EQ(Named("NewHighScoreTitle"), nullptr) << "the panel goes with the popup";
}

// The brag panel is drawn in front of the popup's full-screen background, also when the
// popup was lifted over another one.
TEST_F(BragCelebrationTest, TheBragPanelIsInFrontOfThePopup) {
    Queue(Make(Origin::NewHighScore, Type::highscore));
    Celebrate();
    ASSERT_TRUE(Shown());
    BragCelebrationHandler* handler = Popup().bragCelebrationHandler();
    ASSERT_NE(handler, nullptr);
    const auto* popupPanel = Popup().GetComponent<engine::ui::Panel>();
    const auto* bragPanel = handler->GetComponent<engine::ui::Panel>();
    // Both panels have to be there before their depths are read through the pointers.
    ASSERT_TRUE(popupPanel && bragPanel);
    EXPECT_GT(bragPanel->depth(), popupPanel->depth());
}

// Hands the brag panel the popup makes the test's social state before the popup reads
// it (the panel reads the social manager otherwise).
class SocialFeed : public engine::Behaviour {
public:
    SocialFeed() = default;
    SocialFeed(const SocialFeed&) = default;
    // Static because the popup makes its panel itself and the test never holds the component
    // beforehand. While it is empty, Awake leaves the panel's social state as it is.
    static inline std::optional<BragCelebrationHandler::SocialView> view;
    void Awake() override {
        // Looks for the handler on its own object, so this component has to be added to the same
        // object of the template that carries the handler.
        if (auto* handler = GetComponent<BragCelebrationHandler>(); handler && view) handler->UseSocialForTests(*view);
    }
};

// The celebration over the scene's menu models: a plain model template, the anchor the
// high score's model goes under and the celebration backdrop with its stripes.
class HighScoreBackdropTest : public BragCelebrationTest {
protected:
    void SetUp() override {
        BragCelebrationTest::SetUp();
        engine::GameObject* scene = engine::GameObject::Create("MenuModels");
        anchor = Child(*scene, "TutorialPopupAnchor");
        models = scene->AddComponent<Menus::UIModelController>();
        models->TutorialPopupAnchor = anchor;
        models->ModelPrefab = engine::GameObject::CreateAsset("MenuCharacter");
        engine::GameObject* backdropObject = Child(*scene, "Backdrop");
        backdrop = backdropObject->AddComponent<Menus::CelebrationBackgroundHelper>();
        backdrop->backgroundRoot = engine::Ref<engine::Transform>(Child(*backdropObject, "Root")->transform());
        stripes = Child(*backdropObject, "Stripes");
        backdrop->celebrationCloner = engine::Ref<engine::Transform>(stripes->transform());
        // Starts hidden, so a visible backdrop later on shows that the celebration turned it on.
        backdrop->Hide();
        models->celebrationBackgroundHelper = backdrop;
        // The popup's panel template learns the social state of each case.
        engine::GameObject* popupTemplate = engine::Resources::LoadTemplate(
            std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::CELEBRATION_POPUP));
        ASSERT_NE(popupTemplate, nullptr);
        engine::GameObject* panelTemplate =
            popupTemplate->GetComponent<CelebrationPopup>()->_bragCelebrationHandlerPrefab.get();
        ASSERT_NE(panelTemplate, nullptr);
        // Changing the template once is enough: the panels made from it bring the feed along, and
        // each case only has to set the static view.
        panelTemplate->AddComponent<SocialFeed>();
    }
    void TearDown() override {
        // The stored view holds callbacks that point to this fixture. It is static and would
        // outlive the fixture, so it is cleared here.
        SocialFeed::view.reset();
        BragCelebrationTest::TearDown();
    }
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent.transform(), false);
        return child;
    }

    engine::GameObject* anchor = nullptr;
    engine::GameObject* stripes = nullptr;
    Menus::UIModelController* models = nullptr;
    Menus::CelebrationBackgroundHelper* backdrop = nullptr;
};

// Only the player's own record beaten: the player's board with the stripes (the high
// score's model); friends passed: the disco lights, turning, and no model.
TEST_F(HighScoreBackdropTest, ANewHighScorePicksTheStripesForTheOwnRecordAndTheDiscoLightsForFriendsPassed) {
    struct Case {
        const char* name;
        FriendList friends;
        State state;
        // The two looks exclude each other: true expects the turning lights without the high
        // score's model, false expects the model.
        bool disco;
    };
    // Top at 9000 is above the high score in both rows and never counts. Ann at 4000 is the only
    // difference, and she alone switches the look.
    const Case cases[] = {
        {"nobody passed", {Pal("Top", 9000)}, State::BeatenOnlySelf, false},
        {"a friend passed", {Pal("Top", 9000), Pal("Ann", 4000)}, State::BeatenFriendsOnlineAll, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the celebration starts, because the feed reads it once, when the
        // popup's panel wakes up.
        SocialFeed::view = Online(c.friends);
        Queue(Make(Origin::NewHighScore, Type::highscore));
        Celebrate();
        ASSERT_TRUE(Shown());
        BragCelebrationHandler* handler = Popup().bragCelebrationHandler();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->state(), c.state);
        // The model must both have been made and be the active one. Either sign alone would not
        // tell that the board is on show.
        const bool modelShown = models->CachedEntry(ModelScreen::CelebrationHighScore) != nullptr &&
                                models->currentActivatedScreenModel() == ModelScreen::CelebrationHighScore;
        EXPECT_EQ(modelShown, !c.disco) << "the high score's board with the stripes";
        EXPECT_EQ(backdrop->visible() && backdrop->shouldRotate && !stripes->activeSelf(), c.disco)
            << "the disco lights, turning, without the stripes";
        ASSERT_TRUE(UntilWaiting());
        Frames(2);
        ASSERT_TRUE(TapContinue());
        Frames(3);
        ASSERT_FALSE(Shown());
        // The next case starts from a clean backdrop and no high-score model.
        models->DeactivateCelebrationPopupModels();
        // Removes the cached entry as well, since modelShown looks at the cache and a model left
        // from the first row could count in the second.
        models->ClearScreenAnchor(ModelScreen::CelebrationHighScore);
        Frames(2);
    }
}

} // namespace
