// The conflict popup and its question as the player meets them: the recommended
// side's banner, keeping either side through the question (tapped through the hit
// test), and cancelling it.
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/colors/ColorData.h"

namespace {

using namespace cloudsavetest;
using Cloud::UI::CloudSaveComparisonPopup;
using Cloud::UI::CloudSaveConfirmationPopup;

class ComparisonPopupTest : public CloudSavePopupTest {
protected:
    // The conflict, met from the status popup as the player does.
    void OpenConflict(const std::string& characters) {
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
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        OpenConflict(c.characters);
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner") != nullptr, c.localBanner);
        EXPECT_EQ(Find("CloudSaveComparisonPopup", "CloudBlock", "Banner") != nullptr, c.cloudBanner);
    }
    // Rows that differ come first: with the characters equal, the keys (a fresh
    // profile's 5 against none), then the multiplier in its place.
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    EXPECT_EQ(popup->_local.cells[1]->text().rfind("5 ", 0), 0u) << popup->_local.cells[1]->text();
    EXPECT_EQ(popup->_cloud.cells[1]->text().rfind("0 ", 0), 0u) << popup->_cloud.cells[1]->text();
    EXPECT_EQ(popup->_local.cells[2]->text().rfind("x1 ", 0), 0u) << popup->_local.cells[2]->text();
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "Improvement1"));
    EXPECT_FALSE(Find("CloudSaveComparisonPopup", "CloudBlock", "Improvement1"));
}

TEST_F(ComparisonPopupTest, EachSideShowsWhereItIsAndTheBannerSaysWhy) {
    OpenConflict("3");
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
    EXPECT_FALSE(Find("CloudSaveComparisonPopup", "LocalBlock", "CellBackground1"));
    EXPECT_TRUE(Find("CloudSaveComparisonPopup", "LocalBlock", "CellBackground2"));
    // The keys are this device's improvement: grape; the cloud's fewer keys stay white.
    auto* popup = controller->GetScreenFromCache("CloudSaveComparisonPopup")->GetComponent<CloudSaveComparisonPopup>();
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    EXPECT_EQ(popup->_local.cells[1]->color(), palette.grape);
    EXPECT_EQ(popup->_cloud.cells[1]->color(), palette.white);
    EXPECT_EQ(popup->_cloud.cells[1]->effectColor(), palette.royale);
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
        Cloud::UI::CloudSaveConfirmationPopupPayload::PreparePayload(c.state, nullptr, nullptr);
        Open("CloudSaveConfirmationPopup");
        for (const auto& [part, sprite] : {std::pair{"CornerIcon", c.icon}, std::pair{"CornerAccentIcon", c.accent}}) {
            engine::GameObject* go = Find("CloudSaveConfirmationPopup", "", part);
            ASSERT_NE(go, nullptr) << part;
            EXPECT_EQ(go->GetComponent<engine::ui::Sprite>()->spriteName(), sprite) << part;
        }
    }
    auto* popup =
        controller->GetScreenFromCache("CloudSaveConfirmationPopup")->GetComponent<CloudSaveConfirmationPopup>();
    for (engine::ui::Label* label : {popup->_badButtonLabel.get(), popup->_goodButtonLabel.get()}) {
        EXPECT_EQ(label->effectStyle(), engine::ui::LabelEffect::Outline);
        EXPECT_EQ(label->effectColor(), ::UI::ColorData::instance().midnight);
    }
}

TEST_F(ComparisonPopupTest, KeepingThisDeviceAsksFirstThenClosesThreePopups) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), "CloudSaveConfirmationPopup");
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), "CloudSaveComparisonPopup");
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);

    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

TEST_F(ComparisonPopupTest, KeepingTheOnlineProgressTakesTheCloudCopy) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "CloudBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "theirs");
}

TEST_F(ComparisonPopupTest, AConflictGoneMeanwhileLeavesTheAnswerHarmless) {
    OpenConflict("3");
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    CloudSave::workingCopy()->Abort();
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(CloudSave::conflictResolver(), nullptr);
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    EXPECT_NE(CloudSave::state(), CloudSaveState::Conflict);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

} // namespace
