#include "ui/rewards/celebration/CelebrationPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/WeeklyHuntData.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/rewards/RewardManager.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/EventsSave.h"
#include "storage/save/PlayerSave.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationTime.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Origin = CelebrationPopup::Origin;

using Localization::Localized;

bool Is(Origin origin, std::initializer_list<Origin> origins) {
    for (Origin o : origins)
        if (o == origin) return true;
    return false;
}

void SetLayerOf(engine::GameObject* go, int32_t layer) {
    if (go) Utility::SetLayerRecursively(go->transform(), layer);
}

} // namespace

void CelebrationOpenButton::OnPress(bool pressed) {
    CelebrationPopup* owner = popup.get();
    if (!owner) return;
    if (pressed)
        owner->FingerPressed();
    else
        owner->FingerReleased();
}

CelebrationPopup::CelebrationPopup() = default;
CelebrationPopup::~CelebrationPopup() {
    if (_revealHeld) engine::ui::Readiness::EndTransition(REVEAL_TRANSITION);
}

CelebrationPopup::CelebrationPopup(const CelebrationPopup& other)
    : UIPopup(other), _boxParent(other._boxParent), _rewardLabelTemplate(other._rewardLabelTemplate),
      openButtonCollider(other.openButtonCollider), skipButtonCollider(other.skipButtonCollider),
      continueButtonCollider(other.continueButtonCollider), _tapToStartTemplate(other._tapToStartTemplate),
      _flashEffectTemplate(other._flashEffectTemplate), newTrophyLabel(other.newTrophyLabel),
      _awardBagTemplate(other._awardBagTemplate), _mysteryBoxTemplate(other._mysteryBoxTemplate),
      _superMysteryBoxTemplate(other._superMysteryBoxTemplate), _miniMysteryBoxTemplate(other._miniMysteryBoxTemplate),
      _hiddenPrizeTemplates(other._hiddenPrizeTemplates), _tokenMysteryBoxTemplate(other._tokenMysteryBoxTemplate),
      _superMysteryBoxEffectTemplate(other._superMysteryBoxEffectTemplate),
      _roundGlowEffectTemplate(other._roundGlowEffectTemplate), _weeklyHuntTopTitle(other._weeklyHuntTopTitle),
      _weeklyHuntTopTitleLabel(other._weeklyHuntTopTitleLabel), _tokenCounter(other._tokenCounter),
      _tokenCounterLabel(other._tokenCounterLabel), _tokenCounterSprite(other._tokenCounterSprite),
      _tokenCounterFade(other._tokenCounterFade), _glowEffect(other._glowEffect),
      backgroundTexture(other.backgroundTexture), normalBackground(other.normalBackground),
      awardsBackground(other.awardsBackground), weeklyHuntBackground(other.weeklyHuntBackground),
      characterEventBackgroundTexture(other.characterEventBackgroundTexture), weeklyHuntStripe(other.weeklyHuntStripe),
      stripePanel(other.stripePanel), _multiplyButton(other._multiplyButton), _prizeButtons(other._prizeButtons),
      _prizeButtonLabels(other._prizeButtonLabels), _stickerBonusLabel(other._stickerBonusLabel),
      _bragCelebrationHandlerPrefab(other._bragCelebrationHandlerPrefab),
      _multiplyRewardClip(other._multiplyRewardClip), rewardCoins(other.rewardCoins),
      rewardCoinsJackpot(other.rewardCoinsJackpot), rewardTokens(other.rewardTokens), trophies(other.trophies),
      rewardPowerupHoverboard(other.rewardPowerupHoverboard),
      rewardPowerupHeadstart2000(other.rewardPowerupHeadstart2000),
      rewardPowerupScoreBooster(other.rewardPowerupScoreBooster), rewardSpecialBoard(other.rewardSpecialBoard),
      rewardWelcomePackBoard(other.rewardWelcomePackBoard), rewardKey(other.rewardKey), rewardCans(other.rewardCans),
      rewardsZurEra(other.rewardsZurEra), _scaleTargetFactor(other._scaleTargetFactor),
      _scaleUpMethod(other._scaleUpMethod), _scaleDownMethod(other._scaleDownMethod),
      _scaleUpDuration(other._scaleUpDuration), _scaleDownDurationFactor(other._scaleDownDurationFactor) {}

void CelebrationPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    for (engine::Ref<engine::GameObject>* go : {&_boxParent,
                                                &_rewardLabelTemplate,
                                                &_tapToStartTemplate,
                                                &_flashEffectTemplate,
                                                &_awardBagTemplate,
                                                &_mysteryBoxTemplate,
                                                &_superMysteryBoxTemplate,
                                                &_miniMysteryBoxTemplate,
                                                &_tokenMysteryBoxTemplate,
                                                &_superMysteryBoxEffectTemplate,
                                                &_roundGlowEffectTemplate,
                                                &_bragCelebrationHandlerPrefab,
                                                &_weeklyHuntTopTitle,
                                                &_tokenCounter,
                                                &stripePanel,
                                                &rewardCoins,
                                                &rewardCoinsJackpot,
                                                &rewardPowerupHoverboard,
                                                &rewardPowerupHeadstart2000,
                                                &rewardPowerupScoreBooster,
                                                &rewardSpecialBoard,
                                                &rewardWelcomePackBoard,
                                                &rewardKey})
        map.Remap(*go);
    for (auto* list : {&_hiddenPrizeTemplates})
        for (auto& go : *list)
            map.Remap(go);
    for (auto& go : _prizeButtons)
        map.Remap(go);
    for (auto& label : _prizeButtonLabels)
        map.Remap(label);
    map.Remap(_stickerBonusLabel);
    map.Remap(_tokenCounterFade);
    for (auto& go : rewardTokens)
        map.Remap(go);
    for (auto& go : trophies)
        map.Remap(go);
    for (auto& go : rewardCans)
        map.Remap(go);
    for (auto& go : rewardsZurEra)
        map.Remap(go);
    map.Remap(openButtonCollider);
    map.Remap(skipButtonCollider);
    map.Remap(continueButtonCollider);
    map.Remap(newTrophyLabel);
    map.Remap(_weeklyHuntTopTitleLabel);
    map.Remap(_tokenCounterLabel);
    map.Remap(_tokenCounterSprite);
    map.Remap(_glowEffect);
    map.Remap(backgroundTexture);
    map.Remap(_multiplyButton);
}

// ---- set-up

engine::Transform* CelebrationPopup::OverlayParent() {
    UIScreenController* controller = UIScreenController::Instance();
    engine::Camera* overlay = controller ? controller->CameraOverlay2d.get() : nullptr;
    return overlay ? overlay->transform() : transform();
}

void CelebrationPopup::MakeParts() {
    MakeCoinboxAhead();
    if (engine::GameObject* hint = _tapToStartTemplate.get(); hint && !_tapToStartGo)
        _tapToStartGo = engine::InstantiateAsleep(hint, OverlayParent());
    if (engine::GameObject* flash = _flashEffectTemplate.get(); flash && !_flashEffectGO)
        _flashEffectGO = engine::InstantiateAsleep(flash, OverlayParent());
}

void CelebrationPopup::Init() {
    _rootPanel = GetComponent<engine::ui::Panel>();
    audioStateLoop = engine::FindObjectOfType<AudioStateLoop>();
    if (engine::GameObject* coinbox =
            InitializeCoinbox(nullptr, false, true, true, _coinBoxPosition.x, _coinBoxPosition.y, _coinBoxPosition.z)) {
        _coinbox = coinbox;
        if (CoinBoxSizer* sizer = coinbox->GetComponentInChildren<CoinBoxSizer>(true)) {
            _coinboxSizer = sizer;
            _coinboxLabel = sizer->coinAmountLabel;
        }
    }
    if (engine::ui::Label* title = _weeklyHuntTopTitleLabel.get())
        title->SetText(Localized("CELEBRATION_ITEM_HUNT_TOP_TITLE"));
    if (engine::ui::Label* trophy = newTrophyLabel.get()) trophy->SetText(Localized("CELEBRATION_POPUP_NEW_TROPHY"));
    _multiplyRewardCallbacks[RewardType::coins] = [this] { MultiplyCoins(); };
    _multiplyRewardCallbacks[RewardType::keys] = [this] { MultiplyKeys(); };
    _multiplyRewardCallbacks[RewardType::token] = [this] { MultiplyTokens(); };
    _multiplyRewardCallbacks[RewardType::powerup] = [this] { MultiplyPowerups(); };
    const int32_t depth = _rootPanel ? _rootPanel->depth() + 1 : 1;
    if (engine::GameObject* hint = _tapToStartTemplate.get()) {
        engine::GameObject* go = _tapToStartGo ? _tapToStartGo.get() : engine::Instantiate(hint, OverlayParent());
        go->transform()->SetLocalPosition(_continueLabelPosition);
        _tapToStartGo = go;
        _tapToStartLabel = go->GetComponentInChildren<engine::ui::Label>(true);
        if (auto* panel = go->GetComponent<engine::ui::Panel>()) panel->SetDepth(depth);
        go->SetActive(false);
    }
    if (engine::GameObject* flash = _flashEffectTemplate.get()) {
        engine::GameObject* go = _flashEffectGO ? _flashEffectGO.get() : engine::Instantiate(flash, OverlayParent());
        _flashEffectGO = go;
        _flashEffectSprite = go->GetComponentInChildren<engine::ui::Sprite>(true);
        if (auto* panel = go->GetComponent<engine::ui::Panel>()) panel->SetDepth(depth);
        go->SetActive(false);
    }
    for (const engine::Ref<engine::ui::Label>& label : _prizeButtonLabels)
        if (label) label->SetText(Localized("PRIZE_POPUP_TITLE"));
    if (engine::ui::Label* bonus = _stickerBonusLabel.get())
        bonus->SetText(Localized("CELEBRATION_POPUP_STICKER_BONUS"));
    if (Utilities::SafeArea::IsRestricted())
        if (engine::GameObject* counter = _tokenCounter.get()) {
            engine::Vector3 p = counter->transform()->localPosition();
            p.y -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
            counter->transform()->SetLocalPosition(p);
        }
}

void CelebrationPopup::Show() {
    _popupClosed = UIScreenController::OnPopupClosed.Subscribe([this](const std::string& name) { OnPopClosed(name); });
    _timeScaleBeforeCelebrationPopup = engine::Time::timeScale();
    celebration::SetMenuTimeScale();
    if (engine::Renderer* glow = _glowEffect.get()) glow->SetEnabled(false);
    SetupCelebrationScreen();
}

void CelebrationPopup::Hide() {
    _popupClosed = {};
    _rewardPaidOut = {};
    celebration::SetTimeScale(_timeScaleBeforeCelebrationPopup);
    // The labels hang under the overlay camera, outside the popup: they go with it.
    for (engine::Ref<engine::GameObject>* label : {&_rewardLabelObject, &preOpenLabel})
        if (*label) {
            engine::Destroy(label->get());
            *label = nullptr;
        }
    DestroyBragPanel();
    if (MysteryBoxMultiplyButton* multiply = _multiplyButton.get()) multiply->DisableButton();
    StopStripes();
    SetBackground(normalBackground);
    if (engine::GameObject* hint = _tapToStartGo.get()) hint->SetActive(false);
    if (engine::GameObject* flash = _flashEffectGO.get()) flash->SetActive(false);
    EndReveal();
}

BragCelebrationHandler* CelebrationPopup::bragCelebrationHandler() const {
    return _currentBragCelebrationHandler.get();
}

void CelebrationPopup::DestroyBragPanel() {
    if (BragCelebrationHandler* panel = _currentBragCelebrationHandler.get()) engine::Destroy(panel->gameObject());
    _currentBragCelebrationHandler = nullptr;
}

void CelebrationPopup::CloseNextFrame() {
    engine::Ref<CelebrationPopup> self(this);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self] {
        UIScreenController* controller = UIScreenController::Instance();
        if (!controller || !self) return;
        controller->ignoreLastPopupClosed = true;
        controller->CloseActivePopups(self->screenName);
    });
}

void CelebrationPopup::SetupCelebrationScreen() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        if (engine::GameObject* anchor = models->CelebrationPopupAnchor.get())
            if (engine::GameObject* parent = _boxParent.get())
                parent->transform()->SetPosition(anchor->transform()->position());
    // A showing closed halfway through a reveal leaves nothing behind for this one.
    _celebrationHasStarted = false;
    _isFingerPressed = false;
    _isWaitingForInput = false;
    _skipWaitBackButtonPressed = false;
    _maySetTimeScale = false;
    _rewardToMultiply.reset();
    _rewardTemplate = nullptr;
    _rewardsToUnlock = RewardManager::GetRewardsToUnlockForCelebration();
    _paidElsewhere.clear();
    _rewardPaidOut = RewardManager::OnRewardPaidOut.Subscribe([this](const RewardPtr& paid) {
        if (std::find(_rewardsToUnlock.begin(), _rewardsToUnlock.end(), paid) != _rewardsToUnlock.end())
            _paidElsewhere.push_back(paid);
    });
    for (const RewardPtr& reward : _rewardsToUnlock) {
        switch (reward->CelebrationRewardOrigin) {
        case Origin::MysteryBoxMini:
            Flurry::LogEvent("Mini Mystery Box opened");
            break;
        case Origin::SuperMysteryBox: {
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
    _numberOfRewards = static_cast<int32_t>(_rewardsToUnlock.size());
    if (_numberOfRewards == 0) {
        SDebug::LogError("You should not be here when have no celebration items");
        _anotherReward = false;
        SetButtonEnabled(openButtonCollider, false);
        CloseNextFrame();
        return;
    }
    _anotherReward = _numberOfRewards != 1;
    TogglePrizeButtons(_rewardsToUnlock[0]->CelebrationRewardOrigin);
    SetHint(nullptr, 0.0f);
    if (engine::GameObject* flash = _flashEffectGO.get()) flash->SetActive(true);
    if (engine::ui::Sprite* flash = _flashEffectSprite.get()) flash->SetColor(EFFECT_INITIAL_COLOR);
    if (engine::ui::Label* trophy = newTrophyLabel.get()) trophy->gameObject()->SetActive(false);

    DestroySlots();
    engine::GameObject* parent = _boxParent.get();
    for (int32_t i = 0; i < _numberOfRewards; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(i));
        if (parent) {
            slot->transform()->SetParent(parent->transform(), false);
            slot->SetLayer(parent->layer());
        }
        slot->transform()->SetLocalPosition(FIRST_SLOT_POSITION + OTHER_SLOT_OFFSET * (i < 1 ? 0.0f : 1.0f));
        _slots.emplace_back(slot);
    }
    _celebrationRewardContainer.assign(static_cast<size_t>(_numberOfRewards), engine::Ref<engine::GameObject>());
    FillOutAllTheSlotsWithRewardContainers();
    SetGlowColor(engine::Color::black());
    _currentReward = 0;

    const Origin first = _rewardsToUnlock[0]->CelebrationRewardOrigin;
    if (_superMysteryBoxEffectTemplate && _roundGlowEffectTemplate) {
        engine::GameObject* effectTemplate = Is(first, {Origin::Award, Origin::ZurEra})
                                                 ? _roundGlowEffectTemplate.get()
                                                 : _superMysteryBoxEffectTemplate.get();
        engine::GameObject* effect = engine::Instantiate(effectTemplate, _slots[0]->transform());
        effect->transform()->SetLocalPosition(SUPERBOX_EFFECT_POSITION);
        _superMysteryBoxEffect = effect->GetComponentInChildren<SuperMysteryBoxEffect>(true);
        if (!_superMysteryBoxEffect)
            SDebug::LogError("CelebrationPopup ERROR: unable to find SuperMysteryBoxEffect component on "
                             "superMysteryBoxEffectPrefab");
        ToggleSuperMysteryBoxEffect(first);
    } else {
        SDebug::LogError("CelebrationPopup ERROR: superMysteryBoxEffectPrefab is not assigned");
    }
    UpdateGui(*_rewardsToUnlock[0]);
    if (IsTwoStepsCelebration(0))
        StartIdleAnimCoroutine(_celebrationRewardContainer[0].get(), *_rewardsToUnlock[0]);
    else
        FingerReleased();
}

void CelebrationPopup::DestroySlots() {
    for (const engine::Ref<engine::GameObject>& slot : _slots)
        if (slot) engine::Destroy(slot.get());
    _slots.clear();
    _celebrationRewardContainer.clear();
    _superMysteryBoxEffect = nullptr;
}

void CelebrationPopup::FillOutAllTheSlotsWithRewardContainers() {
    const int32_t layer = _boxParent ? _boxParent->layer() : 0;
    for (int32_t i = 0; i < _numberOfRewards; ++i) {
        const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(i)];
        engine::Transform* slot = _slots[static_cast<size_t>(i)]->transform();
        engine::GameObject* source = nullptr;
        engine::Vector3 scale = _boxScale;
        engine::Vector3 rotation = _boxRotation;
        std::optional<engine::Vector3> position;
        switch (reward.CelebrationRewardOrigin) {
        case Origin::MysteryBox:
        case Origin::WeeklyChallengeMysteryBox:
            source = _mysteryBoxTemplate.get();
            break;
        case Origin::SuperMysteryBox:
        case Origin::WeeklyChallengeSuperMysteryBox:
        case Origin::CharacterEventSuperMysteryBox:
            source = _superMysteryBoxTemplate.get();
            break;
        case Origin::WeeklyChallengeHiddenPrize: {
            using Period = WeeklyHuntData::PrizePeriodId;
            const Period period = WeeklyHuntData::GetActivePeriod();
            size_t colour = 0;
            if (period == Period::PeriodTwo)
                colour = 1;
            else if (period == Period::PeriodThree)
                colour = 2;
            else if (period != Period::PeriodOne)
                SDebug::LogError("Weekly Hunt Period not available!");
            source = _hiddenPrizeTemplates[colour].get();
            break;
        }
        case Origin::Award:
            source = _awardBagTemplate.get();
            scale = _boxScaleAward;
            rotation = _boxRotationAward;
            position = _boxPositionAward;
            break;
        case Origin::ZurEra: {
            Menus::UIModelController* models = Menus::UIModelController::Instance();
            engine::GameObject* model = models
                                            ? models->ShowCharacterInCelebration(PlayerSave::currentCharacterId(),
                                                                                 PlayerSave::currentOutfitIndex(),
                                                                                 ModelScreen::CelebrationZurEra, false)
                                            : nullptr;
            if (model) {
                model->transform()->SetParent(slot, false);
                model->transform()->SetLocalScale(_boxScaleZurEra);
                model->transform()->SetLocalEulerAngles(_boxRotationZurEra);
                model->transform()->SetLocalPosition(_boxPositionZurEra);
                SetLayerOf(model, layer);
            }
            _celebrationRewardContainer[static_cast<size_t>(i)] = model;
            continue;
        }
        case Origin::MysteryBoxMini:
            source = _miniMysteryBoxTemplate.get();
            scale = _miniboxScale;
            break;
        case Origin::TokenMysteryBox:
        case Origin::WeeklyChallengeTokenMysteryBox:
            source = _tokenMysteryBoxTemplate.get();
            break;
        default:
            continue; // one-step: nothing to open
        }
        if (!source) continue;
        engine::GameObject* box = engine::Instantiate(source, slot);
        box->transform()->SetLocalScale(scale);
        box->transform()->SetLocalEulerAngles(rotation);
        if (position) box->transform()->SetLocalPosition(*position);
        SetLayerOf(box, layer);
        _celebrationRewardContainer[static_cast<size_t>(i)] = box;
    }
}

bool CelebrationPopup::IsTwoStepsCelebration(int32_t rewardIndex) const {
    return rewardIndex >= 0 && rewardIndex < static_cast<int32_t>(_celebrationRewardContainer.size()) &&
           static_cast<bool>(_celebrationRewardContainer[static_cast<size_t>(rewardIndex)]);
}

engine::GameObject* CelebrationPopup::BoxObject(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_celebrationRewardContainer.size())) return nullptr;
    return _celebrationRewardContainer[static_cast<size_t>(index)].get();
}

CelebrationPopupLabelTemplate* CelebrationPopup::rewardLabel() const {
    engine::GameObject* go = _rewardLabelObject.get();
    return go ? go->GetComponent<CelebrationPopupLabelTemplate>() : nullptr;
}

// ---- waiting to open and the gestures

void CelebrationPopup::StartIdleAnimCoroutine(engine::GameObject* box, const Reward& reward) {
    const bool zurEra = reward.CelebrationRewardOrigin == Origin::ZurEra;
    SetHint(zurEra ? "CELEBRATION_POPUP_CONTINUE" : "CELEBRATION_POPUP_OPEN", TAP_TO_START_ALPHA);
    if (zurEra || !box) return;
    if (Is(reward.CelebrationRewardOrigin, {Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                                            Origin::WeeklyChallengeTokenMysteryBox}))
        if (AudioStateLoop* sound = audioStateLoop.get()) sound->PlayUnlockSound();
    engine::Transform* slot = box->transform()->parent();
    if (slot) StartCoroutine(BoxIdleAnimCoroutine(engine::Ref<engine::Transform>(slot)));
}

engine::Routine CelebrationPopup::BoxIdleAnimCoroutine(engine::Ref<engine::Transform> slot) {
    if (!slot) co_return;
    const engine::Vector3 base = slot->localPosition();
    _stopIdleAnim = false;
    float t = Tessal::Common::Utility::TRandom::Range(0.0f, 6.0f);
    while (!_stopIdleAnim) {
        if (!slot) co_return;
        t += engine::Time::deltaTime();
        slot->SetLocalPosition({base.x, base.y + std::sin(2.0f * t) * 10.0f, base.z});
        co_yield {};
    }
    while (slot) {
        engine::Vector3 p = slot->localPosition();
        const float step = 20.0f * engine::Time::deltaTime();
        if (std::abs(p.y - base.y) <= step + 1e-4f) {
            slot->SetLocalPosition(base);
            co_return;
        }
        p.y += p.y < base.y ? step : -step;
        slot->SetLocalPosition(p);
        co_yield {};
    }
}

void CelebrationPopup::FingerPressed() {
    if (_isFingerPressed) return;
    _isFingerPressed = true;
    _stopIdleAnim = true;
    if (!IsTwoStepsCelebration(_currentReward)) return;
    if (engine::Animation* animation = BoxObject(_currentReward)->GetComponentInChildren<engine::Animation>())
        if (animation->GetClip("down")) animation->Play("down");
}

void CelebrationPopup::FingerReleased() {
    if (preOpenLabel) {
        engine::Destroy(preOpenLabel.get());
        preOpenLabel = nullptr;
    }
    if (_currentReward >= _numberOfRewards) return;
    const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(_currentReward)];
    if (reward.CelebrationRewardOrigin == Origin::ZurEra) {
        StartCoroutine(AnimateAlpha(_tapToStartLabel, 0.5f, 0.0f));
        PlayZurEraAnimation(true);
        return;
    }
    if (_celebrationHasStarted) return;
    SetButtonEnabled(openButtonCollider, false);
    TogglePrizeButtons(Origin::Notset);
    if (reward.CelebrationRewardOrigin != Origin::Award)
        if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) effect->StopEffect();
    StartCoroutine(AnimateAlpha(_tapToStartLabel, 0.5f, 0.0f));
    StartReveal();
}

void CelebrationPopup::StartReveal() {
    _celebrationHasStarted = true;
    BeginReveal();
    StartCoroutine(_ShowReward(_currentReward));
}

void CelebrationPopup::PlayZurEraAnimation(bool didHighFive) {
    if (_celebrationHasStarted) return;
    _celebrationHasStarted = true;
    SetButtonEnabled(openButtonCollider, false);
    BeginReveal();
    const size_t index = static_cast<size_t>(_currentReward);
    engine::GameObject* model =
        index < _celebrationRewardContainer.size() ? _celebrationRewardContainer[index].get() : nullptr;
    ZurEra::ZurEraIdleAnimation* moves =
        model ? model->GetComponentInChildren<ZurEra::ZurEraIdleAnimation>(true) : nullptr;
    if (moves) {
        _zurEraAnimationFinished = moves->AnimationFinished.Subscribe([this] { OnZurEraAnimationFinished(); });
        AudioStateLoop* sound = audioStateLoop.get();
        if (didHighFive) {
            if (sound) sound->PlayUnlockSound();
            StartCoroutine(AnimateScreenFlash(_flashEffectSprite));
            if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) effect->StartEffect();
            moves->TR_PlayHit();
        } else {
            if (sound) sound->PlayCelebrationTapSound();
            moves->TR_PlayMiss();
        }
        // Under way, or already over (a reaction shorter than a quarter second).
        if (!_zurEraAnimationFinished.Connected() || moves->hasRoutine()) return;
        _zurEraAnimationFinished = {};
    }
    // Without the character's moves nothing would end the wait: the reveal starts now.
    StartCoroutine(_ShowReward(_currentReward));
}

void CelebrationPopup::OnZurEraAnimationFinished() {
    _zurEraAnimationFinished = {};
    StartCoroutine(_ShowReward(_currentReward));
}

void CelebrationPopup::SkipNow() {
    if (_maySetTimeScale && !_payout.IsRewardingJackpot()) celebration::SetTimeScale(SKIP_TIME_SCALE);
}

void CelebrationPopup::BackButtonPressed() {
    if (IsButtonEnabled(openButtonCollider)) {
        FingerPressed();
        FingerReleased();
    } else if (IsButtonEnabled(skipButtonCollider) && _maySetTimeScale) {
        SkipNow();
    } else if (IsButtonEnabled(continueButtonCollider) && _isWaitingForInput) {
        _skipWaitBackButtonPressed = true;
    }
}

void CelebrationPopup::StopWaitingForInput() {
    _isWaitingForInput = false;
}

bool CelebrationPopup::IsWaitingForUserInput() {
    if (_skipWaitBackButtonPressed) {
        _skipWaitBackButtonPressed = false;
        return false;
    }
    return _isWaitingForInput;
}

void CelebrationPopup::BeginReveal() {
    if (_revealHeld) return;
    _revealHeld = true;
    engine::ui::Readiness::BeginTransition(REVEAL_TRANSITION);
}

void CelebrationPopup::EndReveal() {
    if (!_revealHeld) return;
    _revealHeld = false;
    engine::ui::Readiness::EndTransition(REVEAL_TRANSITION);
}

// ---- the end of a reward

void CelebrationPopup::_FinishOpening() {
    _rewardToMultiply.reset();
    _rewardTemplate = nullptr;
    _celebrationHasStarted = false;
    _isFingerPressed = false;
    if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) effect->StopEffect();
    if (_anotherReward) {
        StartCoroutine(MoveNextBoxToFront());
        return;
    }
    DestroySlots();
    ResetBackgroundToNormal();
    SetButtonEnabled(skipButtonCollider, true);
    SetButtonEnabled(openButtonCollider, false);
    if (engine::GameObject* hint = _tapToStartGo.get()) hint->SetActive(false);
    if (engine::GameObject* flash = _flashEffectGO.get()) flash->SetActive(false);
    EndReveal();
    if (RewardManager::rewardsToUnlockCount() > 0 && RewardManager::canShowMultipleQueuedCelebrations) {
        SetupCelebrationScreen();
        return;
    }
    RewardManager::canShowMultipleQueuedCelebrations = false;
    if (UIScreenController* controller = UIScreenController::Instance()) {
        controller->ignoreLastPopupClosed = true;
        controller->CloseActivePopups(screenName);
    }
}

engine::Routine CelebrationPopup::MoveNextBoxToFront() {
    BeginReveal();
    celebration::SetMenuTimeScale();
    _currentReward += 1;
    if (_currentReward >= _numberOfRewards - 1) _anotherReward = false;
    const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(_currentReward)];
    UpdateGui(reward);
    TogglePrizeButtons(reward.CelebrationRewardOrigin);
    SetGlowColor(engine::Color::black());
    ToggleSuperMysteryBoxEffect(reward.CelebrationRewardOrigin);
    SetButtonEnabled(openButtonCollider, false);
    if (!IsTwoStepsCelebration(_currentReward)) {
        FingerReleased();
        SetButtonEnabled(skipButtonCollider, true);
        co_return;
    }
    engine::GameObject* box = BoxObject(_currentReward);
    box->transform()->SetParent(_slots[0]->transform(), false);
    const engine::Vector3 target =
        reward.CelebrationRewardOrigin == Origin::ZurEra ? _boxPositionZurEra : engine::Vector3::zero();
    StartCoroutine(MoveSceneObject(engine::Ref<engine::Transform>(box->transform()), NEXT_BOX_SECONDS, target));
    StartIdleAnimCoroutine(box, reward);
    co_yield engine::WaitForSeconds{NEXT_BOX_SECONDS};
    SetButtonEnabled(openButtonCollider, true);
    SetButtonEnabled(skipButtonCollider, true);
    EndReveal();
}

// ---- small helpers

void CelebrationPopup::SetButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button, bool enabled) {
    if (engine::ui::BoxCollider* collider = button.get()) collider->SetEnabled(enabled);
}

bool CelebrationPopup::IsButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button) const {
    const engine::ui::BoxCollider* collider = button.get();
    return collider && collider->enabled();
}

void CelebrationPopup::SetHint(const char* key, float alpha) {
    if (engine::GameObject* hint = _tapToStartGo.get()) hint->SetActive(true);
    engine::ui::Label* label = _tapToStartLabel.get();
    if (!label) return;
    if (key) label->SetText(Localized(key));
    label->SetAlpha(alpha);
}

void CelebrationPopup::SetGlowColor(engine::Color color) {
    engine::Renderer* glow = _glowEffect.get();
    if (engine::Material* material = glow ? glow->material() : nullptr) material->SetColor("_MainColor", color);
}

void CelebrationPopup::SetBackground(const std::string& sprite) {
    if (sprite.empty()) return;
    if (engine::ui::Sprite* background = backgroundTexture.get()) background->SetSpriteName(sprite);
}

void CelebrationPopup::PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward) {
    if (reward && reward->rewardType == RewardType::coins)
        if (CoinBoxSizer* sizer = _coinboxSizer.get()) sizer->SetUpdateAutomatically(false);
    _payout.PayoutReward(reward, allowRemove, isMultipliedReward);
}
