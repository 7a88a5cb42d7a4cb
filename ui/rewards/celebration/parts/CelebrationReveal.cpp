// The reveal of one reward, a list of named steps; the label's texts per reward type.
#include "ui/rewards/celebration/parts/CelebrationReveal.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/Outfits.h"
#include "progression/stats/StatTools.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/CelebrationTime.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"
#include "ui/rewards/celebration/parts/CelebrationBoxes.h"
#include "ui/rewards/celebration/parts/CelebrationDressing.h"
#include "ui/rewards/celebration/parts/CelebrationMotion.h"
#include "ui/rewards/celebration/parts/CelebrationPayment.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include <algorithm>

namespace {

using Origin = CelebrationReveal::Origin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Look = CelebrationPopupLook;

using Localization::Localized;

bool Is(Origin origin, std::initializer_list<Origin> origins) {
    return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

// The rewards that unlock something rather than come out of a box: no pause after
// their payout or their double-up offer.
bool IsUnlockLike(Origin origin) {
    // NewHighScore and WeeklyChallengeCharacterUnlock are absent although Classify treats them as
    // model scenes: they do get the pauses in _ShowReward.
    return Is(origin,
              {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock, Origin::Award, Origin::ZurEra});
}

} // namespace

// A celebration destroyed in the middle of a reveal still ends the transition it began; without
// that, Readiness would keep waiting for a reveal that no longer exists.
CelebrationReveal::~CelebrationReveal() {
    if (m_revealHeld) engine::ui::Readiness::EndTransition(Look::REVEAL_TRANSITION);
}

// Repeated calls are harmless: the flag lets through one BeginTransition for each EndTransition.
// That matters because the callers overlap, for instance PlayZurEraAnimation begins before the
// reveal does, and CleanUp begins again after AskToContinue has ended it.
void CelebrationReveal::Begin() {
    if (m_revealHeld) return;
    m_revealHeld = true;
    engine::ui::Readiness::BeginTransition(Look::REVEAL_TRANSITION);
}

void CelebrationReveal::End() {
    if (!m_revealHeld) return;
    m_revealHeld = false;
    engine::ui::Readiness::EndTransition(Look::REVEAL_TRANSITION);
}

// Clears the input and start flags only. The held transition and the label object are left alone;
// End and DestroyLabel deal with those. Called while _ShowReward waits for the player, it also
// ends that wait, since ContinuePressed takes a cleared m_isWaitingForInput for a tap.
void CelebrationReveal::Reset() {
    m_celebrationHasStarted = false;
    m_isWaitingForInput = false;
    m_skipWaitBackButtonPressed = false;
    m_maySetTimeScale = false;
}

// The back button flag works once: this method and ContinuePressed both clear it when they read
// it, but here it answers false and there true. m_isWaitingForInput is only read, so the caller
// has to end the wait itself.
bool CelebrationReveal::TakeWaiting() {
    if (m_skipWaitBackButtonPressed) {
        m_skipWaitBackButtonPressed = false;
        return false;
    }
    return m_isWaitingForInput;
}

// Null when there is no label object or it lacks the component, so callers must check.
CelebrationPopupLabelTemplate* CelebrationReveal::revealedLabel() const {
    engine::GameObject* go = m_rewardLabelObject.get();
    return go ? go->GetComponent<CelebrationPopupLabelTemplate>() : nullptr;
}

void CelebrationReveal::DestroyLabel() {
    rewards::DestroyAndForget(m_rewardLabelObject);
}

// ---- the start

void CelebrationReveal::Start() {
    // Unlike PlayZurEraAnimation, this does not look at the flag first: a second call would start
    // a second reveal of the same reward. The transition is begun before the routine so that it is
    // already held when the first step runs.
    m_celebrationHasStarted = true;
    Begin();
    m_parts.stage.Start(_ShowReward(m_parts.current));
}

// Only the first call counts until Reset clears the flag. The open button is switched off at once
// because the reveal itself starts later, when the character's reaction has ended.
void CelebrationReveal::PlayZurEraAnimation(bool didHighFive) {
    if (m_celebrationHasStarted) return;
    m_celebrationHasStarted = true;
    CelebrationStage::SetButtonEnabled(m_parts.look.openButtonCollider, false);
    Begin();
    engine::GameObject* model = m_parts.boxes.BoxObject(m_parts.current);
    ZurEra::ZurEraIdleAnimation* moves =
        model ? model->GetComponentInChildren<ZurEra::ZurEraIdleAnimation>(true) : nullptr;
    if (moves) {
        // Subscribed before the reaction is played, so that an end raised from within TR_PlayHit
        // or TR_PlayMiss is still heard.
        m_zurEraAnimationFinished = moves->AnimationFinished.Subscribe([this] { OnZurEraAnimationFinished(); });
        AudioStateLoop* sound = m_parts.stage.audioStateLoop.get();
        if (didHighFive) {
            if (sound) sound->PlayUnlockSound();
            m_parts.stage.Start(m_parts.motion.AnimateScreenFlash(m_parts.stage.flashSprite));
            if (SuperMysteryBoxEffect* effect = m_parts.boxes.effect()) effect->StartEffect();
            moves->TR_PlayHit();
        } else {
            if (sound) sound->PlayCelebrationTapSound();
            moves->TR_PlayMiss();
        }
        // Under way, or already over (a reaction shorter than a quarter second).
        if (!m_zurEraAnimationFinished.Connected() || moves->hasRoutine()) return;
        // Still connected but with no routine running, the moves have nothing left that would
        // raise the event. The subscription is dropped so that a late event cannot start a second
        // reveal beside the one started below.
        m_zurEraAnimationFinished = {};
    }
    // Without the character's moves nothing would end the wait: the reveal starts now.
    m_parts.stage.Start(_ShowReward(m_parts.current));
}

void CelebrationReveal::OnZurEraAnimationFinished() {
    // Dropped before the reveal starts so that the event counts once. PlayZurEraAnimation also
    // relies on it: a connection found gone right after the play call means that the reveal has
    // already been started from here.
    m_zurEraAnimationFinished = {};
    m_parts.stage.Start(_ShowReward(m_parts.current));
}

// ---- the reveal

engine::Routine CelebrationReveal::_ShowReward(int32_t currentRewardIndex) {
    // The record lives as long as the routine and is filled in stages: Take sets reward, origin,
    // twoStep and box, Classify sets models, modelReward and jackpot, PlaceRewardModel sets
    // rewardGo and DressLabel sets label. A step may only read what an earlier one has set, so the
    // order of the calls below is binding.
    Revealing r = Take(currentRewardIndex);
    CountOpening(r);
    if (r.origin == Origin::ZurEra) {
        PlayTournamentIntro();
        co_yield engine::WaitForSeconds{0.4f};
        if (engine::ui::Sprite* flash = m_parts.stage.flashSprite.get()) flash->SetColor(Look::EFFECT_INITIAL_COLOR);
        // Awaited, not just started: EndTournamentIntro takes the character away and must find the
        // screen fully white, or the player would see it vanish.
        co_await m_parts.motion.AnimateEffectColor(m_parts.stage.flashSprite, Look::EFFECT_INITIAL_COLOR,
                                                   engine::Color::white(), 4.0f, false);
        EndTournamentIntro(r);
    }
    Classify(r);
    // Model scenes have no reward object, no box opening and none of these waits. They also never
    // set m_maySetTimeScale, so their reveal goes straight to the label.
    if (r.modelReward) {
        ShowModelScene(r);
    } else {
        PlaceRewardModel(r);
        PlayOpenSound(r);
        const engine::Ref<engine::Animation> opening = OpenBox(r);
        // An empty reference means that there is no opening to wait for, and the loop is passed at
        // once. It is tested again on each frame because the animation may be destroyed during the
        // wait.
        while (opening && !HalfOpen(*opening))
            co_yield {};
        m_maySetTimeScale = true; // skipping is allowed from here
        MoveToEnd(r);
        // MoveToEnd only starts its motions, so these pauses set the pace: the glow comes after
        // 0.5 seconds and the label after 0.5 + 1.3 = 1.8 seconds.
        co_yield engine::WaitForSeconds{0.5f};
        LightGlow(r);
        co_yield engine::WaitForSeconds{1.3f};
    }
    DressLabel(r);
    FadeInLabel(r);
    co_yield engine::WaitForSeconds{0.5f};
    // The balance from before the payout goes to CountUpCoins, which needs the old amount to count
    // up from.
    const int32_t balance = Pay(r);
    // The type is tested before the origin, so coins are counted up even for an unlock-like origin
    // such as Award. Other rewards get a fixed second instead, unless they are unlock-like.
    if (r.reward->rewardType == Type::coins)
        co_await m_parts.payment.CountUpCoins(balance, r.reward->amount, r.label,
                                              CelebrationPayment::IsMegaJackpot(*r.reward), 0, 1.0f, false);
    else if (!IsUnlockLike(r.origin))
        co_yield engine::WaitForSeconds{1.0f};
    // Comes after the count-up has been awaited, so the offer does not appear while the label's
    // number is still running.
    OfferDoubleUp(r);
    // Measured in real time, so a changed time scale does not shorten the moment in which the
    // player can notice the offer.
    if (!IsUnlockLike(r.origin)) co_yield engine::WaitForSecondsRealtime{0.75f};
    AskToContinue();
    while (!ContinuePressed())
        co_yield {};
    CleanUp(r);
    // Must stay last: the host may move on from here, and the label, the model and the box of this
    // reward have been given up by then.
    m_parts.stage.host.RevealFinished();
}

CelebrationReveal::Revealing CelebrationReveal::Take(int32_t rewardIndex) const {
    Revealing r;
    // The index is not checked, so it must lie within the list: from 0 up to one less than the
    // number of rewards.
    r.reward = m_parts.rewards[static_cast<size_t>(rewardIndex)];
    r.origin = r.reward->CelebrationRewardOrigin;
    r.twoStep = m_parts.boxes.IsTwoStepsCelebration(rewardIndex);
    r.box = m_parts.boxes.BoxObject(rewardIndex);
    return r;
}

// The statistics of boxes opened; the glow behind the reward comes on.
void CelebrationReveal::CountOpening(const Revealing& r) {
    // Counted before the first wait, so an opening enters the statistics even if the reveal is cut
    // short. Box kinds in neither list add nothing here.
    if (Is(r.origin, {Origin::MysteryBox, Origin::WeeklyChallengeMysteryBox}))
        StatTools::IncrementValue(Stat::MysteryBoxesOpened);
    if (Is(r.origin,
           {Origin::SuperMysteryBox, Origin::WeeklyChallengeSuperMysteryBox, Origin::CharacterEventSuperMysteryBox}))
        StatTools::IncrementValue(Stat::SuperMysteryBoxesOpened);
    if (engine::Renderer* glow = m_parts.look._glowEffect.get()) glow->SetEnabled(true);
}

void CelebrationReveal::PlayTournamentIntro() {
    if (AudioStateLoop* sound = m_parts.stage.audioStateLoop.get()) sound->PlayRewardMysterySound();
    // Lit here for the whole tournament reveal; LightGlow(r) later leaves this origin out for that
    // reason.
    m_parts.motion.LightGlow(true);
}

// The screen is white: the character goes and the effect starts while it clears.
void CelebrationReveal::EndTournamentIntro(const Revealing& r) {
    if (engine::GameObject* model = r.box.get()) model->SetActive(false);
    if (SuperMysteryBoxEffect* effect = m_parts.boxes.effect()) effect->StartEffect();
    // Started without waiting, so the reward is placed and begins to move while the white is still
    // clearing.
    m_parts.stage.Start(m_parts.motion.AnimateEffectColor(m_parts.stage.flashSprite, engine::Color::white(),
                                                          Look::EFFECT_INITIAL_COLOR, 0.4f, false));
}

void CelebrationReveal::Classify(Revealing& r) {
    // Fetched for every origin, not only for model scenes, because PutAwayModelScene needs it for
    // the tournament's screen too. It may be null, and its users check for that.
    r.models = Menus::UIModelController::Instance();
    r.modelReward = Is(r.origin, {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock,
                                  Origin::NewHighScore, Origin::WeeklyChallengeCharacterUnlock});
    // The payout is asked only about coins, so other reward types never take the jackpot's pose,
    // scale or animation.
    r.jackpot = r.reward->rewardType == Type::coins && m_parts.payout.IsJackpot(*r.reward);
}

// A scene instead of a reward object.
void CelebrationReveal::ShowModelScene(const Revealing& r) {
    // Without the controller no scene is shown, but the sound below still plays and the reveal
    // goes on to label and payout. Each screen chosen here must have its counterpart in
    // PutAwayModelScene. The last branch serves BoardUnlock and BoardBundleUnlock alike.
    if (Menus::UIModelController* models = r.models) {
        const Reward& reward = *r.reward;
        if (r.origin == Origin::CharacterUnlock)
            models->ShowCharacterInCelebration(reward.characterId, reward.characterOutfitIndex,
                                               ModelScreen::CelebrationCharacterUnlock, true);
        else if (r.origin == Origin::WeeklyChallengeCharacterUnlock)
            models->ShowCharacterInCelebration(reward.characterId, reward.characterOutfitIndex,
                                               ModelScreen::CelebrationWeeklyChallengeCharacterUnlock, true);
        else if (r.origin == Origin::NewHighScore) {
            // Friends passed get the disco lights; the player's own record the stripes.
            BragCelebrationHandler* brag = m_parts.dressing.bragPanel();
            // A missing brag panel counts as having beaten only oneself. The board shown is the
            // one the player uses now, not one from the reward.
            if (!brag || brag->state() == BragCelebrationHandler::State::BeatenOnlySelf)
                models->ActivateCelebrationBoardWithStripes(PlayerSave::currentBoardId(),
                                                            ModelScreen::CelebrationHighScore);
            else
                models->SetDiscoLightBackground();
        } else
            models->ActivateCelebrationBoardWithStripes(reward.boardId, ModelScreen::CelebrationBoardUnlock);
    }
    if (AudioStateLoop* sound = m_parts.stage.audioStateLoop.get()) sound->PlayUnlockSound();
}

// The reward's model in the front slot, where it starts.
void CelebrationReveal::PlaceRewardModel(Revealing& r) {
    engine::GameObject* source = m_parts.dressing.ChooseRewardPrefab(*r.reward);
    // Without a prefab rewardGo stays empty. The later steps allow for it: MoveToEnd passes on an
    // empty reference and CleanUp skips the destroy.
    if (!source) return;
    const CelebrationPopupLayout& layout = m_parts.layout;
    engine::GameObject* go = engine::Instantiate(source, m_parts.boxes.slots()[0]->transform());
    engine::Transform* t = go->transform();
    // The jackpot is tested first and so wins over the origin. Jackpot and tournament rewards keep
    // the position that came with their prefab; only the other two branches set one.
    if (r.jackpot) {
        t->SetLocalScale(layout._rewardStartScaleJackpot);
        t->SetLocalEulerAngles(layout._rewardStartRotationJackpot);
    } else if (r.origin == Origin::ZurEra) {
        t->SetLocalScale(layout._rewardStartScale);
        // Ranks up to 4 are medals, from 5 on rank marks. ScaleToEnd and Turn draw the same line
        // with > 4 and <= 4, so a change to the limit has to be made in all three.
        t->SetLocalEulerAngles(r.reward->rank < 5 ? layout._rewardStartRotationZurEraMedal
                                                  : layout._rewardStartRotationZurEraRank);
    } else if (r.origin == Origin::Award) {
        t->SetLocalScale(layout._rewardStartScaleCans);
        t->SetLocalPosition(layout._rewardStartPositionCans);
        t->SetLocalEulerAngles(layout._rewardStartRotationCans);
    } else {
        t->SetLocalScale(layout._rewardStartScale);
        const float aspect = engine::Screen::width() > 0 ? static_cast<float>(engine::Screen::height()) /
                                                               static_cast<float>(engine::Screen::width())
                                                         : 0.0f;
        // Taller screens start the model higher. At 1080 by 1920 the aspect is 1.78 and the height
        // about 6.2; the limit of 9 is reached at an aspect of about 2.57. A width of 0 gives
        // height 0 instead of a division by zero.
        t->SetLocalPosition({0.0f, std::clamp(aspect * 3.5f, 0.0f, 9.0f), 0.0f});
        t->SetLocalEulerAngles(layout._rewardStartRotation);
    }
    // The copy arrives with its prefab's layers; it and its children are moved to the layer of the
    // box parent so that they are treated like the box.
    if (m_parts.look._boxParent) Utility::SetLayerRecursively(t, m_parts.look._boxParent->layer());
    r.rewardGo = go;
}

// The tournament had its sound with the intro; a weekly-hunt prize is an unlock.
void CelebrationReveal::PlayOpenSound(const Revealing& r) {
    AudioStateLoop* sound = m_parts.stage.audioStateLoop.get();
    if (!sound) return;
    if (r.origin == Origin::WeeklyChallengeNormal)
        sound->PlayUnlockSound();
    else if (r.origin != Origin::ZurEra)
        sound->PlayCelebrationOpenSound();
}

// The box plays its opening; the reveal goes on once it is half open.
engine::Ref<engine::Animation> CelebrationReveal::OpenBox(const Revealing& r) {
    // Each empty result, whether for a one-step reward, a missing box or a missing "up" clip,
    // tells _ShowReward to go on without waiting.
    if (!r.twoStep || !r.box) return {};
    engine::Animation* animation = r.box->GetComponentInChildren<engine::Animation>();
    if (!animation || !animation->GetClip("up")) return {};
    animation->Play("up");
    return engine::Ref<engine::Animation>(animation);
}

bool CelebrationReveal::HalfOpen(const engine::Animation& opening) {
    const engine::AnimationState* up = opening.GetState("up");
    // A state that cannot be found counts as half open, so it does not hold up the reveal.
    // Normalized time runs from 0 to 1 over the clip, hence 0.5 for the middle.
    return !up || up->normalizedTime() >= 0.5f;
}

// The model grows to its end place and turns while the box drops out of view.
void CelebrationReveal::MoveToEnd(const Revealing& r) {
    // May be empty when no model was placed. The motions below are only started, so scaling,
    // moving and turning run side by side while _ShowReward keeps its own time.
    const engine::Ref<engine::Transform> model(r.rewardGo ? r.rewardGo->transform() : nullptr);
    ScaleToEnd(r, model);
    if (r.twoStep && r.box)
        m_parts.stage.Start(m_parts.motion.MoveSceneObject(engine::Ref<engine::Transform>(r.box->transform()), 0.7f,
                                                           m_parts.layout._outOfScreenPosition));
    Turn(r, model);
}

void CelebrationReveal::ScaleToEnd(const Revealing& r, const engine::Ref<engine::Transform>& model) {
    const CelebrationPopupLayout& layout = m_parts.layout;
    CelebrationMotion& motion = m_parts.motion;
    CelebrationStage& stage = m_parts.stage;
    // The first matching branch decides: plain coins come before the origins, and the jackpot
    // before Award and the tournament. On screens with a restricted safe area the coins get an end
    // scale of their own.
    if (r.reward->rewardType == Type::coins && !r.jackpot) {
        stage.Start(motion.ScaleSceneObject(model, 2.0f,
                                            Utilities::SafeArea::IsRestricted()
                                                ? layout._rewardEndScaleCoinSafeAreaSpecific
                                                : layout._rewardEndScaleCoin));
    } else if (r.jackpot) {
        stage.Start(motion.ScaleSceneObject(model, 2.0f, layout._rewardEndScaleCoinJackpot));
        // The move to the jackpot's place belongs to the opening clip. A model without that clip
        // is only scaled and stays where it started.
        if (engine::Animation* animation =
                r.rewardGo ? r.rewardGo->GetComponentInChildren<engine::Animation>() : nullptr)
            if (animation->GetClip("open_superJackpot")) {
                animation->Play("open_superJackpot");
                stage.Start(motion.MoveSceneObject(model, 1.0f, layout._rewardEndPositionJackpot));
            }
    } else if (r.origin == Origin::Award) {
        stage.Start(motion.ScaleSceneObject(model, 2.0f, layout._rewardEndScaleCan));
        // Cans need a move as well as a scale because PlaceRewardModel gave them a start position
        // of their own.
        stage.Start(motion.MoveSceneObject(model, 2.0f, layout._rewardEndPositionCan));
    } else if (r.origin == Origin::ZurEra && r.reward->rank > 4) {
        stage.Start(motion.ScaleSceneObject(model, 0.3f, layout._rewardEndScaleZurEraRank));
        stage.Start(motion.MoveSceneObject(model, 0.5f, layout._rewardEndPositionZurEraRank));
    } else if (r.origin == Origin::ZurEra) {
        stage.Start(motion.ScaleSceneObject(model, 1.5f, layout._rewardEndScaleZurEraRank));
        stage.Start(motion.MoveSceneObject(model, 1.5f, layout._rewardEndPositionZurEraMedal));
    } else {
        stage.Start(motion.ScaleSceneObject(
            model, 2.0f, r.reward->rewardType == Type::token ? layout._rewardEndScaleToken : layout._rewardEndScale));
    }
}

// A jackpot does not turn; a tournament's rank mark only bobs.
void CelebrationReveal::Turn(const Revealing& r, const engine::Ref<engine::Transform>& model) {
    if (r.jackpot) return;
    CelebrationMotion& motion = m_parts.motion;
    CelebrationStage& stage = m_parts.stage;
    if (r.origin == Origin::ZurEra && r.reward->rank <= 4) {
        // 1440 degrees are four full turns of 360, so the medal ends facing the way it began.
        stage.Start(motion.RotateSceneObject(model, 2.0f, {0.0f, 1440.0f, 0.0f}));
        // Takes the same end position that ScaleToEnd moves the medal to. The two must agree, or
        // the bobbing would centre on another place than the one the move ends at.
        stage.Start(motion.StartIdleAnimationFor(model, m_parts.layout._rewardEndPositionZurEraMedal));
    } else if (r.origin == Origin::ZurEra) {
        stage.Start(motion.StartIdleAnimationFor(model, m_parts.layout._rewardEndPositionZurEraRank));
    } else if (r.origin == Origin::Award) {
        stage.Start(motion.RotateSceneObject(model, 2.0f, {0.0f, 1440.0f, 0.0f}));
    } else {
        // 1500 degrees are four full turns and 60 degrees more, so these models come to rest at an
        // angle.
        stage.Start(motion.RotateSceneObject(model, 4.0f, {0.0f, 1500.0f, 0.0f}));
    }
}

// The tournament's glow is lit since its intro.
void CelebrationReveal::LightGlow(const Revealing& r) {
    if (r.origin == Origin::Award)
        m_parts.motion.LightGlow(true);
    else if (r.origin != Origin::ZurEra)
        m_parts.motion.LightGlow(false);
}

// ---- the label

void CelebrationReveal::DressLabel(Revealing& r) {
    if (engine::GameObject* source = m_parts.look._rewardLabelTemplate.get()) {
        const CelebrationPopupLayout& layout = m_parts.layout;
        engine::GameObject* go = engine::Instantiate(source, m_parts.stage.OverlayParent());
        engine::Vector3 position = layout._labelPosition;
        // A bundle with themes has to be tested first, because BoardBundleUnlock is also in the
        // list below; a bundle without themes falls through to that shared position.
        if (r.origin == Origin::BoardBundleUnlock && !r.reward->bundledThemes.empty())
            position = layout._labelPositionBoardBundleCelebration;
        else if (Is(r.origin, {Origin::BoardUnlock, Origin::CharacterUnlock, Origin::BoardBundleUnlock,
                               Origin::WeeklyChallengeCharacterUnlock}))
            position = layout._labelPositionCelebration;
        go->transform()->SetLocalPosition(position);
        // Kept in the member as well as in r.label: revealedLabel and DestroyLabel work from the
        // member and so reach the label from outside the routine.
        m_rewardLabelObject = go;
        r.label = go->GetComponent<CelebrationPopupLabelTemplate>();
    }
    CelebrationPopupLabelTemplate* text = r.label.get();
    // With no template, or one without the component, the reveal goes on without text, and the
    // payout still takes place.
    if (!text) return;
    text->Init(m_parts.stage.rootPanel ? m_parts.stage.rootPanel->depth() : 0);
    ColourLabel(*text);
    // Switched off before the label is filled, because the token case of FillLabel calls
    // ShowTokenCounter; in the other order that counter would be hidden again.
    if (engine::GameObject* counter = m_parts.look._tokenCounter.get()) counter->SetActive(false);
    FillLabel(*r.reward, *text);
}

// Over the weekly hunt's stripes the label takes the colours that stand out there.
void CelebrationReveal::ColourLabel(CelebrationPopupLabelTemplate& label) {
    const bool striped = m_parts.dressing.striped();
    const engine::Color color = striped
                                    ? engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_COLOR_STRIPED_BACKGROUND)
                                    : engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_COLOR);
    const engine::Color shadow =
        striped ? engine::Color(GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR_STRIPED_BACKGROUND)
                : engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR);
    for (engine::ui::Label* line : {label.bigLabel.get(), label.subLabel.get()})
        if (line) {
            line->SetColor(color);
            line->SetEffectColor(shadow);
        }
}

void CelebrationReveal::FillLabel(const Reward& reward, CelebrationPopupLabelTemplate& label) {
    const Origin origin = reward.CelebrationRewardOrigin;
    // Tournament and Award are told by origin and return before the switch, whatever their reward
    // type. An Award of tokens therefore neither shows the token counter nor reports to the
    // missions.
    if (origin == Origin::ZurEra) {
        label.SetupZurEra(reward.score, reward.rank, reward.weekNumber);
        return;
    }
    if (origin == Origin::Award) {
        label.SetupAward(reward.awardTitle.value_or(""), reward.amount, reward.awardTierType);
        return;
    }
    switch (reward.rewardType) {
    case Type::coins:
        // No amount is passed, unlike for powerups, tokens and keys: the number is put on the
        // label afterwards by CountUpCoins.
        label.SetupCoins();
        break;
    case Type::powerup:
        label.SetupPowerup(reward.upgradeType, reward.amount, false);
        break;
    case Type::token:
        m_parts.dressing.ShowTokenCounter(reward, reward.amount);
        label.SetupToken(reward.characterId, reward.amount, false);
        // More than display: this reports the tokens to the missions. Filling the label twice for
        // one reward would count them twice, so DressLabel must run once per reveal.
        MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward.amount, -1);
        break;
    case Type::trophy:
        label.SetupTrophy(reward.trophyType);
        break;
    case Type::medal:
        label.SetupMedal();
        break;
    case Type::keys:
        label.SetupKeys(reward.amount, false);
        break;
    case Type::specialBoard:
    case Type::welcomePackBoard: {
        const auto& boards = Info::Boards::boardData();
        const auto board = boards.find(reward.boardId);
        const std::string name = board != boards.end() ? Localized(board->second.name) : std::string();
        IEventManager* event = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
        bool found = false;
        // GetEventValue writes found, so the test of found has to stand to its right; &&
        // guarantees that order. A matching event board wins over the board's power, and the power
        // over the plain name with its suffix.
        if (event && event->GetEventType() == OvEventType::SpecialPowerBoard &&
            event->GetEventValue<Info::Boards::BoardId>(found) == reward.boardId && found)
            label.SetupEventSpecialBoard(name);
        else if (reward.boardPower != BoardAbility::None)
            label.SetupSpecialBoard(HoverboardThemes::GetBoardPowerName(reward.boardId, reward.boardPower));
        else
            label.SetupSpecialBoard(LocalizedFormat::Format(Localized("BOARD_DISPLAY_NAME_WITH_SUFFIX"), name));
        break;
    }
    case Type::character: {
        // The outfit's title is preferred; without an outfit the character's own name is used, and
        // an unknown character leaves the name empty.
        std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(reward.characterId, reward.characterOutfitIndex);
        std::string name;
        if (outfit) {
            name = Localized(outfit->title);
        } else {
            const auto& characters = Characters::characterData();
            const auto entry = characters.find(reward.characterId);
            if (entry != characters.end()) name = Localized(entry->second.name);
        }
        label.SetupCharacter(name);
        break;
    }
    case Type::highscore:
        // A high score has its own scene and needs no text. FadeInLabel leaves this type out as
        // well.
        label.gameObject()->SetActive(false);
        break;
    case Type::boardBundle: {
        const std::vector<HoverboardThemes::HoverboardTheme>* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(reward.boardId);
        auto find = [&](size_t position) -> const HoverboardThemes::HoverboardTheme* {
            // Null when the board has no custom themes or the bundle holds too few: with one
            // bundled theme, position 1 fails since 1 <= 1. An identifier that is not among the
            // board's themes gives null too.
            if (!themes || reward.bundledThemes.size() <= position) return nullptr;
            for (const HoverboardThemes::HoverboardTheme& theme : *themes)
                if (theme.identifier == reward.bundledThemes[position]) return &theme;
            return nullptr;
        };
        const HoverboardThemes::HoverboardTheme* theme1 = find(0);
        const HoverboardThemes::HoverboardTheme* theme2 = find(1);
        // Only logged; the label is still set up with whatever was found.
        if (theme2 && !theme1) SDebug::LogError("It shouldn't happen, but theme 2 is set while theme 1 is not");
        label.SetupBoardBundle(reward.boardId, theme1, theme2);
        break;
    }
    default:
        break;
    }
}

// The new-trophy label and the label's fade-in.
void CelebrationReveal::FadeInLabel(const Revealing& r) {
    if (engine::ui::Label* trophy = m_parts.look.newTrophyLabel.get())
        trophy->gameObject()->SetActive(r.reward->rewardType == Type::trophy || r.reward->rewardType == Type::medal);
    if (r.reward->rewardType != Type::highscore && r.label)
        m_parts.stage.Start(m_parts.motion.AnimateAlpha(r.label, 0.2f, 1.0f));
}

// ---- the payout and the end

// The reward is paid unless another payer did; the coin balance before it is returned.
int32_t CelebrationReveal::Pay(const Revealing& r) {
    CelebrationStage::SetButtonEnabled(m_parts.look.skipButtonCollider, false);
    // Read before PayoutReward. With 1,000 coins and a reward of 500 this returns 1,000 although
    // the save may hold 1,500 a moment later; read afterwards, the count-up would start too high.
    const int32_t balance = InventorySave::coins();
    if (!m_parts.payment.PaidElsewhere(r.reward)) m_parts.payment.PayoutReward(r.reward, true, false);
    return balance;
}

void CelebrationReveal::OfferDoubleUp(const Revealing& r) {
    m_parts.payment.OfferDoubleUp(r.reward, r.label);
    // Award and the tournament keep their glow until the end; for the others it fades to black
    // once the offer has been made.
    if (r.origin != Origin::Award && r.origin != Origin::ZurEra)
        m_parts.stage.Start(m_parts.motion.AnimateColor(m_parts.look._glowEffect, 0.5f, engine::Color::black()));
}

void CelebrationReveal::AskToContinue() {
    m_parts.stage.host.SetHint("CELEBRATION_POPUP_CONTINUE", 0.0f);
    m_parts.stage.Start(m_parts.motion.AnimateAlpha(m_parts.stage.hintLabel, 0.5f, Look::TAP_TO_START_ALPHA));
    // Cleared before the menu's time scale is set, so that skipping cannot change the speed again
    // while the player is being asked.
    m_maySetTimeScale = false;
    celebration::SetMenuTimeScale();
    // Set before the button is enabled, so that the first tap already finds the reveal waiting.
    // The transition ends last, when the screen really is ready for input.
    m_isWaitingForInput = true;
    CelebrationStage::SetButtonEnabled(m_parts.look.continueButtonCollider, true);
    End();
}

// Polled once per frame, with two ways out: the back button's flag, consumed here, or
// m_isWaitingForInput cleared from outside the routine.
bool CelebrationReveal::ContinuePressed() {
    if (m_skipWaitBackButtonPressed) {
        m_skipWaitBackButtonPressed = false;
        return true;
    }
    return !m_isWaitingForInput;
}

void CelebrationReveal::CleanUp(const Revealing& r) {
    // Taken again because AskToContinue gave it up. It stays held past the end of this routine,
    // until End is called or the object is destroyed.
    Begin();
    // Needed for the back button, which ends the wait through its own flag and leaves this one
    // set.
    m_isWaitingForInput = false;
    CelebrationStage::SetButtonEnabled(m_parts.look.continueButtonCollider, false);
    if (MysteryBoxMultiplyButton* multiply = m_parts.look._multiplyButton.get()) multiply->DisableButton();
    PutAwayModelScene(r);
    // Empty after a model scene, which PutAwayModelScene has dealt with instead. The box goes for
    // every kind of reveal, including a tournament character that was only made inactive.
    if (r.rewardGo) engine::Destroy(r.rewardGo.get());
    DestroyLabel();
    if (r.box) engine::Destroy(r.box.get());
}

void CelebrationReveal::PutAwayModelScene(const Revealing& r) {
    Menus::UIModelController* models = r.models;
    if (!models) return;
    // Mirrors ShowModelScene: each origin closes the screen that was opened for it. The tournament
    // closes only its screen because its reward was a placed object, not one of the celebration
    // models. Origins without a scene have nothing to put away.
    switch (r.origin) {
    case Origin::CharacterUnlock:
        models->DeactivateCelebrationPopupModels();
        models->DeactivateModelScreen(ModelScreen::CelebrationCharacterUnlock, true);
        break;
    case Origin::BoardUnlock:
    case Origin::BoardBundleUnlock:
        models->DeactivateCelebrationPopupModels();
        models->DeactivateModelScreen(ModelScreen::CelebrationBoardUnlock, true);
        break;
    case Origin::NewHighScore:
        models->DeactivateCelebrationPopupModels();
        models->DeactivateModelScreen(ModelScreen::CelebrationHighScore, true);
        break;
    case Origin::ZurEra:
        models->DeactivateModelScreen(ModelScreen::CelebrationZurEra, true);
        break;
    case Origin::WeeklyChallengeCharacterUnlock:
        models->DeactivateCelebrationPopupModels();
        models->DeactivateModelScreen(ModelScreen::CelebrationWeeklyChallengeCharacterUnlock, true);
        break;
    default:
        break;
    }
}
