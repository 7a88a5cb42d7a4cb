/*
 * Shows the reward of the active word hunt day: a picture, a text with an optional coin icon, and
 * a checkmark once today is completed. Create only builds the parts; Refresh fills them in from
 * WordHuntManager, and keeps nothing of the streak between calls. Refresh also runs on the
 * "RefreshDailyChallenge" message and when the application resumes.
 */
#include "ui/rewards/challenges/DailyChallengeRewardHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/wordhunt/WordHuntManager.h"
#include "localization/Localized.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/rewards/RefParts.h"

namespace UI::Screens::PauseScreenInternal {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using Manager = ::WordHuntManager;

using rewards::SetActive;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(DailyChallengeRewardHelper, engine::Behaviour)

DailyChallengeRewardHelper* DailyChallengeRewardHelper::Create(engine::GameObject& parent) {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = Part(parent, "DailyChallengeReward");
    auto* helper = root->AddComponent<DailyChallengeRewardHelper>();
    // The four pictures have the same size and no offset of their own, so they lie on one another
    // and Refresh must leave no more than one awake.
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
    // Made under the root and not the row, so the row's layout does not count it in.
    helper->_checkmark = WidgetPart<Sprite>(*root, "Checkmark", 30, 30, 5, {30.0f, 30.0f, 0.0f});
    return helper;
}

void DailyChallengeRewardHelper::Refresh() {
    const Manager::WordHuntPayload streak = Manager::instance().GetWordHuntPayload();
    const int32_t day = streak.activeDayIndex;
    // The day index counts from 0 and the four conditions exclude each other: 0 and 1 show the
    // mystery box, 2 the three bags, 3 the six bags, 4 and up the super mystery box.
    SetActive(_mysteryBoxReward, day == 0 || day == 1);
    SetActive(_3BagsReward, day == 2);
    SetActive(_6BagsReward, day == 3);
    SetActive(_superMysteryBoxReward, day > 3);
    if (Sprite* check = _checkmark.get()) check->gameObject()->SetActive(streak.todayCompleted);
    // The text follows the reward while the picture follows the day index, so a change to the
    // rewards by day must be matched in the conditions above.
    const Manager::WordHuntReward reward = Manager::GetRewardForDay(day);
    const bool coins = reward.type == Manager::WordHuntRewardType::Coins;
    if (Sprite* coin = _coinIcon.get()) coin->gameObject()->SetActive(coins);
    std::string text;
    // Coins print as a bare number next to the coin icon. A reward that is neither coins nor a
    // normal mystery box gets the super mystery box text.
    if (coins)
        text = std::to_string(reward.coins);
    else if (reward.type == Manager::WordHuntRewardType::MysteryBox &&
             reward.mysteryBoxType == MysteryBox::Type::Normal)
        text = Localized("DAILY_CHALLENGE_MYSTERY_BOX");
    else
        text = Localized("DAILY_CHALLENGE_SUPER_MYSTERY_BOX");
    if (Label* label = _rewardLabel.get()) label->SetText(text);
    // Has to follow the new text and the coin icon's switch, since both change the width of the
    // row.
    if (UI::Generic::Layout::Layout* layout = _rewardLayout.get()) layout->Align();
}

bool DailyChallengeRewardHelper::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    if (method != "RefreshDailyChallenge") return false;
    Refresh();
    return true;
}

void DailyChallengeRewardHelper::OnApplicationPause(bool paused) {
    // The active day may have changed while the application was in the background.
    if (!paused) Refresh();
}

} // namespace UI::Screens::PauseScreenInternal
