// The conflict popup and its question as the player meets them: the recommended
// side's banner, keeping either side through the question (tapped through the hit
// test), and cancelling it.
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/slideins/SlideInTemplates.h"

namespace {

using namespace cloudsavetest;
using Cloud::UI::CloudSaveComparisonPopup;
using Cloud::UI::CloudSaveConfirmationPopup;

class ComparisonPopupTest : public CloudSavePopupTest {
protected:
    // The conflict, met from the status popup as the player does.
    void OpenConflict(const std::string& characters) {
        // The conflict has to exist before the popups that present it are opened. The status popup
        // stays open underneath, which is why the tests that cancel find two popups and the one
        // that accepts sees both close.
        MeetConflict(characters);
        Open("CloudSaveStatusPopup");
        Open("CloudSaveComparisonPopup");
    }
};

TEST_F(ComparisonPopupTest, TheRecommendedSideCarriesTheBannerAndTheCellsCompare) {
    struct Case {
        const char* characters;
        bool localBanner, cloudBanner;
    };
    // This device holds one character: two more online recommend them; none online, this device.
    for (const Case& c : {Case{"3", false, true}, Case{"0", true, false}, Case{"1", false, false}}) {
        SCOPED_TRACE(c.characters);
        controller->CloseAllPopups();
        Frame();
        // Each case needs a conflict of its own, so the state and the save folder of the previous
        // case are wiped before OpenConflict builds the next one.
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        OpenConflict(c.characters);
        // Find gives null for a part that is not showing, so comparing with nullptr turns it into
        // a yes or no. With "1" both sides are level and neither banner may appear.
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner") != nullptr, c.localBanner);
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "CloudBlock", "Banner") != nullptr, c.cloudBanner);
    }
    // Rows that differ come first: with the characters equal, the keys (a fresh
    // profile's 5 against none), then the multiplier in its place.
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    // These checks read the popup left by the last case, "1". rfind with position 0 can match only
    // at the start, so a result of 0 means the text begins with "5 "; the space keeps a value such
    // as 50 from passing.
    EXPECT_EQ(popup->_local.cells[1]->text().rfind("5 ", 0), 0u) << popup->_local.cells[1]->text();
    EXPECT_EQ(popup->_cloud.cells[1]->text().rfind("0 ", 0), 0u) << popup->_cloud.cells[1]->text();
    EXPECT_EQ(popup->_local.cells[2]->text().rfind("x1 ", 0), 0u) << popup->_local.cells[2]->text();
    // Index 1 is the keys row here: 5 against 0 marks an improvement on this device and none on
    // the cloud side.
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "Improvement1"));
    EXPECT_FALSE(Find("CloudSaveComparisonPopup", "CloudBlock", "Improvement1"));
}

TEST_F(ComparisonPopupTest, EachSideShowsWhereItIsAndTheBannerSaysWhy) {
    OpenConflict("3");
    // A part that is not showing gives "(hidden)", so the comparison fails with a readable text
    // and no null object is used.
    auto sprite = [&](const std::string& block, const std::string& part) {
        engine::GameObject* go = Find("CloudSaveComparisonPopup", block, part);
        return go ? go->GetComponent<engine::ui::Sprite>()->spriteName() : std::string("(hidden)");
    };
    EXPECT_EQ(sprite("LocalBlock", "TopIcon"), "ic_phone");
    EXPECT_EQ(sprite("CloudBlock", "TopIcon"), "ic_cloud");
    EXPECT_EQ(sprite("LocalBlock", "CellIcon0"), "ic_saved");
    EXPECT_EQ(sprite("CloudBlock", "CellIcon0"), "ic_saved");
    EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "Banner", "BannerTop"),
              Cloud::UI::Text("CLOUDSAVE_COMPARISON_LABEL_HEADER"));
    EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "Banner", "BannerBottom"),
              Cloud::UI::Text("CLOUDSAVE_COMPARISON_LABEL_SUBHEADER"));
    // Backgrounds alternate down the cells, starting with one.
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "CellBackground0"));
    // Even cells have a background and odd ones do not, so cells 0, 1 and 2 show the whole
    // pattern.
    EXPECT_FALSE(Find("CloudSaveComparisonPopup", "LocalBlock", "CellBackground1"));
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "CellBackground2"));
    // The keys are this device's improvement: grape; the cloud's fewer keys stay white.
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    // The colour follows the comparison, not the side: the better value of a row is grape, and the
    // other stays white with a royale effect.
    EXPECT_EQ(popup->_local.cells[1]->color(), palette.grape);
    EXPECT_EQ(popup->_cloud.cells[1]->color(), palette.white);
    EXPECT_EQ(popup->_cloud.cells[1]->effectColor(), palette.royale);
}

TEST_F(ComparisonPopupTest, IconsKeepTheShapeOfTheirArtInsideTheirFrames) {
    // The art is registered before the popup opens, because the icon sizes checked below depend on
    // it.
    RegisterOwnArt();
    OpenConflict("3");
    struct Case {
        const char* block;
        const char* part;
        int32_t width, height;
    };
    // The cases cover a wide, a square and a tall icon. The longer side is 20 and the other
    // follows the shape, so art twice as wide as high ends at 20 by 10, and art twice as high as
    // wide at 10 by 20.
    for (const Case& c : {Case{"LocalBlock", "TopIcon", 20, 10}, Case{"CloudBlock", "TopIcon", 20, 20},
                          Case{"LocalBlock", "CellIcon0", 10, 20}, Case{"LocalBlock", "CellIcon1", 20, 20}}) {
        SCOPED_TRACE(std::string(c.block) + " " + c.part);
        engine::GameObject* go = Find("CloudSaveComparisonPopup", c.block, c.part);
        ASSERT_NE(go, nullptr);
        const auto* sprite = go->GetComponent<engine::ui::Sprite>();
        EXPECT_EQ(sprite->width(), c.width);
        EXPECT_EQ(sprite->height(), c.height);
    }
}

TEST_F(ComparisonPopupTest, TheQuestionShowsInItsCornerWhatItIsAboutAndWhatTheStepDoes) {
    using State = Cloud::UI::CloudSaveConfirmationPopupPayload::ConfirmationState;
    struct Case {
        State state;
        const char* icon;
        const char* accent;
    };
    for (const Case& c :
         {Case{State::Disconnect, "ic_cloud", "ic_x_red"}, Case{State::KeepLocal, "ic_phone", "ic_upload"},
          Case{State::KeepOnline, "ic_cloud", "ic_download"}, Case{State::LoadProgress, "ic_cloud", "ic_download"}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        controller->CloseAllPopups();
        Frame();
        // The question gets its state from this payload, not from Open, so the payload must be
        // prepared first. The popup is closed at the top of each round so that every state is
        // shown afresh.
        Cloud::UI::CloudSaveConfirmationPopupPayload::PreparePayload(c.state, nullptr, nullptr);
        Open("CloudSaveConfirmationPopup");
        // KeepOnline and LoadProgress expect the same pair of icons, since both bring the cloud
        // copy down; Disconnect shares only the cloud with them.
        for (const auto& [part, sprite] : {std::pair{"CornerIcon", c.icon}, std::pair{"CornerAccentIcon", c.accent}}) {
            engine::GameObject* go = Find("CloudSaveConfirmationPopup", "", part);
            ASSERT_NE(go, nullptr) << part;
            EXPECT_EQ(go->GetComponent<engine::ui::Sprite>()->spriteName(), sprite) << part;
        }
    }
    auto* popup =
        controller->GetScreenFromCache("CloudSaveConfirmationPopup")->GetComponent<CloudSaveConfirmationPopup>();
    // Checked once, after the loop, on the popup as the last state left it: both buttons need the
    // same midnight outline.
    for (engine::ui::Label* label : {popup->_badButtonLabel.get(), popup->_goodButtonLabel.get()}) {
        EXPECT_EQ(label->effectStyle(), engine::ui::LabelEffect::Outline);
        EXPECT_EQ(label->effectColor(), ::UI::ColorData::instance().midnight);
    }
}

TEST_F(ComparisonPopupTest, KeepingThisDeviceAsksFirstThenClosesThreePopups) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), "CloudSaveConfirmationPopup");
    // Refusing first proves that the answer leaves the conflict open: the same button must be able
    // to raise the question again just below.
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), "CloudSaveComparisonPopup");
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);

    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    // Checked before any frame has run: the question, the comparison and the status popup all
    // close with the tap itself, without waiting for the save to finish.
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    // Resolving the conflict goes on over several frames, so the state is read only after these
    // have passed.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    // Keeping this device must leave its own file as it was; "theirs" here would mean that the
    // cloud copy had been written over it.
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

TEST_F(ComparisonPopupTest, KeepingTheOnlineProgressTakesTheCloudCopy) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "CloudBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    // The local file now holds the cloud copy's content, which shows that the download replaced it
    // and that more than the state changed.
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "theirs");
}

TEST_F(ComparisonPopupTest, AConflictGoneMeanwhileLeavesTheAnswerHarmless) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    // The conflict is ended while the question is still on screen, so the tap below answers
    // something that no longer exists.
    CloudSave::workingCopy()->Abort();
    for (int i = 0; i < 4; ++i)
        Frame();
    // Without this the test could pass while the resolver was still there, and the missing one
    // would never be tried.
    ASSERT_EQ(CloudSave::conflictResolver(), nullptr);
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    // Only leaving the conflict is required, not one particular state; the file check after it
    // shows that the late answer wrote nothing over the local progress.
    EXPECT_NE(CloudSave::state(), CloudSaveState::Conflict);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

// The banners exist and the player's age is known, so slide-ins show.
class AnsweredComparisonTest : public ComparisonPopupTest {
protected:
    void SetUp() override {
        // Before the controller, which finds its banners when it is made.
        SlideInTemplates::Register();
        ComparisonPopupTest::SetUp();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        // Texts of their own, so that the two messages differ.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        // Strings are dropped before Init so that they are built from the fresh locale data and
        // not from what an earlier test loaded.
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // English is picked by its locale code, and entries without a locale are skipped. Literal
        // labels in the tests below, such as "Coins: 180,000", rely on this language.
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == "en") Strings::SetLanguage(language);
        // The handler writes into this fixture's list, so the connection is kept in a member and
        // cut first thing in TearDown.
        shown = UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& s) { banners.push_back(s); });
    }
    // The slide-in templates go only after the base TearDown, the mirror of SetUp, where they are
    // registered before the base makes the controller.
    void TearDown() override {
        shown.Disconnect();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        ComparisonPopupTest::TearDown();
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
    }
    // Shown or still waiting for the banner slot.
    int Messages(const std::string& text) const {
        // The count adds the slide-ins already reported as shown to those still in the
        // controller's queue, so a message is found whether or not another banner is holding it
        // back.
        int count = 0;
        for (const std::vector<SlideIn>* list : {&banners, &controller->slideInQueue()})
            for (const SlideIn& s : *list)
                count += s.type == SlideInType::CloudSaveMessage && s.stringValue == text ? 1 : 0;
        return count;
    }
    Connection shown;
    std::vector<SlideIn> banners;
};

TEST_F(AnsweredComparisonTest, EachAnswerIsReportedAndAnnouncedBySlideIn) {
    struct Case {
        const char* block;
        const char* side;
        const char* state;
        const char* message;
        // The message waits for the downloaded record's refresh to begin.
        bool delayed;
    };
    for (const Case& c :
         {Case{"LocalBlock", "UsingMine", "KeepLocal", "CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_LOCAL", false},
          Case{"CloudBlock", "UsingTheirs", "KeepCloud", "CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_CLOUD", true}}) {
        SCOPED_TRACE(c.block);
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        OpenConflict("3");
        // Cleared after the conflict is open, so that only what the answer itself causes is
        // counted.
        analytics.events.clear();
        banners.clear();
        TapOn("CloudSaveComparisonPopup", c.block, "KeepButton");
        TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
        // Read before any frame runs: keeping this device is announced at once, while the cloud
        // answer must still be silent.
        EXPECT_EQ(Messages(Cloud::UI::Text(c.message)), c.delayed ? 0 : 1);
        // Past the delay, at the frame rate.
        Frames(40);
        // Exactly one in both cases: the delayed message has arrived by now, and the immediate one
        // has not been repeated.
        EXPECT_EQ(Messages(Cloud::UI::Text(c.message)), 1);
        // Three characters online against one here recommend the cloud in both cases, so the
        // source stays the same and only the side chosen differs. Keeping this device gives
        // "Source=FromComparisonRecommendingTheirs FromComparisonRecommendingTheirs=UsingMine".
        const std::string source = "FromComparisonRecommendingTheirs";
        EXPECT_EQ(Events("CloudSave Conflict Resolved Source=" + source + " " + source + "=" + c.side), 1);
        EXPECT_EQ(Events(std::string("CloudSave Confirmation Popup ") + c.state + "=Good state=" + c.state), 1);
    }
}

// What was paid for stands on each side, and a copy that lacks it is not the one
// recommended, however much better it weighs (three characters against one here).
TEST_F(AnsweredComparisonTest, EachSideShowsItsCoinsAndPurchasesAndTheSideKeepingAPackIsRecommended) {
    struct Case {
        const char* what;
        int32_t coins, purchases;
        bool localBanner, cloudBanner;
        const char* localCoins;
        const char* localPurchases;
    };
    for (const Case& c : {Case{"nothing bought", 0, 0, false, true, "Coins: 0", "Purchases: 0"},
                          Case{"a pack bought here", 180000, 1, true, false, "Coins: 180,000", "Purchases: 1"}}) {
        SCOPED_TRACE(c.what);
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        // Coins and purchases are set in both cases, zero included, and before the conflict opens,
        // so that the popup compares these amounts and not those of the case before.
        InventorySave::SetCoins(c.coins);
        UserSave::SetInAppConsumablePurchaseCount(c.purchases);
        OpenConflict("3");
        // The characters favour the cloud in both cases. With nothing bought the banner stays
        // there; one purchase on this device is enough to move it here.
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner") != nullptr, c.localBanner);
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "CloudBlock", "Banner") != nullptr, c.cloudBanner);
        EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "LocalBlock", "Coins"), c.localCoins);
        EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "LocalBlock", "Purchases"), c.localPurchases);
        // The cloud copy is no record this device can read: what it holds is not known.
        EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "CloudBlock", "Coins"), "Coins: -");
        EXPECT_EQ(LabelText("CloudSaveComparisonPopup", "CloudBlock", "Purchases"), "Purchases: -");
    }
    // What this side holds more of reads as its improvement.
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    ASSERT_TRUE(popup->_local.coinsLabel && popup->_cloud.coinsLabel);
    // The popup still shows the second case: 180,000 coins against an unknown amount count as
    // more, so this side is grape and the cloud's dash stays white.
    EXPECT_EQ(popup->_local.coinsLabel->color(), ::UI::ColorData::instance().grape);
    EXPECT_EQ(popup->_cloud.coinsLabel->color(), ::UI::ColorData::instance().white);

    // Kept by tapping the recommended side: the pack stays.
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    Frames(6);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
    // The coins are read again after the conflict is resolved, because an untouched file alone
    // would not show that the inventory in memory was kept.
    EXPECT_EQ(InventorySave::coins(), 180000);
    // The source names the recommended side, which is this device here, unlike the test above,
    // where the same tap went against the recommendation.
    EXPECT_EQ(Events("CloudSave Conflict Resolved Source=FromComparisonRecommendingMine"), 1);
}

TEST_F(ComparisonPopupTest, CancellingEitherQuestionClosesOnlyTheQuestion) {
    OpenConflict("3");
    // The conflict is opened only once, so the second round also depends on the first cancel
    // having left both the popups and the conflict in place.
    for (const char* block : {"LocalBlock", "CloudBlock"}) {
        SCOPED_TRACE(block);
        analytics.events.clear();
        TapOn("CloudSaveComparisonPopup", block, "KeepButton");
        TapOn("CloudSaveConfirmationPopup", "", "BadButton");
        // The list runs from the top popup down: the comparison is in front again, with the status
        // popup beneath it.
        EXPECT_EQ(Popups(), (std::vector<std::string>{"CloudSaveComparisonPopup", "CloudSaveStatusPopup"}));
        EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);
        // A refused question still reports its own popup once, but must not report a resolved
        // conflict.
        EXPECT_EQ(Events("CloudSave Conflict Resolved"), 0);
        EXPECT_EQ(Events("CloudSave Confirmation Popup"), 1);
    }
}

TEST_F(ComparisonPopupTest, EachShowingComparesTheProgressAsItIsNow) {
    // Both hold one character: no side is recommended.
    OpenConflict("1");
    EXPECT_FALSE(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner"));
    controller->CloseAllPopups();
    Frame();
    // Three characters unlocked since the conflict appeared.
    InventorySave::unlockedCharacters().push_back(Characters::CharacterId::volt);
    // One character from the start plus these two makes three, against one online, which is enough
    // to recommend this device.
    InventorySave::unlockedCharacters().push_back(Characters::CharacterId::slick);
    // Only the popup is opened again; the conflict is the same one. A comparison kept from the
    // first showing would still be level and show no banner.
    Open("CloudSaveComparisonPopup");
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner"));
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    // The characters now differ, so they have a row among the differing ones, in the cell after
    // the keys, and its text begins with the new count of 3.
    EXPECT_EQ(popup->_local.cells[2]->text().rfind("3 ", 0), 0u) << popup->_local.cells[2]->text();
}

} // namespace
