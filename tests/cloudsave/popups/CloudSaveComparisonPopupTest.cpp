// The conflict popup and its question as the player meets them: the recommended
// side's banner, keeping either side through the question (tapped through the hit
// test), and cancelling it.
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveEnvironmentFake.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "engine/ui/widgets/Label.h"
#include "storage/save/UserSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace cloudsavetest;
using Cloud::UI::CloudSaveComparisonPopup;
using Cloud::UI::CloudSaveConfirmationPopup;
using Tessal::Common::Backend::Cloud::CloudItemPtr;
using Tessal::Common::Backend::Cloud::CloudServerStatus;
using Tessal::Common::Backend::Cloud::CloudUserDataExtensions;

class ComparisonPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        env.userData = (cloud.path() / "user").string();
        env.folder = (cloud.path() / "save").string();
        std::filesystem::create_directories(env.userData);
        std::filesystem::create_directories(env.folder);
        env.server->tag = env.tag;
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(&env);
        Cloud::UI::CloudSaveConfirmationPopupPayload::ResetForTests();
        CloudSaveComparisonPopup::RegisterTemplate();
        CloudSaveConfirmationPopup::RegisterTemplate();
        RegisterScreen("FrontScreen");
        RegisterPopup("CloudSaveStatusPopup");
        Controller();
        controller->PushScreen("FrontScreen");
        Frame();
    }
    void TearDown() override {
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        CloudSaveComparisonPopup::UnregisterTemplate();
        CloudSaveConfirmationPopup::UnregisterTemplate();
        ScreenControllerTest::TearDown();
    }
    void Write(const std::string& text) { std::ofstream(env.cloudFilePath(), std::ios::binary) << text; }
    // This device changed its record while another committed one with `characters`.
    void MeetConflict(const std::string& characters) {
        Write("first");
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        env.server->acceptCommits = true;
        env.server->nextRevision = "1A0000000000";
        CloudSave::workingCopy()->Commit();
        Write("mine, changed");
        auto theirs = cloudtest::Item("cloud", "1B0000000000", "theirs", 5012000, "install-2",
                                      CloudUserDataExtensions::ToUserData(std::map<std::string, std::string>{
                                          {"multiplier", "1"}, {"characters", characters}, {"board", "0"}}));
        theirs->lastModifiedAt = DateTime::UtcNow();
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{theirs}));
        CloudSave::UpdateAsync(nullptr);
        for (int i = 0; i < 6; ++i)
            Frame();
        ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
        controller->PushPopup("CloudSaveStatusPopup");
        Frame();
        controller->PushPopup("CloudSaveComparisonPopup");
        Frame();
        ASSERT_EQ(controller->GetCurrentPopupName(), "CloudSaveComparisonPopup");
    }
    // The named part under a block (or anywhere) of the popup, when it is shown.
    engine::GameObject* Find(const std::string& popup, const std::string& block, const std::string& name) const {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        if (!screen) return nullptr;
        for (engine::GameObject* go : engine::ui::Query::FindByName(name)) {
            if (!go->transform()->IsChildOf(screen->transform()) || !go->activeInHierarchy()) continue;
            if (!block.empty() && go->transform()->parent()->gameObject()->name() != block) continue;
            return go;
        }
        return nullptr;
    }
    void TapOn(const std::string& popup, const std::string& block, const std::string& name) {
        engine::GameObject* part = Find(popup, block, name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, part) << name << " is covered";
        Tap(centre);
        Frame();
        Frame();
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> names;
        for (const auto& entry : controller->popupQueue())
            names.push_back(entry);
        return names;
    }

    TempFolder cloud;
    FakeEnvironment env;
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
        MeetConflict(c.characters);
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

TEST_F(ComparisonPopupTest, KeepingThisDeviceAsksFirstThenClosesThreePopups) {
    MeetConflict("3");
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
    MeetConflict("3");
    TapOn("CloudSaveComparisonPopup", "CloudBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "theirs");
}

TEST_F(ComparisonPopupTest, AConflictGoneMeanwhileLeavesTheAnswerHarmless) {
    MeetConflict("3");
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
