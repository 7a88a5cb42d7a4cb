/*
 * Slides two HUD buttons in and out, pulses their glows and turns a tap into the use or the sale
 * of an item. ShowPowerups brings the buttons in and schedules a delayed hide message for each; a
 * tap goes through SlideinPowerupClicked to Use, which restarts that delay. Both buttons share one
 * code path, and a Kind carries what differs between them. The show, hide, tap and glow code
 * shares the gears and glow state in _shown and reads the colliders to learn which button is up.
 * InitHelper has to come before a button is moved, so showing and hiding call it themselves.
 */
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/JetpackState.h"
#include "game/run/states/PogostickState.h"
#include "localization/Localized.h"
#include "presentation/hooks/ScoreBoostEvents.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/powerups/SlideinPowerupButton.h"

namespace {

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
namespace States = VARNOK::Orvane::StateSystem::States;

// Each name is a key: Invoke and CancelInvoke must be given the same one to meet. The names sent
// with Invoke must also be matched in OnMessage, while kGlowLoop only starts and stops a
// coroutine.
constexpr std::string_view kHideScorebooster = "HideScorebooster";
constexpr std::string_view kHideHeadstart = "HideHeadstart";
constexpr std::string_view kGlowLoop = "AnimateButtonBackground";
constexpr std::string_view kResumeGlow = "ResumeButtonGlow";

template <class StateType>
StateType* StateOf(int32_t id) {
    // Callers test the result for null and go without the state if there is none.
    return GameStateMachine::Instance().GetState<StateType>(id);
}

} // namespace

// What tells the two buttons apart.
struct SlideinPowerupHelper::Kind {
    // 1 or 2, the same values as SlideinPowerup; HideButton and Use branch on it.
    int32_t number;
    UpgradeType type;
    SlideinPowerupButton* button;
    engine::ui::BoxCollider* collider;
    engine::ui::Label* amountLabel;
    engine::ui::Sprite* glow;
    // The two ends of the slide as local positions: x runs from -100 to 50 while y stays the same.
    engine::Vector3 off;
    engine::Vector3 on;
    // Whether the item has been offered before, kept in the onboarding save. ShowButton reads it
    // through the first pointer and sets it through the second.
    bool (*offered)();
    void (*setOffered)(bool);
    // The message that hides this button; Use cancels it and sends it again to restart the delay.
    std::string_view hideCall;
    std::string_view analyticsEvent;
    MissionTarget missionTarget;
};

// Built afresh on each call from the references as they are at that moment. The pointers are plain
// ones, so a Kind should not be kept beyond the call that uses it.
SlideinPowerupHelper::Kind SlideinPowerupHelper::ScoreboosterKind() const {
    return {1,
            UpgradeType::scorebooster,
            powerup1Button.get(),
            powerup1ButtonCollider.get(),
            powerup1AmountLabel.get(),
            _powerup1ButtonGlow.get(),
            powerup1PositionOff,
            powerup1PositionOn,
            &OnboardingSave::allowSellScoreboosterDuringRun,
            &OnboardingSave::SetAllowSellScoreboosterDuringRun,
            kHideScorebooster,
            "Boost scorebooster activated",
            MissionTarget::ScoreBooster};
}

SlideinPowerupHelper::Kind SlideinPowerupHelper::HeadstartKind() const {
    return {2,
            UpgradeType::headstart2000,
            powerup2Button.get(),
            powerup2ButtonCollider.get(),
            powerup2AmountLabel.get(),
            _powerup2ButtonGlow.get(),
            powerup2PositionOff,
            powerup2PositionOn,
            &OnboardingSave::allowSellHeadstartDuringRun,
            &OnboardingSave::SetAllowSellHeadstartDuringRun,
            kHideHeadstart,
            "Boost headstart activated",
            MissionTarget::Headstart};
}

SlideinPowerupHelper::~SlideinPowerupHelper() {
    // Cleared only when it points here, so that the end of a second helper leaves the current one
    // in place.
    if (_instance.get() == this) _instance = {};
}

ENGINE_REMAP_REFERENCES(SlideinPowerupHelper, engine::Behaviour)

SlideinPowerupHelper* SlideinPowerupHelper::instance() {
    // Searches the scene only while the reference is empty; with no helper to be found, each call
    // searches again.
    if (!_instance) _instance = engine::FindObjectOfType<SlideinPowerupHelper>();
    return _instance.get();
}

void SlideinPowerupHelper::Start() {
    _instance = this;
    // These three last until OnDestroy, so a revive, the menu or a finished sale reaches the
    // helper even while its object is switched off. Those made in OnEnable do not last that long.
    _shown.gameRevived = Game::OnGameRevived.Subscribe([this] { OnGameRevived(); });
    _shown.menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
    _shown.saleCompleted = SellConsumable::completed.Subscribe(
        [this](UpgradeType type, int32_t amount) { OnSellConsumableCompleted(type, amount); });
    InitHelper();
}

// The counterpart of OnDisable: these four connections are held only while the helper is enabled.
// The last two are made only if their state exists.
void SlideinPowerupHelper::OnEnable() {
    _shown.screenChanged =
        UIScreenController::OnChangedScreen.Subscribe([this](const std::string& s) { ScreenDidChange(s); });
    _shown.reviveOffer = Game::OnGameReviveOffer.Subscribe([this] { HidePowerups(); });
    if (auto* jetpack = StateOf<States::JetpackState>(GameStateMachine::JetpackStateId))
        _shown.jetpackStarted = jetpack->OnStart.Subscribe([this] { OnJetpackStart(); });
    if (auto* pogostick = StateOf<States::PogostickState>(GameStateMachine::PogostickStateId))
        _shown.pogostickStarted = pogostick->OnStart.Subscribe([this] { OnPogostickStart(); });
}

void SlideinPowerupHelper::OnDisable() {
    _shown.screenChanged = {};
    _shown.reviveOffer = {};
    _shown.jetpackStarted = {};
    _shown.pogostickStarted = {};
}

void SlideinPowerupHelper::OnDestroy() {
    if (_instance.get() == this) _instance = {};
    _shown.gameRevived = {};
    _shown.menuShown = {};
    _shown.saleCompleted = {};
    _shown.upgradeUsed = {};
    _shown.pauseChanged = {};
    _shown.headstartHideRequest = {};
}

// Delayed calls made with Invoke arrive here by name; an unknown name returns false.
bool SlideinPowerupHelper::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    if (method == kHideScorebooster) {
        HideScorebooster();
        return true;
    }
    if (method == kHideHeadstart) {
        HideHeadstart();
        return true;
    }
    if (method == kResumeGlow) {
        ResumeButtonGlow();
        return true;
    }
    return false;
}

void SlideinPowerupHelper::InitHelper() {
    // Start, a show and a hide all come through here, and the first of them does the work. A show
    // that comes before Start therefore still finds the buttons set up.
    if (_shown.hasInited) return;
    if (SlideinPowerupButton* button = powerup1Button.get()) button->InitSlideinButton(this, 1);
    if (SlideinPowerupButton* button = powerup2Button.get()) button->InitSlideinButton(this, 2);
    // Both buttons begin as down: the collider is off and the button stands at its off position.
    if (engine::ui::BoxCollider* collider = powerup1ButtonCollider.get()) collider->SetEnabled(false);
    if (engine::ui::BoxCollider* collider = powerup2ButtonCollider.get()) collider->SetEnabled(false);
    if (SlideinPowerupButton* button = powerup1Button.get()) button->transform()->SetLocalPosition(powerup1PositionOff);
    if (SlideinPowerupButton* button = powerup2Button.get()) button->transform()->SetLocalPosition(powerup2PositionOff);
    // Each button's slide spring is made here, switched off, so that sliding a button
    // in or out mid-run adds no component.
    for (SlideinPowerupButton* button : {powerup1Button.get(), powerup2Button.get()})
        if (button && !button->GetComponent<engine::ui::SpringPosition>())
            button->gameObject()->AddComponent<engine::ui::SpringPosition>()->SetEnabled(false);
    // Filled by hand once; from then on the powerupsChanged subscription keeps the labels current.
    UpdateAmountLabel(powerup1AmountLabel.get(), InventorySave::GetAmount(UpgradeType::scorebooster));
    UpdateAmountLabel(powerup2AmountLabel.get(), InventorySave::GetAmount(UpgradeType::headstart2000));
    _shown.upgradeUsed = InventorySave::powerupsChanged.Subscribe(
        [this](UpgradeType type, int32_t amount) { OnUpgradeUsed(type, amount); });
    if (Game* game = Game::Instance())
        _shown.pauseChanged = game->OnPauseChange.Subscribe([this](bool paused) { OnPauseChange(paused); });
    _shown.hasInited = true;
}

void SlideinPowerupHelper::UpdateAmountLabel(engine::ui::Label* label, int32_t amount) {
    if (!label) return;
    // With none left and selling allowed, a centred text takes the place of the number. With
    // selling off, an amount of 0 is written as a plain 0.
    if (amount < 1 && SellConsumable::allowSellConsumablesDuringRun()) {
        label->SetAlignment(engine::ui::TextAlignment::Center);
        label->SetText(Localization::Localized("CONSUMABLES_OWNED_AMOUNT_NONE"));
        return;
    }
    label->SetAlignment(engine::ui::TextAlignment::Right);
    label->SetText(std::to_string(amount));
}

bool SlideinPowerupHelper::ScoreboosterButtonIsActive() const {
    // Without a collider a button never counts as up, so SlideinPowerupClicked will not use it.
    const engine::ui::BoxCollider* collider = powerup1ButtonCollider.get();
    return collider && collider->enabled();
}

bool SlideinPowerupHelper::HeadstartButtonIsActive() const {
    const engine::ui::BoxCollider* collider = powerup2ButtonCollider.get();
    return collider && collider->enabled();
}

// ---- showing and hiding

void SlideinPowerupHelper::ShowPowerups() {
    InitHelper();
    // The glow state starts over: both glows at the initial colour, no loop running, and the flag
    // cleared so that the first button to arrive starts the loop.
    SetGlowsInitial();
    StopGlowLoop();
    _shown.initialButtonGlowHasStarted = false;
    // A button at its cap stays away: with a gear of 3, 3 < 3 is false.
    if (_shown.shownScoreGear < MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) ShowButton(ScoreboosterKind());
    if (_shown.shownStartGear < MAX_AMOUNT_OF_HEADSTART_GEARS) ShowButton(HeadstartKind());
    // Hide messages left from an earlier showing go first, or they would cut the new delay short.
    engine::ui::Messages::CancelInvoke(*this, kHideScorebooster);
    engine::ui::Messages::CancelInvoke(*this, kHideHeadstart);
    SubscribeHeadstartHideRequest();
    engine::ui::Messages::Invoke(*this, kHideScorebooster, _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS);
    engine::ui::Messages::Invoke(*this, kHideHeadstart, _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS);
}

// HideHeadstart drops this connection, so each ShowPowerups makes it again.
void SlideinPowerupHelper::SubscribeHeadstartHideRequest() {
    if (auto* headstart = StateOf<States::HeadstartState>(GameStateMachine::HeadstartStateId)) {
        // Dropped first, so the event never holds two of ours (its list would grow mid-run).
        _shown.headstartHideRequest.Disconnect();
        _shown.headstartHideRequest = headstart->OnHidTurboHeadstartButtons.Subscribe([this] { HideHeadstart(); });
    }
}

void SlideinPowerupHelper::ShowButton(const Kind& kind) {
    if (!kind.button) return;
    kind.button->ResetPowerupButtonColorToInitial();
    // With none owned, the button comes in only if the item may be sold in the run and was offered
    // before. Since setOffered is called further down, a first showing needs an owned item and
    // opens the way for later ones without.
    if (InventorySave::GetAmount(kind.type) < 1 &&
        (!SellConsumable::allowSellConsumablesDuringRun() || !kind.offered()))
        return;
    engine::GameObject* object = kind.button->gameObject();
    // The slide starts from the off position, wherever an earlier spring left the button.
    object->transform()->SetLocalPosition(kind.off);
    engine::ui::SpringPosition* spring = engine::ui::SpringPosition::Begin(*object, kind.on, kSpringStrength);
    spring->ignoreTimeScale = true;
    // The glow waits until the button has arrived; GlowStarter then starts the loop for the first
    // arrival after ShowPowerups.
    spring->onFinished = [this] { GlowStarter(); };
    // Enabled at once, so the button takes taps and counts as up while it is still sliding in.
    if (kind.collider) kind.collider->SetEnabled(true);
    kind.setOffered(true);
    OnButtonsShow.Invoke();
}

void SlideinPowerupHelper::HidePowerup1(bool instant) {
    InitHelper();
    HideButton(ScoreboosterKind(), instant);
}

void SlideinPowerupHelper::HidePowerup2(bool instant) {
    InitHelper();
    HideButton(HeadstartKind(), instant);
}

void SlideinPowerupHelper::HideButton(const Kind& kind, bool instant) {
    // Comes first, so that no tap is taken during the slide out and the test at the end already
    // sees this button as down.
    if (kind.collider) kind.collider->SetEnabled(false);
    if (kind.button) {
        engine::GameObject* object = kind.button->gameObject();
        if (instant) {
            // A slide still under way has to be switched off, or its spring would go on moving the
            // button away from the position set here.
            if (auto* spring = object->GetComponent<engine::ui::SpringPosition>()) spring->SetEnabled(false);
            object->transform()->SetLocalPosition(kind.off);
            if (kind.glow) kind.glow->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
            StopGlowLoop();
        } else {
            engine::ui::SpringPosition* spring = engine::ui::SpringPosition::Begin(*object, kind.off, kSpringStrength);
            spring->ignoreTimeScale = true;
            // This and an index only: small enough for the handler to hold without a heap box.
            const size_t button = kind.number == 1 ? 0 : 1;
            spring->onFinished = [this, button] {
                if (engine::ui::Sprite* g = Glow(button))
                    g->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
                StopGlowLoop();
            };
        }
    }
    // This also fires when the buttons were down already, and HidePowerups then fires it twice, so
    // listeners must bear repeated calls.
    if (!ScoreboosterButtonIsActive() && !HeadstartButtonIsActive()) OnButtonsHide.Invoke();
}

void SlideinPowerupHelper::HideHeadstart() {
    // When the headstart state's request leads here, the connection is dropped from within its own
    // handler.
    _shown.headstartHideRequest = {};
    HidePowerup2(false);
}

void SlideinPowerupHelper::HidePowerups() {
    // The pending messages are cancelled because the hide happens now; a late one would start a
    // second slide out.
    engine::ui::Messages::CancelInvoke(*this, kHideScorebooster);
    engine::ui::Messages::CancelInvoke(*this, kHideHeadstart);
    HidePowerup1(false);
    HidePowerup2(false);
}

// ---- the glows

void SlideinPowerupHelper::SetGlowsInitial() {
    if (engine::ui::Sprite* glow = _powerup1ButtonGlow.get())
        glow->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
    if (engine::ui::Sprite* glow = _powerup2ButtonGlow.get())
        glow->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
}

void SlideinPowerupHelper::StartGlowLoop() {
    if (!gameObject()->activeInHierarchy()) return;
    engine::ui::Messages::StartCoroutine(*this, kGlowLoop, AnimateButtonBackground());
}

// One loop serves both buttons, so this ends the pulses of both. Setting {1, 1} marks the fades
// back as finished, and Update then leaves the colours as they are; a caller that wants the
// initial colour sets it itself.
void SlideinPowerupHelper::StopGlowLoop() {
    engine::ui::Messages::StopCoroutine(*this, kGlowLoop);
    _shown.glowFadeBack = {1, 1};
}

void SlideinPowerupHelper::GlowStarter() {
    // With a gear above 0 an arrival stops a running loop. A new loop starts only for the first
    // arrival since ShowPowerups cleared the flag.
    if (_shown.shownScoreGear > 0 || _shown.shownStartGear > 0) StopGlowLoop();
    if (_shown.initialButtonGlowHasStarted) return;
    StartGlowLoop();
    _shown.initialButtonGlowHasStarted = true;
}

void SlideinPowerupHelper::ArmGlowRestart() {
    // Keeps at most one restart pending: each tap begins the 1.5 s wait again, so the glow stays
    // at rest during quick tapping.
    engine::ui::Messages::CancelInvoke(*this, kResumeGlow);
    // A switched-off HUD (the menus over a run left for them) shows no glow to restart.
    if (!gameObject()->activeInHierarchy()) return;
    // With both gears at 3 there is nothing left to draw attention to. Use calls this before it
    // raises the gear, so the tap in hand is not counted yet.
    if (_shown.shownScoreGear < MAX_AMOUNT_OF_SCOREBOOSTER_GEARS ||
        _shown.shownStartGear < MAX_AMOUNT_OF_HEADSTART_GEARS)
        engine::ui::Messages::Invoke(*this, kResumeGlow, DELAY_ANIMATION_AMOUNT_ON_PRESS_POWERUP_BUTTON);
}

void SlideinPowerupHelper::ResumeButtonGlow() {
    // Tested again because the HUD may have been switched off, or both buttons hidden, in the 1.5
    // s since the restart was armed.
    if (!gameObject()->activeInHierarchy()) return;
    if (!ScoreboosterButtonIsActive() && !HeadstartButtonIsActive()) return;
    SetGlowsInitial();
    StartGlowLoop();
}

// Pulses fade each glow in (waited for) and let Update fade it back while the
// loop goes on; nothing in the loop allocates, so a pulsing HUD costs nothing on
// the heap.
engine::Routine SlideinPowerupHelper::AnimateButtonBackground() {
    const engine::Color initial = GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR;
    const engine::Color final = GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR;
    while (true) {
        // One round gives each button that is up two pulses, then pauses for 1.4 s.
        for (size_t button = 0; button < 2; ++button) {
            // The longer gap separates the pulses of the two buttons, so it is waited for only
            // when both are up.
            if (button == 1 && ScoreboosterButtonIsActive() && HeadstartButtonIsActive())
                co_yield engine::WaitForSeconds{LONG_TIME_BETWEEN_ANIMATION};
            // Read anew in each round, so a button that has been hidden meanwhile is passed over.
            if (!(button == 0 ? ScoreboosterButtonIsActive() : HeadstartButtonIsActive())) continue;
            for (int32_t pulse = 0; pulse < 2; ++pulse) {
                if (pulse == 1) co_yield engine::WaitForSeconds{SHORT_TIME_BETWEEN_ANIMATION};
                // Takes the glow away from Update while it fades in; the 0 after the loop hands it
                // back. A fade back takes about 0.2 s but the second pulse begins after 0.1 s, so
                // without this both would set the colour in the same frames.
                _shown.glowFadeBack[button] = 1;
                float t = 0;
                while (t < 1) {
                    // At 5 per second a fade lasts 0.2 s: with frames of 0.05 s, t goes 0.25, 0.5,
                    // 0.75, 1 in four frames.
                    t += ANIMATE_GLOW_SPEED * engine::Time::deltaTime();
                    if (engine::ui::Sprite* glow = Glow(button)) glow->SetColor(engine::Color::Lerp(initial, final, t));
                    co_yield {};
                }
                _shown.glowFadeBack[button] = 0;
            }
        }
        // With neither button up, both are skipped and this is the only wait in the round; without
        // it the loop would spin forever inside one frame.
        co_yield engine::WaitForSeconds{PAUSE_BETWEEN_ANIMATIONs};
    }
}

engine::ui::Sprite* SlideinPowerupHelper::Glow(size_t button) const {
    return button == 0 ? _powerup1ButtonGlow.get() : _powerup2ButtonGlow.get();
}

void SlideinPowerupHelper::Update() {
    const engine::Color initial = GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR;
    const engine::Color final = GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR;
    for (size_t button = 0; button < 2; ++button) {
        // A reference, so that the progress is stored and carries on in the next frame.
        float& t = _shown.glowFadeBack[button];
        if (t >= 1) continue;
        t += ANIMATE_GLOW_SPEED * engine::Time::deltaTime();
        // The colours run the other way from the loop's Lerp, from final to initial, at the same
        // speed.
        if (engine::ui::Sprite* glow = Glow(button)) glow->SetColor(engine::Color::Lerp(final, initial, t));
    }
}

// ---- a tap

bool SlideinPowerupHelper::Use(const Kind& kind, int32_t& gear) {
    // The hide delay starts again for a tap that gets this far, even if it then fails or opens a
    // sale.
    engine::ui::Messages::CancelInvoke(*this, kind.hideCall);
    engine::ui::Messages::Invoke(*this, kind.hideCall, _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS);
    if (kind.glow) kind.glow->SetColor(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR);
    StopGlowLoop();
    ArmGlowRestart();
    const bool headstart = kind.number == static_cast<int32_t>(SlideinPowerup::powerup2);
    // With none owned the tap becomes a sale or, where selling is off, sends the button away.
    // Nothing is spent in either case, so the gear stays as it was and the result is false.
    if (InventorySave::GetAmount(kind.type) < 1) {
        if (SellConsumable::allowSellConsumablesDuringRun()) {
            const SellableConsumable& item =
                headstart ? SellableConsumable::headstart() : SellableConsumable::scorebooster();
            SellConsumable::SetActiveConsumable(&item);
            SellConsumable::Sell(item);
        } else {
            HideButton(kind, false);
        }
        return false;
    }
    // Raised before the attempt because the events below carry the new gear; a headstart that the
    // game refuses takes the step back.
    ++gear;
    if (gear > (headstart ? MAX_AMOUNT_OF_HEADSTART_GEARS : MAX_AMOUNT_OF_SCOREBOOSTER_GEARS)) {
        HideButton(kind, false);
        return false;
    }
    if (headstart) {
        // The item is spent only when the run took the headstart (a dead runner takes none).
        Game* game = Game::Instance();
        if (!game || !game->Megaheadstart()) {
            --gear;
            return false;
        }
        OnHeadstartActivated.Invoke(gear);
    } else {
        OnScoreBoostActivated.Invoke(gear);
        ScoreBoostEvents::OnScoreBoostActivated.Invoke(gear);
        GameStats& stats = GameStats::Instance();
        stats.SetScoreBoosterActivated(true);
        stats.ScoreBoosterTierIncrement();
    }
    // The events have gone out by now, so a listener that reads the inventory sees the amount
    // before this deduction.
    InventorySave::Use(kind.type);
    MissionsManager::Instance().PlayerDidThis(kind.missionTarget, 1, -1);
    // The use that reaches the cap still counts as a success: the third tap spends its item and
    // then slides the button out.
    if (gear == (headstart ? MAX_AMOUNT_OF_HEADSTART_GEARS : MAX_AMOUNT_OF_SCOREBOOSTER_GEARS)) HideButton(kind, false);
    return true;
}

void SlideinPowerupHelper::SlideinPowerupClicked(int32_t powerupAsInt) {
    // A tap during the pause is dropped before anything is used or logged.
    if (const Game* game = Game::Instance(); game && game->IsPaused()) return;
    bool successful = false;
    std::string_view event;
    if (powerupAsInt == static_cast<int32_t>(SlideinPowerup::powerup2)) {
        event = HeadstartKind().analyticsEvent;
        // Use raises the gear through the reference. If the button is not up nothing is used, but
        // the tap is still logged with "no".
        if (HeadstartButtonIsActive()) successful = Use(HeadstartKind(), _shown.shownStartGear);
    } else if (powerupAsInt == static_cast<int32_t>(SlideinPowerup::powerup1)) {
        event = ScoreboosterKind().analyticsEvent;
        if (ScoreboosterButtonIsActive()) successful = Use(ScoreboosterKind(), _shown.shownScoreGear);
    } else {
        // A number that is neither button, such as 0, is not logged at all.
        return;
    }
    Flurry::LogEventWithAParameter(event, "successfully", successful ? "yes" : "no");
}

// ---- what the run and the screens tell

void SlideinPowerupHelper::OnGameRevived() {
    _shown.shownStartGear = 0;
    if (auto* headstart = StateOf<States::HeadstartState>(GameStateMachine::HeadstartStateId))
        headstart->ResetTurboHeadstart();
}

void SlideinPowerupHelper::OnMenuScreenShown() {
    HidePowerups();
    // With both gears at 0, the next ShowPowerups may bring in both buttons again.
    _shown.shownStartGear = 0;
    _shown.shownScoreGear = 0;
}

void SlideinPowerupHelper::ScreenDidChange(const std::string& screen) {
    if (screen == UIScreens::SAVE_ME_POPUP) HidePowerups();
}

void SlideinPowerupHelper::OnUpgradeUsed(UpgradeType type, int32_t newAmount) {
    // When the last item goes and none can be sold, the button has nothing more to offer. With
    // sales allowed it stays, and the next tap opens the sale.
    const bool hide = newAmount == 0 && !SellConsumable::allowSellConsumablesDuringRun();
    if (type == UpgradeType::headstart2000) {
        UpdateAmountLabel(powerup2AmountLabel.get(), newAmount);
        if (hide) HidePowerup2(false);
    } else if (type == UpgradeType::scorebooster) {
        UpdateAmountLabel(powerup1AmountLabel.get(), newAmount);
        if (hide) HidePowerup1(false);
    }
}

void SlideinPowerupHelper::OnSellConsumableCompleted(UpgradeType type, int32_t amountSold) {
    // A sale that ends with nothing sold takes the button away at once, without the slide.
    if (HIDE_ON_ZERO_PURCHASE && amountSold == 0) {
        if (type == UpgradeType::headstart2000) HidePowerup2(true);
        if (type == UpgradeType::scorebooster) HidePowerup1(true);
    }
    // The HUD is given the same delay as the buttons, whatever amount was sold.
    if (IngameScreen* hud = IngameScreen::instance())
        hud->RestartHidingScoreboosterSpeedometer(_DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS);
}

void SlideinPowerupHelper::OnPauseChange(bool paused) {
    // Leaving the pause begins the full 1.5 s wait again instead of restarting the glow at once.
    if (!paused) ArmGlowRestart();
}
