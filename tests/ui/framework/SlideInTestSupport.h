#pragma once
#include "ScreenControllerTestSupport.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "startup/config/AgeRestriction.h"
#include "startup/sound/So.h"
#include "storage/save/facades/Settings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/IMessageLabel.h"
#include "ui/framework/slideins/SlideInBanners.h"
#include "ui/framework/slideins/SlideInData.h"
#include "ui/framework/slideins/SlideInTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

namespace slideintest {

// A message label that keeps each message 2 s, shrinks it 0.2 s, waits 0.5 s and
// hands over, on game time as the run's label does.
class TestMessageLabel : public engine::Behaviour, public IMessageLabel {
public:
    TestMessageLabel() = default;
    TestMessageLabel(const TestMessageLabel&) = default;
    void ShowMessage(std::string_view message, bool large) override {
        shown.emplace_back(message);
        this->large = large;
        left = 2.7f;
    }
    void DisableShowLabel() override { ++disabled; }
    void Update() override {
        if (left <= 0.0f) return;
        left -= engine::Time::deltaTime();
        if (left > 0.0f) return;
        if (UIScreenController* c = UIScreenController::Instance()) c->ReadyForNextMessage();
    }
    std::vector<std::string> shown;
    bool large = true;
    int disabled = 0;
    float left = 0.0f;
};

} // namespace slideintest

// The controller over a front screen with every banner preloaded, the sound pool in
// the scene and sound effects on.
class SlideInTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        SlideInTemplates::Register();
        SlideInData::ResetForTests();
        UI::ColorData::ResetForTests();
        Info::Settings::SetOptionSfx(true);
        // An answered age gate: nothing waits for it.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 5, 20));
        Info::AgeRestriction::RegisterConsent(true);
        sounds = engine::GameObject::Create("So")->AddComponent<So>();
        for (const char* name : {"FrontScreen", "IngameUI", "PauseUI", "ChallengesScreen", "NotebookScreen"})
            RegisterScreen(name);
        for (const char* name : {"A", "DebugSettingsPopup", "CloudSaveCelebrationPopup", "ConsumablesPopup"})
            RegisterPopup(name);
        Controller().PushScreen("FrontScreen");
        Frames(3);
        Take();
    }
    void TearDown() override {
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        ScreenControllerTest::TearDown();
        SlideInTemplates::Unregister();
        SlideInData::ResetForTests();
        UI::ColorData::ResetForTests();
        Info::Settings::ResetForTests();
        Info::AgeRestriction::ResetForTests();
    }

    // The shipped texts, in English.
    static void UseEnglishTexts() {
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == "en") Strings::SetLanguage(language);
    }
    static SlideIn Request(SlideInType type, std::string text = {}) {
        SlideIn slideIn;
        slideIn.type = type;
        slideIn.stringValue = std::move(text);
        return slideIn;
    }
    // The banner on screen (sliding in, shown or sliding out); none when none is.
    UISlideIn* Showing() const {
        for (UISlideIn* banner : engine::ui::Query::FindByComponent<UISlideIn>())
            if (banner->gameObject()->activeInHierarchy() && banner->isShowing()) return banner;
        return nullptr;
    }
    // The texts the banner on screen prints, first line first.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        if (const UISlideIn* banner = Showing())
            for (const engine::ui::Label* label : banner->gameObject()->GetComponentsInChildren<engine::ui::Label>())
                if (!label->printedText().empty()) texts.push_back(label->printedText());
        return texts;
    }
    std::string FirstLine() const {
        const std::vector<std::string> texts = ShownTexts();
        return texts.empty() ? std::string() : texts.front();
    }
    // Each active label of the banner on screen, first line first: its
    // localization key, or its printed text when it has none.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        if (const UISlideIn* banner = Showing())
            for (const engine::ui::Label* label : banner->gameObject()->GetComponentsInChildren<engine::ui::Label>()) {
                const std::string& line = label->key().empty() ? label->printedText() : label->key();
                if (!line.empty()) lines.push_back(line);
            }
        return lines;
    }
    // The localization keys of the banner's active labels, first line first.
    std::vector<std::string> ShownKeys() const {
        std::vector<std::string> keys;
        if (const UISlideIn* banner = Showing())
            for (const engine::ui::Label* label : banner->gameObject()->GetComponentsInChildren<engine::ui::Label>())
                if (!label->key().empty()) keys.push_back(label->key());
        return keys;
    }
    // The sprite names of the banner's active sprites.
    std::vector<std::string> ShownSprites() const {
        std::vector<std::string> names;
        if (const UISlideIn* banner = Showing())
            for (const engine::ui::Sprite* sprite : banner->gameObject()->GetComponentsInChildren<engine::ui::Sprite>())
                names.push_back(sprite->spriteName());
        return names;
    }
    // The clip the sound pool started last.
    std::string LastSound() const {
        const Sound* last = nullptr;
        for (const auto& sound : sounds->sounds())
            if (!last || sound->startedAt() > last->startedAt()) last = sound.get();
        return last && last->startedAt() > 0 ? last->name() : std::string();
    }
    int SoundsStarted() const {
        uint64_t most = 0;
        for (const auto& sound : sounds->sounds())
            most = std::max(most, sound->startedAt());
        return static_cast<int>(most);
    }
    // Real seconds in frames of 1/60 s (at any time scale).
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    So* sounds = nullptr;
};
