#include "ui/rewards/awards/AwardCellHelper.h"

#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/awards/Award.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/rewards/RewardManager.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/sound/UISound.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/awards/AwardComponents.h"
#include "ui/rewards/awards/AwardsScreen.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cctype>

namespace {

using State = AwardCellHelper::AwardCellState;

using Localization::Localized;

using rewards::SetActive;

void SetLabelActive(const engine::Ref<engine::ui::Label>& label, bool active) {
    if (engine::ui::Label* l = label.get()) l->gameObject()->SetActive(active);
}

void SetSpriteActive(const engine::Ref<engine::ui::Sprite>& sprite, bool active) {
    if (engine::ui::Sprite* s = sprite.get()) s->gameObject()->SetActive(active);
}

bool Is(State state, std::initializer_list<State> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

AwardCellHelper::AwardCellHelper(const AwardCellHelper& other) = default;

ENGINE_REMAP_REFERENCES(AwardCellHelper, engine::Behaviour)

// ---- the rules

AwardCellHelper::AwardCellState AwardCellHelper::CellStateFor(AwardState state, bool inPreview, bool needsSocialLogin,
                                                              bool loggedIn) {
    State result = State::NotSet;
    switch (state) {
    case AwardState::NotSet:
        result = State::NotSet;
        break;
    case AwardState::InProgress:
        result = inPreview ? State::PreviewInProgress : State::InProgress;
        break;
    case AwardState::Collectible:
        result = State::Collectible;
        break;
    case AwardState::Finished:
        result = inPreview ? State::PreviewFinished : State::Finished;
        break;
    }
    const bool loginHolds = !needsSocialLogin || loggedIn;
    if (!loginHolds && (result == State::PreviewInProgress || result == State::InProgress))
        result = State::SocialNetworksLocked;
    return result;
}

std::string AwardCellHelper::FindBackgroundToUse(AwardCellState state, AwardTierType tier, bool mainGoalIcon) {
    const bool diamond = tier == AwardTierType::Diamond;
    switch (state) {
    case State::Collectible:
        return mainGoalIcon && diamond ? COLLECTIBLE_DIAMOND_TIER_ITEM_BACKGROUND_SPRITE_NAME
                                       : COLLECTIBLE_GOAL_ICON_BACKGROUND_SPRITE_NAME;
    case State::PreviewFinished:
    case State::Finished:
        return COMPLETED_GOAL_ICON_BACKGROUND_SPRITE_NAME;
    default:
        return mainGoalIcon && diamond ? DIAMOND_TIER_ITEM_BACKGROUND_SPRITE_NAME
                                       : IN_PROGRESS_GOAL_ICON_BACKGROUND_SPRITE_NAME;
    }
}

int32_t AwardCellHelper::NbToAnimate(AwardTierType tier, AwardState state) {
    switch (tier) {
    case AwardTierType::Silver:
        return 0;
    case AwardTierType::Gold:
        return 1;
    case AwardTierType::Diamond:
        return state == AwardState::InProgress || state == AwardState::Collectible ? 2 : 3;
    default:
        return 0;
    }
}

int32_t AwardCellHelper::TierNumberToEnable(AwardTierType tier, AwardState state, bool completedDiamondExactly) {
    const int32_t active = static_cast<int32_t>(tier);
    if (state == AwardState::Finished && completedDiamondExactly) return active;
    return active - 1;
}

std::string AwardCellHelper::MainTierGoalSpriteName(AwardTierType tier) const {
    const int32_t index = static_cast<int32_t>(tier) - 1;
    // An award without an active tier has no tier icon (the list is indexed by tier - 1).
    if (index < 0 || index >= static_cast<int32_t>(_mainTierGoalSpriteNames.size())) return {};
    return _mainTierGoalSpriteNames[static_cast<size_t>(index)];
}

AwardCellHelper::AwardCellState AwardCellHelper::GetCellState() const {
    if (!_currentAward) return State::NotSet;
    return CellStateFor(_currentAward->awardState(), _enablePreview, _currentAward->awardsData().useFacebook,
                        _isConnectedToFacebook);
}

int32_t AwardCellHelper::GetNbToAnimate() const {
    return NbToAnimate(_currentAward->activeTierType(), _currentAward->awardState());
}

int32_t AwardCellHelper::GetTierNumberToEnable() const {
    return TierNumberToEnable(_currentAward->activeTierType(), _currentAward->awardState(),
                              _currentAward->HasCompletedTierExact(AwardTierType::Diamond));
}

// ---- filling the row

void AwardCellHelper::InitCell(std::shared_ptr<Award> award, AwardsScreen* awardsScreen) {
    if (!award) return;
    _currentAward = std::move(award);
    _awardsScreen = awardsScreen;
    _enablePreview = _currentAward->isInPreview();
    _isConnectedToFacebook = SocialNetwork::facebookIsLoggedIn();
    _currentCellState = GetCellState();
    _hasManyTiers = _currentAward->awardsData().missionTiers.size() > 1;
    SetupCellStructure();
    SetupCellContent();
    SetupCellColors();
    if (_enablePreview) {
        if (_hasManyTiers) {
            const int32_t n = GetNbToAnimate();
            const auto reached = static_cast<AwardTierType>(n + 1);
            if (_currentAward->tierAnimationPlayed == reached) {
                SetSpriteActive(_tierEffectSprite, false);
            } else {
                StartCoroutine(
                    AnimateChangingOfTierSprite(_tierEffectSprite, _tierIconHelpers[static_cast<size_t>(n)]));
                _currentAward->tierAnimationPlayed = reached;
            }
        } else {
            StartCoroutine(AnimateChangingOfTierSprite(_noTierEffectSprite, _notTieredParent));
        }
    }
    if (engine::Animation* wiggle = wiggleAnimation.get()) {
        if (_currentCellState == State::Collectible) {
            wiggle->SetWrapMode(engine::WrapMode::Loop);
            wiggle->Play();
        } else {
            wiggle->Stop();
        }
    }
}

void AwardCellHelper::SetupCellStructure() {
    const State s = _currentCellState;
    const AwardStaticData& data = _currentAward->awardsData();
    const bool hasDescription = data.hasDescription && data.description.has_value();
    SetActive(_expandedParent, s != State::Finished);
    SetLabelActive(_missionTextDescription, hasDescription);
    SetActive(_missionIconsDescriptionParent, !hasDescription);
    SetActive(_socialLock, s == State::SocialNetworksLocked);
    if (s == State::Finished) return;
    const bool isNew = _currentAward->isNew();
    SetSpriteActive(_tierEffectSprite, _enablePreview);
    SetActive(_collectButtonParent, s == State::Collectible);
    SetActive(_progressBarParent, Is(s, {State::PreviewInProgress, State::InProgress}));
    SetLabelActive(_previewCompleteLabel, s == State::PreviewFinished);
    if (AwardTierHelper* one = _notTieredParent.get()) one->gameObject()->SetActive(!_hasManyTiers);
    SetActive(_tieredParent, _hasManyTiers);
    SetActive(_stickerParent, isNew || s == State::Collectible);
    SetActive(_stickerIconNew, isNew && s != State::Collectible);
    SetActive(_stickerIconSprite, s == State::Collectible);
    SetActive(_rewardContentParent, s != State::SocialNetworksLocked && s != State::PreviewFinished);
    SetActive(_loginFBButton, s == State::SocialNetworksLocked);
    if (s == State::SocialNetworksLocked) SetFBLoginButtonToNormalState();
}

void AwardCellHelper::SetupCellContent() {
    const State s = _currentCellState;
    const AwardStaticData& data = _currentAward->awardsData();
    const int32_t progress = _currentAward->GetProgressAsPercentage();
    const AwardTierType tier = _currentAward->activeTierType();
    const bool diamond = tier == AwardTierType::Diamond;
    const bool finished = Is(s, {State::Finished, State::PreviewFinished});
    if (engine::ui::Label* title = _missionTitle.get()) title->SetText(Localized(data.title));

    const bool animateStars = diamond && !finished;
    if (AwardCollectibleHelper* main = _mainGoalElementsHelper.get()) {
        const bool glitter = finished || s == State::Collectible || diamond;
        main->SetupAwardCollectible(FindBackgroundToUse(s, tier, true), MainTierGoalSpriteName(tier), glitter, finished,
                                    animateStars);
        main->AddSocialLockCanOverlay(s == State::SocialNetworksLocked);
        main->ActivateCanGlow(diamond && s == State::Collectible);
    }
    if (s == State::PreviewFinished)
        if (engine::ui::Label* complete = _previewCompleteLabel.get())
            complete->SetText(Localized("AWARD_PREVIEW_COMPLETED_TEXT"));

    const auto* goals = _currentAward->goals();
    const bool hasDescription = data.hasDescription && data.description.has_value();
    if (hasDescription) {
        const char* words = finished ? AWARD_COMPLETE_DESCRIPTION_HEX_COLOR : AWARD_IN_PROGRESS_DESCRIPTION_HEX_COLOR;
        const char* value = finished ? AWARD_COMPLETE_VALUE_HEX_COLOR : AWARD_IN_PROGRESS_VALUE_HEX_COLOR;
        if (engine::ui::Label* description = _missionTextDescription.get())
            description->SetText(DescriptionText(*_currentAward, words, value));
    } else {
        if (goals)
            for (size_t i = 0; i < goals->size() && i < _goalIcons.size(); ++i)
                if (AwardCollectibleHelper* icon = _goalIcons[i].get()) {
                    const AwardGoal* goal = (*goals)[i].get();
                    icon->SetupAwardCollectible(FindBackgroundToUse(s, tier, false), goal->iconName, false,
                                                s == State::Collectible || _currentAward->IsGoalAccomplished(goal),
                                                animateStars);
                }
        ShowMysteryBoxIcon(_mysteryBoxIcon, *_currentAward, _mysteryBoxIconNames);
        if (engine::ui::Sprite* arrow = _mysteryBoxArrowBackground.get())
            arrow->SetColor(s == State::PreviewFinished ? MYSTERYBOX_BACKGROUND_FINISHED_COLOR
                                                        : MYSTERYBOX_BACKGROUND_PROGRESS_COLOR);
    }
    if (_expandedParent && !_expandedParent->activeSelf()) return;
    if (engine::ui::Label* amount = _rewardAmount.get()) amount->SetText(std::to_string(_currentAward->reward()));
    if (_progressBarParent && _progressBarParent->activeSelf()) {
        const float fraction = static_cast<float>(progress) / 100.0f;
        SetSpriteActive(_progressBarFG, fraction > 0.0f);
        if (fraction > 0.0f)
            if (engine::ui::Slider* slider = _progressBarSlider.get()) slider->SetValue(fraction);
        if (engine::ui::Label* amount = _progressAmount.get())
            amount->SetText(LocalizedFormat::Format(Localized("AWARD_PROGRESS_AMOUNT_FORMAT"), progress));
    }
    if (_collectButtonParent && _collectButtonParent->activeSelf())
        if (engine::ui::Label* label = _collectButtonLabel.get())
            label->SetText(Localized("AWARDS_COLLECT_BUTTON_TEXT"));
    if (_loginFBButton && _loginFBButton->activeSelf()) {
        if (engine::ui::Label* login = _loginFBLabel.get())
            login->SetText(Localized("AWARD_SOCIAL_NETWORK_LOCKED_TEXT"));
        if (engine::ui::Label* connecting = _connectingLabel.get())
            connecting->SetText(Localized("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
    }
    if (UI::Generic::Layout::Layout* layout = _rewardContentLayout.get())
        if (layout->gameObject()->activeInHierarchy()) layout->Align();
    const int32_t t = GetTierNumberToEnable();
    for (int32_t i = 0; i < static_cast<int32_t>(_tierIconHelpers.size()); ++i) {
        AwardTierHelper* helper = _tierIconHelpers[static_cast<size_t>(i)].get();
        if (!helper) continue;
        if (i == t)
            helper->TierNextComplete();
        else
            helper->TierComplete(i < t);
    }
}

void AwardCellHelper::SetupCellColors() {
    const State s = _currentCellState;
    if (engine::ui::Label* description = _missionTextDescription.get()) description->SetColor(engine::Color::white());
    std::optional<engine::Color32> background, title, shadow;
    if (Is(s, {State::SocialNetworksLocked, State::InProgress})) {
        background = PROGRESS_SEGMENT_BACKGROUND_COLOR;
        title = ACTIVE_TITLE_TEXT_COLOR;
        shadow = ACTIVE_TITLE_TEXT_SHADOW_COLOR;
    } else if (Is(s, {State::PreviewInProgress, State::Collectible})) {
        background = COLLECTIBLE_SEGMENT_BACKGROUND_COLOR;
        title = ACTIVE_TITLE_TEXT_COLOR;
        shadow = ACTIVE_TITLE_TEXT_SHADOW_COLOR;
    } else if (Is(s, {State::PreviewFinished, State::Finished})) {
        background = COMPLETE_SEGMENT_BACKGROUND_COLOR;
        title = COMPLETED_TITLE_TEXT_COLOR;
        shadow = COMPLETED_TITLE_TEXT_SHADOW_COLOR;
    }
    if (background)
        if (engine::ui::Sprite* cell = _cellBackground.get()) cell->SetColor(*background);
    if (title)
        if (engine::ui::Label* label = _missionTitle.get()) {
            label->SetColor(*title);
            label->SetEffectColor(*shadow);
        }
    if (engine::ui::Sprite* sticker = _stickerSprite.get()) {
        if (s == State::Collectible)
            sticker->SetColor(GlobalColors::AWARDS_COLLECTIBLE_STICKER_COLOR);
        else if (_currentAward->isNew())
            sticker->SetColor(GlobalColors::AWARDS_NEW_STICKER_COLOR);
    }
    const engine::Color32 big = s == State::PreviewFinished ? REWARD_BIG_BACKGROUND_FINISHED_COLOR
                                : s == State::Collectible   ? REWARD_BIG_BACKGROUND_COLLECTIBLE_COLOR
                                                            : REWARD_BIG_BACKGROUND_IN_PROGRESS_COLOR;
    if (engine::ui::Sprite* reward = _rewardBigBG.get()) reward->SetColor(big);
    if (engine::ui::Sprite* icons = _progressIconsBG.get()) icons->SetColor(big);
}

// ---- the tier-reached effect

engine::Routine AwardCellHelper::AnimateChangingOfTierSprite(engine::Ref<engine::ui::Sprite> effectSprite,
                                                             engine::Ref<AwardTierHelper> tierIconToChange) {
    engine::ui::Sprite* effect = effectSprite.get();
    AwardTierHelper* tier = tierIconToChange.get();
    if (!effect || !tier) co_return;
    effect->transform()->SetLocalPosition(tier->transform()->localPosition());
    effect->SetColor(EFFECT_INITIAL_COLOR);
    if (_awardTierUnlockSound) UI::UISound::Play(_awardTierUnlockSound, soundVolume, soundPitch);
    co_yield AnimateEffectColor(effectSprite, effect->color(), engine::Color::white(), 3.0f);
    if (AwardTierHelper* t = tierIconToChange.get()) t->TierComplete(true);
    co_yield engine::WaitForSeconds{0.5f};
    if (engine::ui::Sprite* e = effectSprite.get())
        co_yield AnimateEffectColor(effectSprite, e->color(), EFFECT_INITIAL_COLOR, 0.8f);
}

engine::Routine AwardCellHelper::AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color color1,
                                                    engine::Color color2, float speedFactor) {
    _animationLerpFactor = 0.0f;
    while (_animationLerpFactor < 1.0f) {
        _animationLerpFactor += engine::Time::deltaTime() * speedFactor;
        engine::ui::Sprite* s = sprite.get();
        if (!s) co_return;
        s->SetColor(engine::Color::Lerp(color1, color2, std::min(_animationLerpFactor, 1.0f)));
        co_yield engine::NextFrame{};
    }
}

// ---- the buttons

void AwardCellHelper::CollectRewardClicked() {
    Award* award = _currentAward.get();
    // The row is not refilled after a collect while the screen keeps its focus: only a
    // collectible award pays, so a second tap collects nothing.
    if (!award || award->awardState() != AwardState::Collectible) return;
    const AwardTierType tier = award->activeTierType();
    const std::string id = boost::describe::enum_to_string(award->awardsData().id, "?");
    Flurry::LogEventWithSeveralParameters(kCollectedEvent, "Award;Tier;Time",
                                          id + ";" + std::to_string(static_cast<int32_t>(tier)) + ";" +
                                              Tessal::CDateTime::Now().ToString());
    auto reward = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    reward->CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin::Award;
    reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::keys;
    reward->amount = award->reward();
    reward->awardTierType = tier;
    reward->awardTitle = Localized(award->awardsData().title);
    reward->varnokAnalyticsSource = Info::ObtainableItemSource::Award;
    reward->varnokAnalyticsSourceId = -1;
    reward->varnokAnalyticsSourceMetaOrNull = Lower(std::string(boost::describe::enum_to_string(tier, "?")) + "_" + id);
    award->SetIsInPreview(true);
    award->RewardPayedOut();
    RewardManager::AddRewardToUnlock(reward);
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::CELEBRATION_POPUP);
}

void AwardCellHelper::FacebookLoginClicked() {
    if (AwardsScreen* screen = _awardsScreen.get()) screen->FacebookLoginClicked();
    SetFBLoginButtonToConnectingState();
}

void AwardCellHelper::SetFBLoginButtonToNormalState() {
    SetFBLoginButtonConnecting(false);
}

void AwardCellHelper::SetFBLoginButtonToConnectingState() {
    SetFBLoginButtonConnecting(true);
}

// While connecting the button is grey, takes no tap and shows its connecting contents.
void AwardCellHelper::SetFBLoginButtonConnecting(bool connecting) {
    SetActive(_loginButtonContents, !connecting);
    SetActive(_connectingButtonContents, connecting);
    if (engine::ui::Sprite* fill = _loginFBButtonFill.get())
        fill->SetColor(connecting ? GlobalColors::SOCIAL_GREY : GlobalColors::PRIMARY_ACTION_COLOR);
    if (engine::ui::BoxCollider* collider = _loginCollider.get()) collider->SetEnabled(!connecting);
    const engine::Ref<UI::Generic::Layout::Layout>& shown =
        connecting ? _connectingContentsLayout : _loginContentLayout;
    if (UI::Generic::Layout::Layout* layout = shown.get()) layout->Align();
}

void AwardCellHelper::OnDisable() {
    if (_currentAward) _currentAward->SetIsNew(false);
}
