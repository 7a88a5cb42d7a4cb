/*
 * Drives the real celebration popup the way a player does, over a temporary resource folder and a
 * started screen controller. A test queues rewards with the reward manager, asks for the popup,
 * then steps frames and taps controls through the hit test until each reward is continued. Rewards
 * reported as paid are collected by a subscription, so a test can compare what was shown with what
 * was paid. Queue comes before Celebrate, and Popup may be used only once Celebrate has put the
 * popup in the controller's cache.
 */
#pragma once
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/celebration/CelebrationPopup.h"

#include <memory>
#include <string>

// The celebration popup over a started screen controller, with English texts for
// the keys it shows ("{0} coins" and so on) and a fresh save of the test's own.
class CelebrationTest : public ScreenControllerTest {
protected:
    using Reward = CelebrationPopup::Reward;
    using RewardPtr = CelebrationPopup::RewardPtr;
    using Origin = CelebrationPopup::Origin;
    using Type = CelebrationPopup::RewardType;

    // The order matters: the resource root is switched first, then the cached locale data and
    // strings are dropped, so that both are read again from the files written here.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                        R"("extraRegions":[]}]})");
        std::string texts = Texts();
        // Extra pairs go in before the closing brace, which is the last character. {"A": "a"} with
        // the extra "B": "b" becomes {"A": "a", "B": "b"}, so the extra text brings neither braces
        // nor a leading comma.
        if (const std::string extra = ExtraTexts(); !extra.empty()) texts.insert(texts.size() - 1, ", " + extra);
        resources.Write("Tessal/LocalizationManager/text/en_locale.json", texts);
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // The locale file lists a single language, so the loop ends with English selected.
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        engine::Resources::RegisterTemplate<CoinBoxSizer>();
        registered.push_back(UIScreen::kCoinboxTemplate);
        engine::Resources::RegisterTemplate<CelebrationPopup>();
        engine::Time::SetTimeScale(1.0f);
        paidOut = RewardManager::OnRewardPaidOut.Subscribe([this](const RewardPtr& r) { paid.push_back(r); });
    }
    void TearDown() override {
        // The handler writes to a member of this fixture, so it is disconnected before the rest is
        // taken down.
        paidOut = {};
        engine::Resources::UnregisterTemplate<CelebrationPopup>();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        engine::Resources::SetRoot(m_previousRoot);
        ScreenControllerTest::TearDown();
        engine::Time::SetTimeScale(1.0f);
    }
    // More "key": "text" pairs a fixture's own screens show.
    virtual std::string ExtraTexts() const { return ""; }
    // Must stay one JSON object that ends in its closing brace with nothing after it, because
    // SetUp inserts the extra pairs by position.
    static std::string Texts() {
        return R"({"CELEBRATION_POPUP_COINS_AMOUNT": "{0} coins", "CELEBRATION_POPUP_KEYS_AMOUNT": "{0} keys",)"
               R"("CELEBRATION_POPUP_KEY_AMOUNT": "{0} key", "CELEBRATION_POPUP_OPEN": "Tap to open",)"
               R"("CELEBRATION_POPUP_CONTINUE": "Tap to continue", "CELEBRATION_POPUP_UNLOCK": "{0} unlocked",)"
               R"("CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY": "You unlocked {0}",)"
               R"("CELEBRATION_POPUP_COLLECT_MORE_TOKENS": "{0} more for {1}",)"
               R"("ZURERA_RANK_1_TITLE": "First", "ZURERA_RANK_2_TITLE": "Second", "ZURERA_RANK_3_TITLE": "Third",)"
               R"("ZURERA_RANK_4_TITLE": "Fourth", "ZURERA_RANK_CHECKMARK": "Done",)"
               R"("ZURERA_RANK_CHECKMARK_SUBTEXT": "Well run", "CELEBRATION_POPUP_DOUBLE_UP": "Double up",)"
               R"("CELEBRATION_LABEL_TEMPLATE_MEGA_JACKPOT": "Mega jackpot", "PRIZE_POPUP_TITLE": "Prizes",)"
               R"("CELEBRATION_POPUP_STICKER_BONUS": "Bonus"})";
    }

    static RewardPtr Make(Origin origin, Type type, int32_t amount = 0) {
        auto reward = std::make_shared<Reward>();
        reward->CelebrationRewardOrigin = origin;
        reward->rewardType = type;
        reward->amount = amount;
        return reward;
    }
    // Queued as the game queues it, then the popup asked for.
    void Queue(const RewardPtr& reward) { RewardManager::AddRewardToUnlock(reward); }
    // Creates the controller on first use. With all set, the queued rewards may be shown in one
    // celebration. The flag keeps its value until it is set again. The frame at the end lets the
    // pushed popup appear.
    void Celebrate(bool all = true) {
        if (!controller) Controller();
        RewardManager::canShowMultipleQueuedCelebrations = all;
        controller->PushCelebrationPopup();
        Frame();
    }
    bool Shown() const { return controller->GetCurrentPopupName() == UIScreens::CELEBRATION_POPUP; }
    // The cast is unchecked and the result is dereferenced, so the popup has to be in the cache
    // already.
    CelebrationPopup& Popup() const {
        return *static_cast<CelebrationPopup*>(controller->GetScreenFromCache(UIScreens::CELEBRATION_POPUP));
    }
    // Skips objects that are inactive themselves or under an inactive parent, so null means "not
    // showing" as well as "not there".
    engine::GameObject* Named(const std::string& name) const {
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->activeInHierarchy()) return go;
        return nullptr;
    }
    // What the hit test finds at the centre of the named control.
    bool Hittable(const std::string& name) const {
        // A control that is covered by another fails here, because the hit test then returns the
        // other object.
        engine::GameObject* go = Named(name);
        if (!go) return false;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
        return engine::ui::Query::HitTest(centre.x, centre.y).object == go;
    }
    // A tap as the player makes it: through the hit test onto the control.
    bool TapControl(const std::string& name) {
        // Taps nothing and returns false when the control is hidden or covered, so a test can
        // assert the tap itself.
        if (!Hittable(name)) return false;
        TapOn(*Named(name));
        return true;
    }
    bool TapOpen() { return TapControl("OpenButton"); }
    bool TapContinue() { return TapControl("ContinueButton"); }
    bool TapSkip() { return TapControl("SkipButton"); }
    // Frames until the reveal waits for continue (at most `seconds` of game time).
    bool UntilWaiting(float seconds = 20.0f) {
        // The default of 20 seconds is 1200 frames. The state is checked before each frame, so a
        // reveal that already waits costs none, and it is read once more at the end to tell
        // success from running out of time.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !Popup().isWaitingForInput(); ++i)
            Frame();
        return Popup().isWaitingForInput();
    }
    // Every queued reward opened, revealed and continued by taps.
    int CelebrateByTaps(int limit = 40) {
        int rewards = 0;
        // The limit ends the loop if the popup never closes. The result counts rewards that were
        // actually continued, so a reveal that gets stuck gives a lower number.
        for (int i = 0; i < limit && Shown(); ++i) {
            Frames(30);
            if (!Shown()) break;
            // Some rewards open without a tap. A tap that fails is not checked here, as the wait
            // below then runs out and ends the loop.
            if (!Popup().celebrationHasStarted()) TapOpen();
            if (!UntilWaiting()) break;
            Frames(2);
            if (!TapContinue()) break;
            ++rewards;
            Frames(2);
        }
        return rewards;
    }
    // Shared pointers compare by address, so this counts the very object that was queued, not one
    // with equal fields.
    int Paid(const RewardPtr& reward) const { return static_cast<int>(std::count(paid.begin(), paid.end(), reward)); }

    TempFolder resources;
    std::string m_previousRoot;
    std::vector<RewardPtr> paid;
    engine::Connection paidOut;
};
