/*
 * Builds and paints one day cell of the streak. Create lays out the widgets and stamps the day
 * type, Init writes the reward for a day index, and RefreshDay reads the current streak from
 * WordHuntManager and hands it to the painter for that type. Init has to come before RefreshDay:
 * until then the index is -1, which a regular cell would take for a past day and caption as day 0.
 * Day indexes count from 0.
 */
#include "ui/rewards/challenges/daily/DayHelper.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/wordhunt/WordHuntManager.h"
#include "localization/Localized.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/rewards/RefParts.h"

namespace {

using engine::ui::Label;
using engine::ui::Sprite;

using Localization::Localized;

using rewards::SetActive;
using rewards::SetColors;
using rewards::SetText;

} // namespace

ENGINE_REMAP_REFERENCES(DayHelper, engine::Behaviour)

DayHelper* DayHelper::Create(engine::GameObject& parent, DayType type) {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = Part(parent, type == DayType::LastDay ? "LastDay" : "Day");
    auto* day = root->AddComponent<DayHelper>();
    day->_dayType = type;
    day->_backgroundInactive = WidgetPart<Sprite>(*root, "BackgroundInactive", 50, 70, 2);
    day->_backgroundActive = WidgetPart<Sprite>(*root, "BackgroundActive", 50, 70, 2);
    day->_dayLabel = WidgetPart<Label>(*root, "DayLabel", 50, 16, 4, {0.0f, 24.0f, 0.0f});
    day->_rewardLabel = WidgetPart<Label>(*root, "RewardLabel", 50, 16, 4, {0.0f, -24.0f, 0.0f});
    day->_checkMark = WidgetPart<Sprite>(*root, "CheckMark", 24, 24, 5);
    day->_divider = WidgetPart<Sprite>(*root, "Divider", 2, 70, 3, {26.0f, 0.0f, 0.0f});
    // Only the last day gets these parts. On a regular cell the refs stay empty and the gradient
    // list has no entries, and RefreshRegularDay touches none of them.
    if (type == DayType::LastDay) {
        day->_checkbackBackground = WidgetPart<Sprite>(*root, "CheckBackBackground", 50, 20, 3, {0.0f, -24.0f, 0.0f});
        day->_checkBackLabel = WidgetPart<Label>(*root, "CheckBackLabel", 50, 16, 4, {0.0f, -24.0f, 0.0f});
        day->_gradientEffectSprites.push_back(WidgetPart<Sprite>(*root, "Gradient", 50, 70, 3));
        day->_glowEffect = WidgetPart<Sprite>(*root, "Glow", 70, 90, 1);
    }
    return day;
}

void DayHelper::Init(int32_t dayIndex) {
    _dayIndex = dayIndex;
    // Both switches go back to off here, so a caller that wants either of them must set it after
    // Init.
    _forceActive = false;
    _unlockColors = false;
    const WordHuntManager::WordHuntReward reward = WordHuntManager::GetRewardForDay(dayIndex);
    // A reward that is neither coins nor a mystery box is logged, and the label keeps its former
    // text.
    if (reward.type == WordHuntManager::WordHuntRewardType::Coins)
        SetText(_rewardLabel, std::to_string(reward.coins));
    else if (reward.type == WordHuntManager::WordHuntRewardType::MysteryBox)
        SetText(_rewardLabel,
                Localized(reward.mysteryBoxType == MysteryBox::Type::Normal ? "DAILY_CHALLENGE_MYSTERY_BOX"
                                                                            : "DAILY_CHALLENGE_SUPER_MYSTERY_BOX"));
    else
        engine::Debug::LogError("Unhandled reward type: " + std::to_string(static_cast<int32_t>(reward.type)), this);
}

void DayHelper::RefreshDay() {
    // While this is set the whole refresh is skipped: captions and check mark stay as they are,
    // not just the colours.
    if (_unlockColors) return;
    const WordHuntManager::WordHuntPayload streak = WordHuntManager::instance().GetWordHuntPayload();
    switch (_dayType) {
    case DayType::Regular:
        RefreshRegularDay(streak.activeDayIndex, streak.todayCompleted);
        return;
    case DayType::LastDay:
        RefreshLastDay(streak.activeDayIndex, streak.todayCompleted);
        return;
    case DayType::NotSet:
        break;
    }
    engine::Debug::LogError("Day was not set properly.", gameObject());
}

void DayHelper::RefreshRegularDay(int32_t today, bool todayCompleted) {
    // With today at 2, cell 1 is past and gets a check mark, cell 2 is checked only once today's
    // word is done, and cell 3 stays unchecked.
    const bool isToday = _dayIndex == today;
    SetActive(_divider, isToday);
    SetActive(_backgroundActive, isToday);
    SetActive(_backgroundInactive, !isToday);
    if (isToday) {
        SetText(_dayLabel, Localized("DAILY_CHALLENGE_TODAY_2"));
        SetColors(_dayLabel, _activeDayColor, _activeDayShadowColor);
        SetColors(_rewardLabel, _activeRewardColor, _activeRewardShadowColor);
        SetActive(_checkMark, todayCompleted);
        return;
    }
    SetText(_dayLabel, LocalizedFormat::Format(Localized("DAILY_CHALLENGE_DAY"), _dayIndex + 1));
    SetColors(_dayLabel, _inactiveDayColor, _inactiveDayShadowColor);
    SetColors(_rewardLabel, _inactiveRewardColor, _inactiveRewardShadowColor);
    SetActive(_checkMark, _dayIndex < today);
}

void DayHelper::RefreshLastDay(int32_t today, bool todayCompleted) {
    // Index 4 is the fifth day, so a today of 3 leaves the cell inactive and 4 or more lights it.
    // The cell's own _dayIndex plays no part here.
    const bool active = today > 3 || _forceActive;
    if (Sprite* background = _backgroundInactive.get())
        background->SetColor(active ? _activeLastDayBackgroundColor : _inactiveLastDayBackgroundColor);
    if (active) {
        SetText(_dayLabel, Localized("DAILY_CHALLENGE_TODAY_1"));
        SetColors(_dayLabel, _activeLastDayDayColor, _activeLastDayDayShadowColor);
        SetColors(_rewardLabel, _activeLastDayDayColor, _activeLastDayRewardShadowColor);
    } else {
        SetText(_dayLabel, Localized("DAILY_CHALLENGE_DAY_5"));
        SetColors(_dayLabel, _inactiveLastDayDayColor, _inactiveLastDayDayShadowColor);
        // Only the effect colour changes in this branch; the label's main colour keeps its last
        // value.
        if (Label* reward = _rewardLabel.get()) reward->SetEffectColor(_inactiveLastDayRewardShadowColor);
    }
    // The check-back strip and the reward label share one offset in the template, so the reward
    // has to make way once the last day is done.
    const bool checked = active && todayCompleted;
    SetActive(_checkMark, checked);
    SetActive(_checkbackBackground, checked);
    SetActive(_checkBackLabel, checked);
    SetActive(_rewardLabel, !checked);
    for (const engine::Ref<Sprite>& gradient : _gradientEffectSprites)
        if (Sprite* g = gradient.get())
            g->SetColor(active ? _activeLastDayGradientColor : _inactiveLastDayGradientColor);
    if (Sprite* glow = _glowEffect.get()) glow->SetColor(active ? _activeLastDayGlow : _inactiveLastDayGlow);
}
