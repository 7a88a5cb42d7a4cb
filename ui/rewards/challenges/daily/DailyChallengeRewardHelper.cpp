/*
 * Builds the pause screen's box for the daily word streak and fills it in. Create only lays out
 * the widgets; what they show comes from Refresh, which reads the streak once for the box and then
 * has each day cell refresh itself. Refresh can be called directly, and also runs on a
 * "RefreshDailyChallenge" message and when the application resumes.
 */
#include "ui/rewards/challenges/daily/DailyChallengeRewardHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/wordhunt/WordHuntManager.h"
#include "localization/Localized.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/challenges/daily/DayHelper.h"
#include "ui/rewards/challenges/daily/UIDailyTimer.h"

#include <vector>

namespace UI::Screens::PauseScreenInternal {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using Manager = ::WordHuntManager;

using rewards::SetActive;

using Localization::Localized;

// Day 1 to the last, the fifth.
constexpr int32_t kStreakDays = 5;

} // namespace

ENGINE_REMAP_REFERENCES(DailyChallengeRewardHelper, engine::Behaviour)

DailyChallengeRewardHelper* DailyChallengeRewardHelper::Create(engine::GameObject& parent) {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = Part(parent, "DailyChallengeReward");
    auto* helper = root->AddComponent<DailyChallengeRewardHelper>();
    // The four pictures share one position and depth, so they rely on Refresh to leave no more
    // than one of them active.
    helper->_mysteryBoxReward = WidgetPart<Sprite>(*root, "MysteryBox", 60, 60, 3)->gameObject();
    helper->_3BagsReward = WidgetPart<Sprite>(*root, "ThreeBags", 60, 60, 3)->gameObject();
    helper->_6BagsReward = WidgetPart<Sprite>(*root, "SixBags", 60, 60, 3)->gameObject();
    helper->_superMysteryBoxReward = WidgetPart<Sprite>(*root, "SuperMysteryBox", 60, 60, 3)->gameObject();
    engine::GameObject* row = Part(*root, "RewardRow", {0.0f, -40.0f, 0.0f});
    auto* layout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    layout->padding = 4;
    // The row's width is the printed text's, not the label's box.
    layout->_snapToLabelContent = true;
    helper->_rewardLayout = layout;
    helper->_coinIcon = WidgetPart<Sprite>(*row, "CoinIcon", 20, 20, 4);
    helper->_rewardLabel = WidgetPart<Label>(*row, "RewardLabel", 120, 24, 4);
    helper->_checkmark = WidgetPart<Sprite>(*root, "Checkmark", 30, 30, 5, {30.0f, 30.0f, 0.0f});
    // Left of the picture, the time left of today's word; back from the background it
    // has this box refreshed.
    engine::GameObject* timeLeft = Part(*root, "TimeLeft", {-95.0f, -14.0f, 0.0f});
    timeLeft->AddComponent<UIDailyTimer>()->_timerLabel = WidgetPart<Label>(*timeLeft, "Label", 100, 18, 4);
    // Right of it, the five days of the streak at a little under half their size.
    engine::GameObject* streak = Part(*root, "Streak", {90.0f, -14.0f, 0.0f});
    streak->transform()->SetLocalScale({0.42f, 0.42f, 1.0f});
    streak->AddComponent<UI::Generic::Layout::HorizontalLayout>()->padding = 2;
    // Stops one short of kStreakDays, making four regular cells, and the last day follows. The
    // order of creation counts, because Refresh numbers the cells in the order it finds them.
    for (int32_t day = 0; day + 1 < kStreakDays; ++day)
        DayHelper::Create(*streak, DayHelper::DayType::Regular);
    DayHelper::Create(*streak, DayHelper::DayType::LastDay);
    return helper;
}

// Can be repeated at any time, since it sets every state anew and keeps nothing from the run
// before.
void DailyChallengeRewardHelper::Refresh() {
    const Manager::WordHuntPayload streak = Manager::instance().GetWordHuntPayload();
    const int32_t day = streak.activeDayIndex;
    // Zero-based, so index 2 is the third day with its three bags. The conditions exclude one
    // another, and everything above 3 stays with the super box.
    SetActive(_mysteryBoxReward, day == 0 || day == 1);
    SetActive(_3BagsReward, day == 2);
    SetActive(_6BagsReward, day == 3);
    SetActive(_superMysteryBoxReward, day > 3);
    if (Sprite* check = _checkmark.get()) check->gameObject()->SetActive(streak.todayCompleted);
    // The text comes from the manager's reward while the picture was picked by day index. If the
    // rewards of the track change, the two have to be changed together.
    const Manager::WordHuntReward reward = Manager::GetRewardForDay(day);
    const bool coins = reward.type == Manager::WordHuntRewardType::Coins;
    if (Sprite* coin = _coinIcon.get()) coin->gameObject()->SetActive(coins);
    // A coin amount or the normal mystery box is named as such; everything else falls through to
    // the super box text, including any reward type added later.
    std::string text;
    if (coins)
        text = std::to_string(reward.coins);
    else if (reward.type == Manager::WordHuntRewardType::MysteryBox &&
             reward.mysteryBoxType == MysteryBox::Type::Normal)
        text = Localized("DAILY_CHALLENGE_MYSTERY_BOX");
    else
        text = Localized("DAILY_CHALLENGE_SUPER_MYSTERY_BOX");
    if (Label* label = _rewardLabel.get()) label->SetText(text);
    // Comes after the icon and text are set, because both decide how wide the row is.
    if (UI::Generic::Layout::Layout* layout = _rewardLayout.get()) layout->Align();
    // The streak's cells in day order, each with its reward and its place in the streak.
    const std::vector<DayHelper*> days = gameObject()->GetComponentsInChildren<DayHelper>(true);
    // Counts from 0, so the four regular cells get 0 to 3 and the last day gets 4.
    int32_t index = 0;
    for (DayHelper* cell : days) {
        // Init tells the cell which day it stands for, so it goes before RefreshDay. The row to
        // align afterwards is found through the first cell's parent, which requires the cells to
        // sit directly under the object with the layout.
        cell->Init(index++);
        cell->RefreshDay();
    }
    // Their row, lined up again: today's divider comes and goes.
    if (!days.empty())
        if (auto* row = days.front()->transform()->parent()->gameObject()->GetComponent<UI::Generic::Layout::Layout>())
            row->Align(false);
}

// Returns true only for the one message it handles; others leave the box unchanged.
bool DailyChallengeRewardHelper::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    if (method != "RefreshDailyChallenge") return false;
    Refresh();
    return true;
}

// Only the return from a pause matters: the streak or the day may have moved on while the
// application was away. Going into a pause changes nothing.
void DailyChallengeRewardHelper::OnApplicationPause(bool paused) {
    if (!paused) Refresh();
}

} // namespace UI::Screens::PauseScreenInternal
