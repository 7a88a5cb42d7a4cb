#pragma once
#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveEnvironmentFake.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "cloudsave/popups/CloudSavePopups.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cloudsavetest {

// The cloud-save popups over the screen controller on the test root, the front
// screen below them, the cloud save over the fake environment, whose popup pushes
// reach the controller. Taps go through the hit test.
class CloudSavePopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        env.userData = (cloud.path() / "user").string();
        env.folder = (cloud.path() / "save").string();
        std::filesystem::create_directories(env.userData);
        std::filesystem::create_directories(env.folder);
        env.server->tag = env.tag;
        env.forwardPushes = true;
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(&env);
        Cloud::UI::CloudSaveConfirmationPopupPayload::ResetForTests();
        Cloud::UI::CloudSavePopups::Register();
        RegisterScreen("FrontScreen");
        Controller(true);
        controller->PushScreen("FrontScreen");
        Frame();
    }
    void TearDown() override {
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        Cloud::UI::CloudSavePopups::Unregister();
        ScreenControllerTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Write(const std::string& text) { std::ofstream(env.cloudFilePath(), std::ios::binary) << text; }
    // Cloud save on and in step with the service: the record committed once.
    void StartInStep() {
        Write("first");
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        env.server->acceptCommits = true;
        env.server->nextRevision = "1A0000000000";
        CloudSave::workingCopy()->Commit();
    }
    // This device changed its record while another committed one with `characters`
    // (this device holds one: "3" recommends the cloud, "0" this device).
    // The cloud copy may come from another data version and claim awards.
    void MeetConflict(const std::string& characters, int32_t theirVersion = 5012000, const std::string& awards = "0") {
        StartInStep();
        Write("mine, changed");
        auto theirs = cloudtest::Item(
            "cloud", "1B0000000000", "theirs", theirVersion, "install-2",
            Tessal::Common::Backend::Cloud::CloudUserDataExtensions::ToUserData(std::map<std::string, std::string>{
                {"multiplier", "1"}, {"characters", characters}, {"board", "0"}, {"awards", awards}}));
        theirs->lastModifiedAt = DateTime::UtcNow();
        env.server->updates.push_back(
            cloudtest::Result(Tessal::Common::Backend::Cloud::CloudServerStatus::OK,
                              std::vector<Tessal::Common::Backend::Cloud::CloudItemPtr>{theirs}));
        CloudSave::UpdateAsync(nullptr);
        Frames(6);
        ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    }
    // Icons of their own shapes: the phone twice as wide as high, the save time
    // twice as high as wide, the rest square.
    static void RegisterOwnArt() {
        auto atlas = std::make_shared<engine::ui::Atlas>("CloudSaveArt");
        atlas->AddSprite({.name = "ic_phone", .width = 40, .height = 20});
        atlas->AddSprite({.name = "ic_saved", .width = 24, .height = 48});
        for (const char* name : {"ic_cloud", "ic_multiplier", "ic_highscore", "ic_keys", "ic_upgrades", "ic_awards",
                                 "ic_character", "ic_boards", "ic_character_skins", "ic_boards_flavour"})
            atlas->AddSprite({.name = name, .width = 48, .height = 48});
        engine::ui::Atlas::Register(atlas);
    }
    void Open(const std::string& popup) {
        controller->PushPopup(popup);
        Frame();
        ASSERT_EQ(controller->GetCurrentPopupName(), popup);
    }
    // The named part under a parent of that name (or anywhere) of the popup, when shown.
    engine::GameObject* Find(const std::string& popup, const std::string& parent, const std::string& name) const {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        if (!screen) return nullptr;
        for (engine::GameObject* go : engine::ui::Query::FindByName(name)) {
            if (!go->transform()->IsChildOf(screen->transform()) || !go->activeInHierarchy()) continue;
            if (!parent.empty() && go->transform()->parent()->gameObject()->name() != parent) continue;
            return go;
        }
        return nullptr;
    }
    bool Shown(const std::string& popup, const std::string& name) const { return Find(popup, "", name) != nullptr; }
    std::string LabelText(const std::string& popup, const std::string& parent, const std::string& name) const {
        engine::GameObject* go = Find(popup, parent, name);
        auto* label = go ? go->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "(hidden)";
    }
    void TapOn(const std::string& popup, const std::string& parent, const std::string& name) {
        engine::GameObject* part = Find(popup, parent, name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, part) << name << " is covered";
        Tap(centre);
        Frame();
        Frame();
    }
    // The dimmed background above the popup's body, which answers as its close
    // button does (on the narrow test screen the corner button lies off the edge).
    void TapBackdrop(const std::string& popup) {
        const engine::Vector2 above{480.0f, 1850.0f};
        engine::GameObject* hit = engine::ui::Query::HitTest(above.x, above.y).object;
        ASSERT_NE(hit, nullptr);
        ASSERT_EQ(hit->name(), "Background");
        ASSERT_TRUE(hit->transform()->IsChildOf(controller->GetScreenFromCache(popup)->transform()));
        Tap(above);
        Frame();
        Frame();
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> names;
        for (const auto& entry : controller->popupQueue())
            names.push_back(std::string(entry));
        return names;
    }
    int Events(const std::string& prefix) const {
        int count = 0;
        for (const std::string& event : analytics.events)
            count += event.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    TempFolder cloud;
    FakeEnvironment env;
};

} // namespace cloudsavetest
