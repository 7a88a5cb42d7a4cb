/*
 * Fills in and animates the widgets that award rows and the new-award badge are built from. A
 * row's setup picks texts, sprites and colours from the award it is given and hands its icons to
 * the collectible helper, which in turn switches the glitter and starts the star coroutines. Those
 * coroutines keep going for as long as a shared flag on the star handler stays set. The badge
 * works by polling instead: it recounts on enable and on frames where the awards screen is on top,
 * until the count reaches zero.
 */
#include "ui/rewards/awards/AwardComponents.h"

#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "progression/awards/Award.h"
#include "progression/awards/AwardsManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/RefParts.h"

namespace {

using Localization::Localized;

using rewards::SetActive;
using rewards::SetColors;

} // namespace

// ---- stars

ENGINE_REMAP_REFERENCES(AwardStarHandler, engine::Behaviour)

void AwardStarHandler::ActivateStars() {
    for (const auto& star : _stars)
        StartCoroutine(Twinkle(star));
}

// The star reference is taken by value, so the coroutine keeps its own copy across the waits and
// does not depend on the loop variable that started it.
engine::Routine AwardStarHandler::Twinkle(engine::Ref<engine::Animation> star) {
    // A random wait comes before the first play, so stars started together do not flash in step.
    // With the default limits of 1 and 3 seconds, a star first plays somewhere between one and
    // three seconds after the start.
    co_yield engine::WaitForSeconds{engine::Random::Range(minSecondsToNextAnim, maxSecondsToNextAnim)};
    // The flag is read only after a wait has ended, so clearing it lets a star finish its current
    // pause and then end without another play. A star that no longer resolves is skipped, but its
    // loop goes on.
    while (animeStars) {
        if (engine::Animation* animation = star.get()) animation->Play();
        co_yield engine::WaitForSeconds{engine::Random::Range(minSecondsToNextAnim, maxSecondsToNextAnim)};
    }
}

// ---- the award's icon

ENGINE_REMAP_REFERENCES(AwardCollectibleHelper, engine::Behaviour)

void AwardCollectibleHelper::SetupAwardCollectible(const std::string& backgroundToUse, const std::string& itemIconName,
                                                   bool useGlitter, bool isItemCollected, bool animateStars) {
    if (engine::ui::Sprite* icon = _itemIconSprite.get()) {
        // Rows can be set up again with the same icon, so any rotation left on it is cleared
        // before the new sprite is shown.
        icon->transform()->SetLocalRotation(engine::Quaternion::identity());
        icon->SetSpriteName(itemIconName);
    }
    SetActive(_completeIcon, isItemCollected);
    if (engine::ui::Sprite* background = _background.get()) background->SetSpriteName(backgroundToUse);
    AwardStarHandler* glitter = _glitterOverlay.get();
    // Without a glitter overlay the setup ends here, and the glow element keeps whatever state it
    // had.
    if (!glitter) return;
    glitter->gameObject()->SetActive(useGlitter);
    if (useGlitter && animateStars) {
        glitter->animeStars = true;
        glitter->ActivateStars();
    } else {
        // Reached both when glitter is off and when it is shown still, as on the main icon of a
        // finished row. The glow is hidden here, so a caller that wants it must call
        // ActivateCanGlow after this setup, not before.
        glitter->animeStars = false;
        SetActive(_glowElement, false);
    }
}

void AwardCollectibleHelper::AddSocialLockCanOverlay(bool socialLock) {
    SetActive(_socialLockOverlay, socialLock);
}

void AwardCollectibleHelper::ActivateCanGlow(bool active) {
    engine::GameObject* glow = _glowElement.get();
    if (!glow) return;
    // The object is switched on before its animation is looked up and played. A glow with no
    // animation component is simply shown.
    glow->SetActive(active);
    if (!active) return;
    if (auto* animation = glow->GetComponent<engine::Animation>()) animation->Play(GLOW_LOOP_ANIMATION);
}

// Changes only the tint of the icon; the lock overlay is switched separately by
// AddSocialLockCanOverlay. Passing false puts white back, so a grey tint does not stay on a reused
// icon.
void AwardCollectibleHelper::ChangeCanColorForSocialLock(bool socialLock) {
    if (engine::ui::Sprite* icon = _itemIconSprite.get())
        icon->SetColor(socialLock ? engine::Color(SOCIAL_LOCK_CAN_COLOR) : engine::Color::white());
}

// ---- a tier marker

ENGINE_REMAP_REFERENCES(AwardTierHelper, engine::Behaviour)

void AwardTierHelper::TierComplete(bool complete) {
    // The three looks of a marker exclude one another, so both methods set all three objects. That
    // lets a marker move from any look to any other without a reset.
    SetActive(inactiveElementsParent, !complete);
    SetActive(activeElement, complete);
    SetActive(inactiveHighlightElement, false);
}

void AwardTierHelper::TierNextComplete() {
    SetActive(inactiveElementsParent, false);
    SetActive(activeElement, false);
    SetActive(inactiveHighlightElement, true);
}

// ---- the row of a finished award

std::string AwardRowLook::DescriptionText(const Award& award, const char* wordsColor, const char* valueColor) {
    const AwardStaticData& data = award.awardsData();
    const auto* goals = award.goals();
    // A missing or empty goal list gives 0, which the text then shows as its figure and which
    // never selects the one-item wording.
    const int32_t first = goals && !goals->empty() ? (*goals)[0]->goal : 0;
    // The general description is dereferenced unchecked, so callers must make sure it holds a
    // value, as InitCell does through hasDescription. With a first goal of 1, the flag set and a
    // one-item text present, the one-item key is used; a goal of 5 takes the general one.
    const std::string key = data.hasAnotherDescriptionForOneItemGoal && data.descriptionForOneItemGoal && first == 1
                                ? *data.descriptionForOneItemGoal
                                : *data.description;
    // The argument order is a contract with the localized strings: words colour, end, value
    // colour, figure, end, words colour, end. For a finished award with a goal of 5 that is
    // [549133], [-], [015A01], 5, [-], [549133], [-].
    return LocalizedFormat::Format(Localized(key), wordsColor, END_COLOR_SYMBOL, valueColor, first, END_COLOR_SYMBOL,
                                   wordsColor, END_COLOR_SYMBOL);
}

void AwardRowLook::ShowMysteryBoxIcon(const engine::Ref<engine::ui::Sprite>& icon, const Award& award,
                                      const std::array<const char*, 2>& names) {
    engine::ui::Sprite* box = icon.get();
    if (!box) return;
    const AwardId id = award.awardsData().id;
    // Awards with any other id leave the sprite as it was.
    if (id == AwardId::COLLECT_OLD_TROPHY_ITEMS_MB) box->SetSpriteName(names[0]);
    if (id == AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB) box->SetSpriteName(names[1]);
}

ENGINE_REMAP_REFERENCES(AwardFinishedCellHelper, engine::Behaviour)

std::string AwardFinishedCellHelper::FindBackgroundToUse(bool) {
    return COMPLETED_GOAL_ICON_BACKGROUND_SPRITE_NAME;
}

void AwardFinishedCellHelper::InitCell(std::shared_ptr<Award> award) {
    // A null award keeps the one already held, so the call then redraws the row; with none held,
    // nothing is touched.
    if (award) _currentAward = std::move(award);
    const Award* a = _currentAward.get();
    if (!a) return;
    const AwardStaticData& data = a->awardsData();
    // Both the flag and the text are required. If either is missing, the row falls back to goal
    // icons, and the text and icon areas are never shown together.
    const bool hasDescription = data.hasDescription && data.description.has_value();
    if (engine::ui::Label* description = _missionTextDescription.get())
        description->gameObject()->SetActive(hasDescription);
    SetActive(_missionIconsDescriptionParent, !hasDescription);

    if (engine::ui::Label* title = _missionTitle.get()) title->SetText(Localized(data.title));
    if (AwardCollectibleHelper* main = _mainGoalElementsHelper.get())
        main->SetupAwardCollectible(FindBackgroundToUse(true), "icon_diamond_can", true, true, false);

    const auto* goals = a->goals();
    if (hasDescription) {
        if (engine::ui::Label* description = _missionTextDescription.get())
            description->SetText(
                DescriptionText(*a, AWARD_COMPLETE_DESCRIPTION_HEX_COLOR, AWARD_COMPLETE_VALUE_HEX_COLOR));
    } else {
        if (goals)
            for (size_t i = 0; i < goals->size() && i < _goalIcons.size(); ++i)
                if (AwardCollectibleHelper* icon = _goalIcons[i].get())
                    icon->SetupAwardCollectible(FindBackgroundToUse(false), (*goals)[i]->iconName, false, true, false);
        ShowMysteryBoxIcon(_mysteryBoxIcon, *a, _mysteryBoxIconNames);
    }
    if (engine::ui::Label* description = _missionTextDescription.get()) description->SetColor(engine::Color::white());
    if (engine::ui::Sprite* background = _cellBackground.get()) background->SetColor(COMPLETE_SEGMENT_BACKGROUND_COLOR);
    SetColors(_missionTitle, COMPLETED_TITLE_TEXT_COLOR, COMPLETED_TITLE_TEXT_SHADOW_COLOR);
}

// ---- the new-award badge

ENGINE_REMAP_REFERENCES(AwardsNotificationHelper, engine::Behaviour)

AwardsNotificationHelper* AwardsNotificationHelper::Create(engine::GameObject& button) {
    using uitemplate::WidgetPart;
    engine::ui::Sprite* icon =
        WidgetPart<engine::ui::Sprite>(button, "NewAwardsBadge", 16, 16, 6, {26.0f, 16.0f, 0.0f});
    // The component sits on the icon's own object, not on the button, and notificationIcon refers
    // to that same object. The count and the mark are created under it.
    auto* badge = icon->gameObject()->AddComponent<AwardsNotificationHelper>();
    badge->notificationIcon = icon->gameObject();
    badge->notificationLabel = WidgetPart<engine::ui::Label>(*icon->gameObject(), "Count", 14, 12, 7);
    badge->exclamationMark = WidgetPart<engine::ui::Sprite>(*icon->gameObject(), "Mark", 6, 12, 7)->gameObject();
    return badge;
}

void AwardsNotificationHelper::Update() {
    // Once a refresh has found no new awards, the per-frame recount stops; a direct call to
    // RefreshNotification still counts again. On other screens the badge keeps its last figure.
    if (_hasGoneToZero) return;
    const UIScreenController* controller = UIScreenController::Instance();
    if (controller && controller->GetTopScreenName() == UIScreens::AWARDS_SCREEN) RefreshNotification();
}

void AwardsNotificationHelper::RefreshNotification() {
    const AwardsManager* manager = AwardsManager::existing();
    // No manager counts as zero new awards.
    const int32_t n = manager ? manager->GetNumberOfNewVisibleAwards() : 0;
    engine::ui::Label* label = notificationLabel.get();
    if (n < 1) {
        SetActive(notificationIcon, false);
        if (label) label->gameObject()->SetActive(false);
        SetActive(exclamationMark, false);
        _hasGoneToZero = true;
    } else if (n == 1) {
        // A single new award shows the exclamation mark in place of a number; from two upwards the
        // number is shown and the mark hidden, so 3 reads "3".
        SetActive(notificationIcon, true);
        SetActive(exclamationMark, true);
        if (label) label->gameObject()->SetActive(false);
    } else {
        SetActive(notificationIcon, true);
        if (label) {
            label->gameObject()->SetActive(true);
            label->SetText(std::to_string(n));
        }
        SetActive(exclamationMark, false);
    }
}
