// The conflict popup and its question as the player meets them: the recommended
// side's banner, keeping either side through the question (tapped through the hit
// test), and cancelling it.
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "CloudSavePopupFixture.h"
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
