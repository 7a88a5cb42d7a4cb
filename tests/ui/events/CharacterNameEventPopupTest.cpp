// The character-name event popup as a player meets it: the strip of characters
// around the current one, the skip buttons by setting, video and price, the lit
// letters of the word, skipping through taps on the hit test and the popup moving
// on by itself after a completed word.
#include "ui/events/CharacterNameEventPopup.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialResources.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "platform/DeviceInfo.h"
#include "presentation/character/CharacterMaterial.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/events/EventPopupsTestSupport.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/CharacterSelectButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using C = Characters::CharacterId;

class Videos : public IEventVideos {
public:
    bool IsCached(std::string_view) const override { return cached; }
    void Show(std::string_view location, std::function<void()> payout) override {
        shown.push_back(std::string(location));
        pending = std::move(payout);
    }
    void LogAttemptToShowButton(std::string_view location, bool wasCached) override {
        attempts.push_back(std::string(location) + (wasCached ? " cached" : " not cached"));
    }
    void LogButtonClick(std::string_view location) override { clicks.push_back(std::string(location)); }

    bool cached = false;
    std::vector<std::string> shown, attempts, clicks;
    std::function<void()> pending;
};

// Four characters nobody owns at the start.
const std::vector<C> kList{C::king, C::vidoza, C::lucy, C::nadia};

class CharacterNameEventPopupTest : public EventPopupsTest {
protected:
    void SetUp() override {
        EventPopupsTest::SetUp();
        EventVideos::Install(&videos);
    }
    void TearDown() override {
        EventVideos::Remove(&videos);
        EventPopupsTest::TearDown();
    }
    // A running event on the list with `current` the current character.
    CharacterNameEventManager& Running(C current, std::vector<C> list = kList, int32_t collected = -1,
                                       OvEventCategory category = OvEventCategory::None) {
        auto record = std::make_shared<CharacterNameEventData>();
        record->charactersList = std::move(list);
        record->categoryWordsList = std::nullopt;
        record->currentCharacter = current;
        record->collectedLetterIndex = collected;
        record->eventID = 70;
        record->eventCategory = category;
        EventsSave::SetCharacterNameEventData(record);
        Schedule(70, "CharacterName");
        auto* manager = OvEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    CharacterNameEventPopup& Open() {
        controller->PushPopup("CharacterNameEventPopup");
        Frames(2);
        auto* popup = dynamic_cast<CharacterNameEventPopup*>(controller->GetScreenFromCache("CharacterNameEventPopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static std::vector<C> Ids(const CharacterNameEventPopup& popup) {
        std::vector<C> ids;
        for (const auto& [id, model] : popup.entries())
            ids.push_back(id);
        return ids;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    C Current() const { return EventsSave::characterNameEventData()->currentCharacter; }

    Videos videos;
};

TEST_F(CharacterNameEventPopupTest, TheStripHoldsThePreviousTheCurrentAndTheNextCharacter) {
    struct Case {
        C current;
        std::vector<C> strip;
        int32_t focused;
        bool last;
    };
    const Case cases[] = {
        {C::king, {C::king, C::vidoza}, 0, false},
        {C::vidoza, {C::king, C::vidoza, C::lucy}, 1, false},
        {C::nadia, {C::lucy, C::nadia}, 1, true},
    };
    for (const Case& c : cases) {
        Running(c.current);
        CharacterNameEventPopup& popup = Open();
        const std::string name = std::to_string(static_cast<int>(c.current));
        EXPECT_EQ(Ids(popup), c.strip) << name;
        EXPECT_EQ(popup.focusedIndex(), c.focused) << name;
        EXPECT_EQ(popup.isLastFocused(), c.last) << name;
        EXPECT_FLOAT_EQ(popup._characterScrollAnchor->transform()->localPosition().x, -76.0f) << name;
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(CharacterNameEventPopupTest, TheSkipButtonsFollowTheSettingTheVideoAndWhetherASkipIsPossible) {
    struct Case {
        bool allowed, cached, able;
        bool videoButton, keysButton, attemptLogged;
    };
    const Case cases[] = {
        {true, true, true, true, false, true},     {true, false, true, false, true, true},
        {false, true, true, false, true, false},   {false, false, true, false, true, false},
        {true, true, false, false, false, false},  {true, false, false, false, false, false},
        {false, true, false, false, false, false}, {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        settings.values[CharacterNameEventPopup::ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY] = c.allowed ? "true" : "false";
        videos.cached = c.cached;
        videos.attempts.clear();
        // The last character cannot be skipped.
        Running(c.able ? C::vidoza : C::nadia);
        CharacterNameEventPopup& popup = Open();
        const std::string name = std::string(c.allowed ? "allowed" : "refused") + (c.cached ? " cached" : " none") +
                                 (c.able ? " able" : " unable");
        EXPECT_EQ(Shown(popup._skipWithAdButtonWidget), c.videoButton) << name;
        EXPECT_EQ(Shown(popup._skipWithKeysButtonWidget), c.keysButton) << name;
        EXPECT_EQ(!videos.attempts.empty(), c.attemptLogged) << name;
        if (c.attemptLogged) {
            EXPECT_EQ(videos.attempts.front(),
                      std::string("wordy_weekend_videos") + (c.cached ? " cached" : " not cached"));
        }
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(CharacterNameEventPopupTest, AnOwnedCurrentCharacterShowsNeitherSkipButton) {
    CharacterManager::UnlockCharacter(C::vidoza, false);
    for (bool cached : {true, false}) {
        videos.cached = cached;
        Running(C::vidoza);
        CharacterNameEventPopup& popup = Open();
        EXPECT_FALSE(Shown(popup._skipWithAdButtonWidget)) << cached;
        EXPECT_FALSE(Shown(popup._skipWithKeysButtonWidget)) << cached;
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(CharacterNameEventPopupTest, EachCategoryShowsItsEmblemAndMusicPlacesItsRecordBySetting) {
    struct Case {
        OvEventCategory category;
        const char* scaleSetting; // nullptr: missing
        bool record, movie, dance, box;
        float scale;
    };
    const Case cases[] = {
        {OvEventCategory::None, nullptr, false, false, false, true, 0},
        {OvEventCategory::Cat2, nullptr, false, true, false, false, 0},
        {OvEventCategory::Cat3, nullptr, false, false, true, false, 0},
        {OvEventCategory::Cat1, nullptr, true, false, false, false, 4.8f},
        {OvEventCategory::Cat1, "2,2.5,3", true, false, false, false, 2.0f},
        {OvEventCategory::Cat1, "2,2", true, false, false, false, 4.8f},
        {OvEventCategory::Cat1, "2,x,3", true, false, false, false, 4.8f},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(static_cast<int>(c.category)) + " " + (c.scaleSetting ? c.scaleSetting : "(missing)");
        settings.values.erase("event_popup_element_new_scale");
        if (c.scaleSetting) settings.values["event_popup_element_new_scale"] = c.scaleSetting;
        Running(C::vidoza, kList, -1, c.category);
        CharacterNameEventPopup& popup = Open();
        EXPECT_EQ(popup.lpModel() && popup.lpModel()->activeInHierarchy(), c.record) << name;
        EXPECT_EQ(Shown(popup._movieIcon), c.movie) << name;
        EXPECT_EQ(Shown(popup._danceIcon), c.dance) << name;
        EXPECT_EQ(Shown(popup._superMysteryBoxIcon), c.box) << name;
        if (c.record) {
            ASSERT_NE(popup.lpModel(), nullptr) << name;
            EXPECT_EQ(popup.lpModel()->layer(), 31) << name;
            EXPECT_FLOAT_EQ(popup.lpModel()->transform()->localScale().x, c.scale) << name;
        }
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(CharacterNameEventPopupTest, TheVideoSkipSettingReadsAsABoolInAnyCaseAndIsOnWhenUnreadable) {
    struct Case {
        const char* text; // nullptr: missing
        bool allowed;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"true", true}, Case{"false", false}, Case{"FALSE", false},
                          Case{" False ", false}, Case{"TRUE", true}, Case{"no", true}, Case{"", true}}) {
        settings.values.erase(CharacterNameEventPopup::ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY);
        if (c.text) settings.values[CharacterNameEventPopup::ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY] = c.text;
        EXPECT_EQ(CharacterNameEventPopup::isAllowedToSkipWithAds(), c.allowed) << (c.text ? c.text : "(missing)");
    }
}

TEST_F(CharacterNameEventPopupTest, TheCollectedLettersAreLitAndASpaceCountsAsOne) {
    const engine::Color32 lit = GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_ACTIVE;
    const engine::Color32 dim = GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_INACTIVE;
    const std::string L = Tessal::Common::Extensions::MiscExtensions::ToUIHex(lit);
    const std::string D = Tessal::Common::Extensions::MiscExtensions::ToUIHex(dim);
    struct Case {
        const char* word;
        int32_t lit;
        std::string expected;
    };
    const Case cases[] = {
        {"ABC DEF", 4, L + "A " + L + "B " + L + "C   " + L + "D " + D + "E " + D + "F"},
        {"ABC DEF", 0, D + "A " + D + "B " + D + "C   " + D + "D " + D + "E " + D + "F"},
        {"AB", 2, L + "A " + L + "B"},
        {"", 3, ""},
        // Letters of more than one byte keep their bytes together.
        {"\xC3\x84"
         "B \xC3\x96",
         1, L + "\xC3\x84 " + D + "B   " + D + "\xC3\x96"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterNameEventPopup::ColouredWord(c.word, c.lit, lit, dim), c.expected) << c.word << c.lit;
}

TEST_F(CharacterNameEventPopupTest, TheWordOfTheSelectedCharacterShowsItsCollectedLettersInBothLabels) {
    PlayerSave::SetCurrentCharacterId(C::vidoza);
    CharacterNameEventManager& manager = Running(C::vidoza, kList, 1);
    CharacterNameEventPopup& popup = Open();
    ASSERT_TRUE(Shown(popup._eventDescriptionBoxActive));
    EXPECT_FALSE(Shown(popup._eventDescriptionBox));
    std::string title, word;
    manager.GetPopupDescription(title, word);
    EXPECT_EQ(popup._eventDescriptionBoxNameActive->text(),
              CharacterNameEventPopup::ColouredWord(word, 2, GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_ACTIVE,
                                                    GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_INACTIVE));
    EXPECT_EQ(popup._eventDescriptionBoxNameActiveShadow->text(),
              CharacterNameEventPopup::ColouredWord(word, 2, GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_ACTIVE,
                                                    GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_INACTIVE));
}

TEST_F(CharacterNameEventPopupTest, TheWordAndTheCountdownShowTheEventsColours) {
    PlayerSave::SetCurrentCharacterId(C::vidoza);
    Running(C::vidoza, kList, 0);
    CharacterNameEventPopup& popup = Open();
    struct Case {
        const engine::ui::Label* label;
        const char* lit;
        const char* dim;
    };
    // White letters on a brown shadow once collected, light brown on pale yellow before.
    for (const Case& c : {Case{popup._eventDescriptionBoxNameActive.get(), "[FFFFFF]", "[B56B12]"},
                          Case{popup._eventDescriptionBoxNameActiveShadow.get(), "[8F4500]", "[FEE68C]"}}) {
        ASSERT_NE(c.label, nullptr);
        const std::string& text = c.label->text();
        EXPECT_EQ(text.rfind(c.lit, 0), 0u) << text;
        EXPECT_NE(text.find(std::string(c.dim), 1), std::string::npos) << text;
        EXPECT_EQ(text.find(c.lit, 1), std::string::npos) << "only the first letter is collected: " << text;
    }
    UI::Generic::TimerHelper* timer = popup.timer();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->_background && timer->_timerTime);
    const engine::Color32 background = timer->_background->color();
    const engine::Color32 content = timer->_timerTime->color();
    EXPECT_EQ(std::vector<int>({background.r, background.g, background.b, background.a}),
              std::vector<int>({0, 162, 255, 255}));
    EXPECT_EQ(std::vector<int>({content.r, content.g, content.b, content.a}), std::vector<int>({255, 255, 255, 255}));
}

TEST_F(CharacterNameEventPopupTest, SkippingForKeysMovesTheStripOnAndTooFewKeysSkipNothing) {
    Running(C::king);
    InventorySave::SetKeys(2); // the first skip costs 3
    CharacterNameEventPopup& popup = Open();
    TapObject(*popup._skipWithKeysButtonWidget);
    EXPECT_EQ(Current(), C::king);
    EXPECT_EQ(InventorySave::keys(), 2);
    EXPECT_EQ(Ids(popup), (std::vector<C>{C::king, C::vidoza}));

    InventorySave::SetKeys(10);
    TapObject(*popup._skipWithKeysButtonWidget);
    EXPECT_EQ(Current(), C::vidoza);
    EXPECT_EQ(InventorySave::keys(), 7);
    EXPECT_EQ(Ids(popup), (std::vector<C>{C::king, C::vidoza, C::lucy}));
    EXPECT_EQ(popup.focusedIndex(), 1);
    // While the strip slides, the skip buttons take no taps; half a second later it rests a slot on.
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*popup._skipWithKeysButtonWidget);
    EXPECT_NE(engine::ui::Query::HitTest(centre.x, centre.y).object, popup._skipWithKeysButtonWidget.get());
    Frames(40);
    EXPECT_FLOAT_EQ(popup._characterScrollAnchor->transform()->localPosition().x, -152.0f);
    EXPECT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, popup._skipWithKeysButtonWidget.get());
}

TEST_F(CharacterNameEventPopupTest, SkippingPastTheLastCharacterDoesNothing) {
    Running(C::king, {C::king, C::vidoza});
    InventorySave::SetKeys(100);
    CharacterNameEventPopup& popup = Open();
    TapObject(*popup._skipWithKeysButtonWidget);
    Frames(40);
    EXPECT_EQ(Current(), C::vidoza);
    EXPECT_TRUE(popup.isLastFocused());
    EXPECT_EQ(popup.focusedIndex(), 1);
    EXPECT_FALSE(Shown(popup._skipWithKeysButtonWidget)) << "the last character cannot be skipped";
    EXPECT_FALSE(Shown(popup._skipWithAdButtonWidget));
    EXPECT_EQ(Ids(popup), (std::vector<C>{C::king, C::vidoza}));
    EXPECT_EQ(InventorySave::keys(), 97);
    // A tap where the keys button was does nothing more.
    Tap(engine::ui::Query::ScreenCenter(*popup._skipWithKeysButtonWidget));
    Frames(40);
    EXPECT_EQ(popup.focusedIndex(), 1);
    EXPECT_EQ(InventorySave::keys(), 97);
    // Shown again, the strip ends on the last character.
    controller->CloseAllPopups();
    Frames(2);
    CharacterNameEventPopup& again = Open();
    EXPECT_EQ(Ids(again), (std::vector<C>{C::king, C::vidoza}));
    EXPECT_TRUE(again.isLastFocused());
}

TEST_F(CharacterNameEventPopupTest, AWatchedVideoSkipsTheCharacter) {
    videos.cached = true;
    Running(C::vidoza);
    CharacterNameEventPopup& popup = Open();
    ASSERT_TRUE(Shown(popup._skipWithAdButtonWidget));
    TapObject(*popup._skipWithAdButtonWidget);
    EXPECT_EQ(videos.clicks, (std::vector<std::string>{"wordy_weekend_videos"}));
    ASSERT_EQ(videos.shown, (std::vector<std::string>{"wordy_weekend_videos"}));
    EXPECT_EQ(Current(), C::vidoza) << "nothing before the video's end";
    videos.pending();
    Frames(2);
    EXPECT_EQ(Current(), C::lucy);
    EXPECT_EQ(Ids(popup), (std::vector<C>{C::king, C::vidoza, C::lucy, C::nadia}));
    EXPECT_EQ(popup.focusedIndex(), 2);
}

TEST_F(CharacterNameEventPopupTest, ACompletedWordMovesOnByItselfAfterAShortPause) {
    CharacterNameEventManager& manager = Running(C::vidoza);
    const int32_t letters = static_cast<int32_t>(manager.GetCharacterNameArray(C::vidoza).size());
    EventsSave::characterNameEventData()->collectedLetterIndex = letters - 1;
    ASSERT_TRUE(manager.HasCompletedCollectionForSelectedCharacter());
    CharacterNameEventPopup& popup = Open(); // two frames of 1/60 s
    EXPECT_EQ(Current(), C::vidoza);
    Frames(12); // 0.23 s in all
    EXPECT_EQ(Current(), C::vidoza);
    Frames(8);
    EXPECT_EQ(Current(), C::lucy);
    EXPECT_EQ(EventsSave::characterNameEventData()->completedCharacters, 1);
    EXPECT_EQ(popup.focusedIndex(), 2);
    EXPECT_TRUE(Shown(popup._completeSignWidget));
}

TEST_F(CharacterNameEventPopupTest, ThePopupClosesWhenTheEventIsReplaced) {
    Running(C::vidoza);
    Open();
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CharacterNameEventPopup");
    Schedule(71, "SuperMysteryBox");
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

TEST_F(CharacterNameEventPopupTest, TheClipCameraSeesThePopupInPerspectiveWhileItShowsAndFlatAfter) {
    // The designed 640 units at 450 on a 960×1920 screen: the fit depends on the viewport's aspect.
    engine::Screen::SetResolution(960, 1920);
    Running(kList[1]);
    struct Case {
        engine::Rect viewport;
        float degrees;
    };
    for (const Case& c : {Case{{0, 0, 1, 1}, 65.12537f}, Case{{0, 0, 1, 0.5f}, 35.41706f}}) {
        engine::Camera* clip = engine::GameObject::Create("Camera3DClip")->AddComponent<engine::Camera>();
        clip->SetRect(c.viewport);
        clip->SetFieldOfView(50.0f);
        UIScreenController::SetCameraToOrtographic(clip, true);
        controller->Camera3DClip = engine::Ref<engine::Camera>(clip);
        Open();
        EXPECT_FALSE(clip->orthographic());
        EXPECT_FLOAT_EQ(clip->nearClipPlane(), 0.1f);
        EXPECT_NEAR(clip->fieldOfView(), c.degrees, 1e-3f) << c.viewport.height;
        controller->ClosePopup();
        Frames(2);
        EXPECT_TRUE(clip->orthographic()) << "the menus' flat clip camera again";
        EXPECT_FLOAT_EQ(clip->nearClipPlane(), -5.0f);
    }
}

} // namespace

TEST_F(CharacterNameEventPopupTest, TheRecordDrawsInFrontOfTheSplatItIsPlacedOver) {
    Running(C::vidoza, kList, -1, OvEventCategory::Cat1);
    CharacterNameEventPopup& popup = Open();
    Frames(2);
    ASSERT_NE(popup.lpModel(), nullptr);
    const engine::ui::DrawCall* splat = popup._topSplatSprite->drawCall();
    ASSERT_NE(splat, nullptr) << "the splat is drawn";
    std::vector<engine::Renderer*> renderers = popup.lpModel()->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(renderers.empty()) << "the record is a model";
    for (engine::Renderer* renderer : renderers)
        EXPECT_EQ(renderer->material()->renderQueue(), splat->renderQueue + 2);
}

TEST_F(CharacterNameEventPopupTest, TheRecordWearsTheCharactersLowCostMaterial) {
    // The characters' materials, as the game scene registers them.
    for (const CharacterMaterial::CharacterMaterialPathInfo& info : CharacterMaterial::MaterialPaths())
        engine::MaterialResources::Register(info.MaterialPath,
                                            std::make_shared<engine::TexturedMaterial>(info.MaterialPath));
    const std::optional<std::string> lowCost = CharacterMaterial::GetMaterialPath(
        CharacterMaterial::CharacterMaterialShaderType::Default, DeviceInfo::PerformanceLevel::Low);
    ASSERT_TRUE(lowCost.has_value());
    Running(C::vidoza, kList, -1, OvEventCategory::Cat1);
    CharacterNameEventPopup& popup = Open();
    ASSERT_NE(popup.lpModel(), nullptr);
    std::vector<engine::Renderer*> renderers = popup.lpModel()->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (engine::Renderer* renderer : renderers)
        EXPECT_EQ(renderer->material()->shaderName(), *lowCost);
    for (const CharacterMaterial::CharacterMaterialPathInfo& info : CharacterMaterial::MaterialPaths())
        engine::MaterialResources::Unregister(info.MaterialPath);
}
