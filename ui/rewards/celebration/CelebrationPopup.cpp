/*
 * Takes the pending rewards and celebrates them one after another: wait for a tap where the reward
 * needs one, reveal it, then bring up the next or close. Show leads to SetupCelebrationScreen,
 * FingerReleased starts the reveal, and _FinishOpening chooses between MoveNextBoxToFront and
 * EndCelebration, which may load a further list. The popup keeps the list, the current index and
 * the finger state, and leaves boxes, looks, payment and reveal to its parts. Hide undoes what
 * Show changed, the time scale included.
 */
#include "ui/rewards/celebration/CelebrationPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/rewards/RewardManager.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationTime.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include <algorithm>
#include <string>

namespace {

using Origin = CelebrationPopup::Origin;

using Localization::Localized;

bool Is(Origin origin, std::initializer_list<Origin> origins) {
    for (Origin o : origins)
        if (o == origin) return true;
    return false;
}

} // namespace

// A press and its release arrive as separate calls; either is dropped if the popup is gone by
// then.
void CelebrationOpenButton::OnPress(bool pressed) {
    CelebrationPopup* owner = popup.get();
    if (!owner) return;
    if (pressed)
        owner->FingerPressed();
    else
        owner->FingerReleased();
}

CelebrationPopup::CelebrationPopup() = default;
CelebrationPopup::~CelebrationPopup() = default;

// The layout is not copied: an instance keeps its defaults.
CelebrationPopup::CelebrationPopup(const CelebrationPopup& other)
    : UIPopup(other), CelebrationPopupLook(other), CelebrationPopupLayout(), CelebrationHost() {}

void CelebrationPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    // The template values are the look's; the layout and the parts hold none.
    engine::RemapReferences(map, static_cast<CelebrationPopupLook&>(*this));
}

ENGINE_REMAP_REFERENCES(CelebrationOpenButton, engine::Behaviour)

// ---- set-up

void CelebrationPopup::MakeParts() {
    MakeCoinboxAhead();
    // Optional head start: copies made here asleep are picked up by MakeHint and MakeFlash, which
    // otherwise make their own. The test for an existing copy keeps a second call from making
    // another.
    if (engine::GameObject* hint = _tapToStartTemplate.get(); hint && !m_stage.hint)
        m_stage.hint = engine::InstantiateAsleep(hint, m_stage.OverlayParent());
    if (engine::GameObject* flash = _flashEffectTemplate.get(); flash && !m_stage.flash)
        m_stage.flash = engine::InstantiateAsleep(flash, m_stage.OverlayParent());
}

void CelebrationPopup::Init() {
    m_stage.rootPanel = GetComponent<engine::ui::Panel>();
    m_stage.audioStateLoop = engine::FindObjectOfType<AudioStateLoop>();
    // Without a coin box its sizer and label stay unset, and the rest of the set-up goes on.
    if (engine::GameObject* coinbox =
            InitializeCoinbox(nullptr, false, true, true, _coinBoxPosition.x, _coinBoxPosition.y, _coinBoxPosition.z)) {
        m_stage.coinbox = coinbox;
        if (CoinBoxSizer* sizer = coinbox->GetComponentInChildren<CoinBoxSizer>(true)) {
            m_stage.coinboxSizer = sizer;
            m_stage.coinboxLabel = sizer->coinAmountLabel;
        }
    }
    if (engine::ui::Label* title = _weeklyHuntTopTitleLabel.get())
        title->SetText(Localized("CELEBRATION_ITEM_HUNT_TOP_TITLE"));
    if (engine::ui::Label* trophy = newTrophyLabel.get()) trophy->SetText(Localized("CELEBRATION_POPUP_NEW_TROPHY"));
    m_payment.MakeMultiplyCallbacks();
    // Read once and given to both the hint and the flash, so their panels share one depth.
    const int32_t depth = m_stage.DepthAbove();
    MakeHint(depth);
    MakeFlash(depth);
    for (const engine::Ref<engine::ui::Label>& label : _prizeButtonLabels)
        if (label) label->SetText(Localized("PRIZE_POPUP_TITLE"));
    if (engine::ui::Label* bonus = _stickerBonusLabel.get())
        bonus->SetText(Localized("CELEBRATION_POPUP_STICKER_BONUS"));
    // The shift is taken from the current position, so it adds up: with an offset of 40, running
    // this twice would lower the counter by 80. It must not move into code that runs for each
    // showing.
    if (Utilities::SafeArea::IsRestricted())
        if (engine::GameObject* counter = _tokenCounter.get()) {
            engine::Vector3 p = counter->transform()->localPosition();
            p.y -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
            counter->transform()->SetLocalPosition(p);
        }
}

// The hint under the box, over the overlay camera in front of the popup.
void CelebrationPopup::MakeHint(int32_t depth) {
    engine::GameObject* hint = _tapToStartTemplate.get();
    if (!hint) return;
    // Uses the copy from MakeParts if there is one, otherwise makes it now. Either way it ends up
    // inactive until SetHint switches it on.
    engine::GameObject* go = m_stage.hint ? m_stage.hint.get() : engine::Instantiate(hint, m_stage.OverlayParent());
    go->transform()->SetLocalPosition(_continueLabelPosition);
    m_stage.hint = go;
    m_stage.hintLabel = go->GetComponentInChildren<engine::ui::Label>(true);
    if (auto* panel = go->GetComponent<engine::ui::Panel>()) panel->SetDepth(depth);
    go->SetActive(false);
}

void CelebrationPopup::MakeFlash(int32_t depth) {
    engine::GameObject* flash = _flashEffectTemplate.get();
    if (!flash) return;
    // Same choice as for the hint; PrepareScreen is what activates the flash.
    engine::GameObject* go = m_stage.flash ? m_stage.flash.get() : engine::Instantiate(flash, m_stage.OverlayParent());
    m_stage.flash = go;
    m_stage.flashSprite = go->GetComponentInChildren<engine::ui::Sprite>(true);
    if (auto* panel = go->GetComponent<engine::ui::Panel>()) panel->SetDepth(depth);
    go->SetActive(false);
}

void CelebrationPopup::Show() {
    // The callback holds this popup as a plain pointer, so the subscription must end before the
    // popup does; Hide resets it.
    _popupClosed = UIScreenController::OnPopupClosed.Subscribe([this](const std::string& name) { OnPopClosed(name); });
    // Saved before the menu scale is set. The other way round, Hide would restore the menu scale
    // instead of the one that was running.
    _timeScaleBeforeCelebrationPopup = engine::Time::timeScale();
    celebration::SetMenuTimeScale();
    if (engine::Renderer* glow = _glowEffect.get()) glow->SetEnabled(false);
    SetupCelebrationScreen();
}

void CelebrationPopup::Hide() {
    _popupClosed.reset();
    m_payment.StopTracking();
    // Puts back the scale saved by Show, whatever the menu scale or a skip has set since.
    celebration::SetTimeScale(_timeScaleBeforeCelebrationPopup);
    // The labels hang under the overlay camera, outside the popup: they go with it.
    m_reveal.DestroyLabel();
    m_dressing.DestroyPreOpenLabel();
    m_dressing.DestroyBragPanel();
    if (MysteryBoxMultiplyButton* multiply = _multiplyButton.get()) multiply->DisableButton();
    m_dressing.StopStripes();
    m_dressing.SetBackground(normalBackground);
    if (engine::GameObject* hint = m_stage.hint.get()) hint->SetActive(false);
    if (engine::GameObject* flash = m_stage.flash.get()) flash->SetActive(false);
    m_reveal.End();
}

void CelebrationPopup::CloseNextFrame() {
    // The callback runs a frame later, when the popup may be gone, so it captures a reference it
    // can test and not the bare pointer. The delay also lets a caller such as Show return before
    // the popup is closed.
    engine::Ref<CelebrationPopup> self(this);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self] {
        UIScreenController* controller = UIScreenController::Instance();
        if (!controller || !self) return;
        controller->ignoreLastPopupClosed = true;
        controller->CloseActivePopups(self->screenName);
    });
}

void CelebrationPopup::SetupCelebrationScreen() {
    // Places the boxes at the model controller's anchor. If the controller, the anchor or the box
    // parent is missing, they stay where they are.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        if (engine::GameObject* anchor = models->CelebrationPopupAnchor.get())
            if (engine::GameObject* parent = _boxParent.get())
                parent->transform()->SetPosition(anchor->transform()->position());
    // The old reveal, finger and offer state goes first, because a one-step reward starts its
    // reveal before this method returns.
    ForgetThePreviousShowing();
    TakeRewards();
    _numberOfRewards = static_cast<int32_t>(_rewardsToUnlock.size());
    // Must return here: everything below reads the first reward. The open button is disabled so
    // that no tap arrives in the frame before the close.
    if (_numberOfRewards == 0) {
        SDebug::LogError("You should not be here when have no celebration items");
        _anotherReward = false;
        CelebrationStage::SetButtonEnabled(openButtonCollider, false);
        CloseNextFrame();
        return;
    }
    _anotherReward = _numberOfRewards != 1;
    PrepareScreen();
    m_boxes.MakeSlots(_rewardsToUnlock);
    m_dressing.SetGlowColor(engine::Color::black());
    _currentReward = 0;
    m_boxes.MakeEffect(_rewardsToUnlock[0]->CelebrationRewardOrigin);
    UpdateGui(*_rewardsToUnlock[0]);
    // A two-step reward waits for the player's tap. Any other goes straight to its reveal, as if a
    // finger had just been lifted, which is why the current index is set before this point.
    if (IsTwoStepsCelebration(0))
        StartIdleAnimCoroutine(m_boxes.BoxObject(0), *_rewardsToUnlock[0]);
    else
        FingerReleased();
}

// A showing closed halfway through a reveal leaves nothing behind for this one.
void CelebrationPopup::ForgetThePreviousShowing() {
    m_reveal.Reset();
    // Left set, this would make FingerPressed ignore the first press of the new showing.
    _isFingerPressed = false;
    m_payment.ForgetOffer();
}

// The pending rewards, with the openings of boxes logged.
void CelebrationPopup::TakeRewards() {
    _rewardsToUnlock = RewardManager::GetRewardsToUnlockForCelebration();
    m_payment.TrackPaidElsewhere();
    for (const RewardPtr& reward : _rewardsToUnlock) {
        switch (reward->CelebrationRewardOrigin) {
        case Origin::MysteryBoxMini:
            Flurry::LogEvent("Mini Mystery Box opened");
            break;
        case Origin::SuperMysteryBox: {
            // Read before it is cleared, so with two super boxes in the list only the first is
            // logged as coming from the daily challenge.
            const bool fromDaily = EventsSave::willShowSMBAfterDailyChallenge;
            EventsSave::willShowSMBAfterDailyChallenge = false;
            Flurry::LogEventWithAParameter("Super mystery box opened", "SMB from daily challenge",
                                           fromDaily ? "True" : "False");
            break;
        }
        case Origin::MysteryBox:
            Flurry::LogEvent("Mystery Box opened");
            break;
        default:
            break;
        }
    }
}

// Reads the first reward, so the list must not be empty.
void CelebrationPopup::PrepareScreen() {
    m_dressing.TogglePrizeButtons(_rewardsToUnlock[0]->CelebrationRewardOrigin);
    // No key keeps the old text, and an alpha of 0 makes the hint active but invisible until
    // StartIdleAnimCoroutine gives it words.
    SetHint(nullptr, 0.0f);
    if (engine::GameObject* flash = m_stage.flash.get()) flash->SetActive(true);
    if (engine::ui::Sprite* flash = m_stage.flashSprite.get()) flash->SetColor(EFFECT_INITIAL_COLOR);
    if (engine::ui::Label* trophy = newTrophyLabel.get()) trophy->gameObject()->SetActive(false);
}

const CelebrationPopup::Reward* CelebrationPopup::CurrentReward() const {
    // Outside the list the result is null, so a popup that closes while no reward is current can
    // still be reported to the prize list. The list stays the owner: don't keep the pointer past
    // the next TakeRewards, which replaces the list.
    const bool current = _currentReward >= 0 && _currentReward < static_cast<int32_t>(_rewardsToUnlock.size());
    return current ? _rewardsToUnlock[static_cast<size_t>(_currentReward)].get() : nullptr;
}

// ---- waiting to open and the gestures

void CelebrationPopup::StartIdleAnimCoroutine(engine::GameObject* box, const Reward& reward) {
    const bool zurEra = reward.CelebrationRewardOrigin == Origin::ZurEra;
    SetHint(zurEra ? "CELEBRATION_POPUP_CONTINUE" : "CELEBRATION_POPUP_OPEN", TAP_TO_START_ALPHA);
    // This origin gets only its own hint text: no unlock sound and no idle motion.
    if (zurEra || !box) return;
    if (Is(reward.CelebrationRewardOrigin, {Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                                            Origin::WeeklyChallengeTokenMysteryBox}))
        if (AudioStateLoop* sound = m_stage.audioStateLoop.get()) sound->PlayUnlockSound();
    // The idle routine gets the slot above the box, not the box, because MoveNextBoxToFront may be
    // moving the box itself at the same time.
    engine::Transform* slot = box->transform()->parent();
    if (slot) StartCoroutine(m_boxes.BoxIdleAnimCoroutine(engine::Ref<engine::Transform>(slot)));
}

void CelebrationPopup::FingerPressed() {
    // Further presses do nothing until _FinishOpening or a new showing clears the flag.
    if (_isFingerPressed) return;
    _isFingerPressed = true;
    m_boxes.StopIdle();
    if (!IsTwoStepsCelebration(_currentReward)) return;
    if (engine::Animation* animation = BoxObject(_currentReward)->GetComponentInChildren<engine::Animation>())
        if (animation->GetClip("down")) animation->Play("down");
}

void CelebrationPopup::FingerReleased() {
    m_dressing.DestroyPreOpenLabel();
    if (_currentReward >= _numberOfRewards) return;
    const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(_currentReward)];
    // Handled before the check for a running reveal, and without disabling the open button or
    // calling Start on the reveal.
    if (reward.CelebrationRewardOrigin == Origin::ZurEra) {
        StartCoroutine(m_motion.AnimateAlpha(m_stage.hintLabel, 0.5f, 0.0f));
        m_reveal.PlayZurEraAnimation(true);
        return;
    }
    // A second release during a reveal is ignored; _FinishOpening clears the mark for the next
    // reward.
    if (m_reveal.started()) return;
    CelebrationStage::SetButtonEnabled(openButtonCollider, false);
    TogglePrizeButtons(Origin::Notset);
    if (reward.CelebrationRewardOrigin != Origin::Award)
        if (SuperMysteryBoxEffect* effect = m_boxes.effect()) effect->StopEffect();
    StartCoroutine(m_motion.AnimateAlpha(m_stage.hintLabel, 0.5f, 0.0f));
    m_reveal.Start();
}

void CelebrationPopup::SkipNow() {
    // Skipping speeds time up and cuts nothing out, so the remaining steps still run in order. It
    // has no effect while a jackpot is being paid out.
    if (m_reveal.maySkip() && !_payout.IsRewardingJackpot()) celebration::SetTimeScale(SKIP_TIME_SCALE);
}

void CelebrationPopup::BackButtonPressed() {
    // The enabled collider decides what the back button stands for, tried in the order open, skip,
    // continue. Opening needs both halves of a tap. If the skip button is enabled but the reveal
    // may not be skipped, the continue case still gets its turn.
    if (CelebrationStage::IsButtonEnabled(openButtonCollider)) {
        FingerPressed();
        FingerReleased();
    } else if (CelebrationStage::IsButtonEnabled(skipButtonCollider) && m_reveal.maySkip()) {
        SkipNow();
    } else if (CelebrationStage::IsButtonEnabled(continueButtonCollider) && m_reveal.waiting()) {
        m_reveal.PressBack();
    }
}

void CelebrationPopup::StopWaitingForInput() {
    m_reveal.StopWaiting();
}

bool CelebrationPopup::IsWaitingForUserInput() {
    return m_reveal.TakeWaiting();
}

void CelebrationPopup::SetHint(const char* key, float alpha) {
    if (engine::GameObject* hint = m_stage.hint.get()) hint->SetActive(true);
    engine::ui::Label* label = m_stage.hintLabel.get();
    if (!label) return;
    // The alpha is written even without a key, so a call can hide the hint and leave its text
    // alone.
    if (key) label->SetText(Localized(key));
    label->SetAlpha(alpha);
}

// ---- the end of a reward

void CelebrationPopup::_FinishOpening() {
    // All of this is reset before the next reward begins: a one-step reward calls FingerReleased
    // from MoveNextBoxToFront, and that would return early if the reveal still counted as started.
    m_payment.ForgetOffer();
    m_reveal.SetStarted(false);
    _isFingerPressed = false;
    if (SuperMysteryBoxEffect* effect = m_boxes.effect()) effect->StopEffect();
    if (_anotherReward) {
        StartCoroutine(MoveNextBoxToFront());
        return;
    }
    EndCelebration();
}

// The last reward is done: the next list of rewards, or the popup closes.
void CelebrationPopup::EndCelebration() {
    // The slots of the finished list go before SetupCelebrationScreen can make new ones.
    m_boxes.DestroySlots();
    m_dressing.ResetBackgroundToNormal();
    CelebrationStage::SetButtonEnabled(skipButtonCollider, true);
    CelebrationStage::SetButtonEnabled(openButtonCollider, false);
    if (engine::GameObject* hint = m_stage.hint.get()) hint->SetActive(false);
    if (engine::GameObject* flash = m_stage.flash.get()) flash->SetActive(false);
    m_reveal.End();
    // Both are needed: rewards still pending and permission to show them in this same popup. Show
    // does not run again, so the saved time scale and the subscription carry over to the next
    // list.
    if (RewardManager::rewardsToUnlockCount() > 0 && RewardManager::canShowMultipleQueuedCelebrations) {
        SetupCelebrationScreen();
        return;
    }
    // Permission ends with the queue, so a later celebration needs it granted again.
    RewardManager::canShowMultipleQueuedCelebrations = false;
    if (UIScreenController* controller = UIScreenController::Instance()) {
        // Set ahead of the close call, so the controller already sees it while closing.
        controller->ignoreLastPopupClosed = true;
        controller->CloseActivePopups(screenName);
    }
}

engine::Routine CelebrationPopup::MoveNextBoxToFront() {
    m_reveal.Begin();
    // A skipped reveal may leave time running fast; the next reward starts at the menu scale
    // again.
    celebration::SetMenuTimeScale();
    _currentReward += 1;
    // With three rewards, index 1 leaves this true and index 2 makes it false, so _FinishOpening
    // ends the celebration after the third.
    if (_currentReward >= _numberOfRewards - 1) _anotherReward = false;
    const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(_currentReward)];
    UpdateGui(reward);
    TogglePrizeButtons(reward.CelebrationRewardOrigin);
    m_dressing.SetGlowColor(engine::Color::black());
    ToggleSuperMysteryBoxEffect(reward.CelebrationRewardOrigin);
    // Disabled while the box travels, so it cannot be opened halfway; the last lines enable it
    // again.
    CelebrationStage::SetButtonEnabled(openButtonCollider, false);
    // Nothing to tap for here, so the reveal starts at once and the open button stays disabled.
    if (!IsTwoStepsCelebration(_currentReward)) {
        FingerReleased();
        CelebrationStage::SetButtonEnabled(skipButtonCollider, true);
        co_return;
    }
    engine::GameObject* box = BoxObject(_currentReward);
    // Moved under the front slot before the idle animation starts, since that animation takes
    // whichever slot is the box's parent.
    box->transform()->SetParent(m_boxes.slots()[0]->transform(), false);
    const engine::Vector3 target =
        reward.CelebrationRewardOrigin == Origin::ZurEra ? _boxPositionZurEra : engine::Vector3::zero();
    StartCoroutine(
        m_motion.MoveSceneObject(engine::Ref<engine::Transform>(box->transform()), NEXT_BOX_SECONDS, target));
    StartIdleAnimCoroutine(box, reward);
    // Waits as long as the move takes, so the buttons come back when the box arrives.
    co_yield engine::WaitForSeconds{NEXT_BOX_SECONDS};
    CelebrationStage::SetButtonEnabled(openButtonCollider, true);
    CelebrationStage::SetButtonEnabled(skipButtonCollider, true);
    m_reveal.End();
}

// ---- what the parts do for the popup

bool CelebrationPopup::IsTwoStepsCelebration(int32_t rewardIndex) const {
    return m_boxes.IsTwoStepsCelebration(rewardIndex);
}

void CelebrationPopup::PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward) {
    m_payment.PayoutReward(reward, allowRemove, isMultipliedReward);
}

void CelebrationPopup::UpdateGui(const Reward& reward) {
    m_dressing.UpdateGui(reward);
}

void CelebrationPopup::ResetBackgroundToNormal() {
    m_dressing.ResetBackgroundToNormal();
}

void CelebrationPopup::TogglePrizeButtons(Origin origin) {
    m_dressing.TogglePrizeButtons(origin);
}

void CelebrationPopup::PrizeListTokenClicked() {
    Flurry::LogEventWithAParameter("Character token box view prices", "ScreenName", screenName);
    ShowPrizeList(3);
}

void CelebrationPopup::ShowPrizeList(int32_t index) {
    m_prizeList.ShowPrizeList(index);
}

std::string_view CelebrationPopup::PrizeListPopupName(int32_t index) {
    return CelebrationPrizeList::PrizeListPopupName(index);
}

void CelebrationPopup::OnPopClosed(const std::string& popupName) {
    // The current reward may be null here, as this runs for any popup the controller reports
    // closed.
    m_prizeList.OnPopClosed(popupName, CurrentReward());
}

void CelebrationPopup::ClosePrizeList() {
    m_prizeList.ClosePrizeList(CurrentReward());
}

void CelebrationPopup::ToggleSuperMysteryBoxEffect(Origin origin) {
    m_boxes.ToggleSuperMysteryBoxEffect(origin);
}

// This and the three methods after it act on the same m_payment whose offer is dropped after each
// reward and before each new list.
void CelebrationPopup::MultiplyCoins() {
    m_payment.MultiplyCoins();
}

void CelebrationPopup::MultiplyKeys() {
    m_payment.MultiplyKeys();
}

void CelebrationPopup::MultiplyTokens() {
    m_payment.MultiplyTokens();
}

void CelebrationPopup::MultiplyPowerups() {
    m_payment.MultiplyPowerups();
}
