/*
 * Builds and paints the day cells of the daily word track. Both cell types work in two stages: a
 * static factory creates the widgets and stores references to them, and a later setup fills in
 * captions, colours and check marks from the streak in WordHuntManager. A regular cell does its
 * fixed parts once in Init and leaves the rest to RefreshDay, while the final cell repeats its
 * whole setup each time. Day indices count from zero: 0 to 3 are regular cells, and anything above
 * 3 means the final day.
 */
#include "ui/rewards/challenges/daily/DailyChallengeDays.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/wordhunt/WordHuntManager.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/rewards/RefParts.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

using Localization::Localized;

using rewards::SetActive;
using rewards::SetColors;

} // namespace

// ---- regular days

ENGINE_REMAP_REFERENCES(RegularDayHelper, engine::Behaviour)

RegularDayHelper* RegularDayHelper::CreateTemplate(engine::GameObject& parent) {
    engine::GameObject* root = Part(parent, "RegularDay");
    root->AddComponent<engine::ui::Widget>()->SetDimensions(44, 90);
    auto* day = root->AddComponent<RegularDayHelper>();
    day->_backgroundActive = WidgetPart<Sprite>(*root, "BackgroundActive", 44, 90, 2);
    day->_dayLabel = WidgetPart<Label>(*root, "DayLabel", 44, 16, 4, {0.0f, 34.0f, 0.0f});
    // Reward0 to Reward3 are stacked in the same place. A picture's position in the list is the
    // day index Init compares with, so the order in which they are added matters.
    for (int i = 0; i <= LAST_REGULAR_DAY; ++i)
        day->_rewards.push_back(WidgetPart<Sprite>(*root, "Reward" + std::to_string(i), 36, 36, 3)->gameObject());
    engine::GameObject* rewardRow = Part(*root, "RewardRow", {0.0f, -30.0f, 0.0f});
    auto* rewardLayout = rewardRow->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    rewardLayout->padding = 2;
    day->_rewardLayout = rewardLayout;
    day->_rewardCoinIcon = WidgetPart<Sprite>(*rewardRow, "CoinIcon", 12, 12, 4);
    day->_rewardLabel = WidgetPart<Label>(*rewardRow, "RewardLabel", 40, 16, 4);
    day->_checkMark = WidgetPart<Sprite>(*root, "CheckMark", 24, 24, 5);
    day->_divider = WidgetPart<Sprite>(*root, "Divider", 2, 80, 3, {23.0f, 0.0f, 0.0f});
    return day;
}

// Needs _dayIndex set beforehand: a copy left at the default 0 would show the first day's reward
// and caption. What is done here depends only on the day, so later streak changes need RefreshDay
// alone.
void RegularDayHelper::Init() {
    const WordHuntManager::WordHuntReward reward = WordHuntManager::GetRewardForDay(_dayIndex);
    const UI::ColorData& palette = UI::ColorData::instance();
    // The gradient is set once and kept; SetupDay only switches this sprite on for today's cell
    // and off for the others.
    if (Sprite* active = _backgroundActive.get()) {
        active->SetApplyGradient(true);
        active->SetGradientTop(palette.wordHuntCurrentDayGradientTop);
        active->SetGradientBottom(palette.wordHuntCurrentDayGradientBottom);
    }
    // Coins show their amount beside the icon. Any other reward type gets the mystery box text and
    // no icon.
    const bool coins = reward.type == WordHuntManager::WordHuntRewardType::Coins;
    SetActive(_rewardCoinIcon, coins);
    if (Label* label = _rewardLabel.get())
        label->SetText(coins ? std::to_string(reward.coins) : Localized("DAILY_CHALLENGE_MYSTERY_BOX"));
    // One picture stays on for an index from 0 to 3; an index outside that range would leave them
    // all off.
    for (size_t i = 0; i < _rewards.size(); ++i)
        if (engine::GameObject* picture = _rewards[i].get()) picture->SetActive(static_cast<int32_t>(i) == _dayIndex);
    // Has to follow the icon and text changes above, since both alter the width that is being
    // centred.
    if (UI::Generic::Layout::Layout* layout = _rewardLayout.get()) layout->Align(true);
    RefreshDay();
}

void RegularDayHelper::RefreshDay() {
    const WordHuntManager::WordHuntPayload streak = WordHuntManager::instance().GetWordHuntPayload();
    SetupDay(streak.activeDayIndex, streak.todayCompleted);
}

// Today's cell has no divider either. With day 1 active, cells 0 and 2 show one and cells 1 and 3
// do not; with the final day active (4), cells 0, 1 and 2 all do.
bool RegularDayHelper::ShouldActivateDivider(int32_t dayIndex, int32_t activeDayIndex) {
    return dayIndex != LAST_REGULAR_DAY && (activeDayIndex > LAST_REGULAR_DAY || activeDayIndex != dayIndex);
}

// Compares the cell's own index with the active one. With activeDayIndex 2 and today's word still
// open, cells 0 and 1 are captioned as days 1 and 2 and checked, cell 2 is today without a check
// mark, and cell 3 is day 4, unchecked.
void RegularDayHelper::SetupDay(int32_t activeDayIndex, bool todayCompleted) {
    const int32_t d = _dayIndex;
    SetActive(_divider, ShouldActivateDivider(d, activeDayIndex));
    SetActive(_backgroundActive, d == activeDayIndex);
    Label* label = _dayLabel.get();
    if (d == activeDayIndex) {
        if (label) {
            label->SetText(Localized("DAILY_CHALLENGE_TODAY_2"));
            label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            label->SetEffectStyle(engine::ui::LabelEffect::Shadow);
        }
        // Today's mark follows todayCompleted alone. Without the return, the rule for the other
        // days would switch it off again, as the active index is not above the cell's own.
        SetActive(_checkMark, todayCompleted);
        return;
    }
    // Colour and effect are set back as well as the text, because this cell may have been today's
    // at an earlier refresh.
    if (label) {
        label->SetText(LocalizedFormat::Format(Localized("DAILY_CHALLENGE_DAY"), d + 1));
        label->SetColor(UI::ColorData::instance().midnight);
        label->SetEffectStyle(engine::ui::LabelEffect::None);
    }
    SetActive(_checkMark, activeDayIndex > d);
}

// ---- the final day

ENGINE_REMAP_REFERENCES(FinalDayHelper, engine::Behaviour)

FinalDayHelper* FinalDayHelper::Create(engine::GameObject& parent) {
    engine::GameObject* root = Part(parent, "FinalDay");
    root->AddComponent<engine::ui::Widget>()->SetDimensions(60, 90);
    auto* day = root->AddComponent<FinalDayHelper>();
    day->_glow = WidgetPart<Sprite>(*root, "Glow", 80, 110, 1);
    day->_background = WidgetPart<Sprite>(*root, "Background", 60, 90, 2);
    day->_beams.push_back(WidgetPart<Sprite>(*root, "Beam", 60, 90, 3));
    day->_dayLabel = WidgetPart<Label>(*root, "DayLabel", 60, 16, 4, {0.0f, 34.0f, 0.0f});
    day->_rewardLabel = WidgetPart<Label>(*root, "RewardLabel", 60, 16, 4, {0.0f, -30.0f, 0.0f});
    day->_checkMark = WidgetPart<Sprite>(*root, "CheckMark", DEFAULT_CHECKMARK_SIZE, DEFAULT_CHECKMARK_SIZE, 5);
    return day;
}

// Turns the count of days in a row into the zero-based index of today's cell. Once today is done
// the count already includes it, so one is taken off: 5 in a row with today done gives 4, and 4 in
// a row with today open also gives 4. Longer streaks are cut to 5, which stays on the final day.
DailyWordPayload FinalDayHelper::GetData() {
    bool todayDone = false;
    const int32_t inRow = std::clamp(WordHuntManager::instance().GetWordHuntDaysInARow(todayDone), 0, 5);
    return {todayDone, todayDone ? inRow - 1 : inRow};
}

// A 1080 by 1920 screen has aspect 0.5625, giving 37.5, rounded to 38. At 768 by 1024 the result
// is 30, raised to 34. A height of zero counts as aspect 0 and gives 60 instead of dividing by
// zero.
int32_t FinalDayHelper::CheckmarkSize(float screenWidth, float screenHeight) {
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 0.0f;
    const auto size = static_cast<int32_t>(std::lround((DEFAULT_ASPECT - aspect) * DEFAULT_CHECKMARK_SIZE));
    return std::clamp(size, MIN_CHECKMARK_SIZE, MAX_CHECKMARK_SIZE);
}

// Each branch sets captions, colours, background and check mark in full, so the cell can pass from
// one state to the other at any refresh.
void FinalDayHelper::SetupDay(const DailyWordPayload& payload) {
    const UI::ColorData& palette = UI::ColorData::instance();
    if (Label* reward = _rewardLabel.get()) reward->SetText(Localized("DAILY_CHALLENGE_SUPER_MYSTERY_BOX"));
    if (payload.activeDayIndex > RegularDayHelper::LAST_REGULAR_DAY) {
        if (Label* day = _dayLabel.get()) day->SetText(Localized("DAILY_CHALLENGE_TODAY_2"));
        SetColors(_dayLabel, _activeLabelColor, _activeLabelShadowColor);
        SetColors(_rewardLabel, _activeLabelColor, _activeLabelShadowColor);
        if (Sprite* background = _background.get()) background->SetColor(palette.lime);
        SetActive(_checkMark, payload.mostRecentlyCompletedIsToday);
        // Sized only while really visible, hence after SetActive. A setup run on a hidden page
        // skips this, and the next one on a visible page catches up.
        if (Sprite* check = _checkMark.get(); check && check->gameObject()->activeInHierarchy())
            check->SetHeight(CheckmarkSize(static_cast<float>(engine::Screen::width()),
                                           static_cast<float>(engine::Screen::height())));
    } else {
        if (Label* day = _dayLabel.get()) day->SetText(Localized("DAILY_CHALLENGE_DAY_5"));
        SetColors(_dayLabel, _inactiveLabelColor, _inactiveLabelShadowColor);
        SetColors(_rewardLabel, _inactiveLabelColor, _inactiveLabelShadowColor);
        if (Sprite* background = _background.get()) background->SetColor(palette.yolk);
        SetActive(_checkMark, false);
    }
    for (const engine::Ref<Sprite>& beam : _beams)
        if (Sprite* b = beam.get()) b->SetColor(palette.stripeColor);
    if (Sprite* glow = _glow.get()) glow->SetColor(palette.glowColor);
}

// Lasts only until the next SetupDay, which decides the check mark anew; the page relies on that
// when it regains focus.
void FinalDayHelper::Hide2DOverlaySprites() {
    SetActive(_checkMark, false);
}
