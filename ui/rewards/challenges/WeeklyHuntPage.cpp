/*
 * Builds the weekly hunt page and its tab cells, then redraws them from the hunt manager's data.
 * CreateTemplate lays out the widgets and keeps the prefabs, Init makes the header and countdown
 * copies and fills the tabs, and Show picks the period. From there a tab click or the countdown's
 * end leads to RefreshPage, which reads the shared _shown.currentPeriod, so the period has to be
 * set before the call. The prize model is made in one frame and placed in the next, after which
 * Update keeps it turning.
 */
#include "ui/rewards/challenges/WeeklyHuntPage.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/RefParts.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using PeriodStatus = WeeklyHuntData::PeriodStatus;
using PrizePeriodId = WeeklyHuntData::PrizePeriodId;
using Colors = GlobalColorsGenerated;
using Menus::PrizePositionData;

using Localization::Localized;

using rewards::SetActive;
using rewards::SetColor;
using rewards::SetColors;

struct PeriodCounts {
    int32_t collected = 0;
    int32_t toCollect = 0;
};

// A period without data gives 0 of 0. The equality tests below then take it as won, and BarValue
// draws a full bar for it.
PeriodCounts Counts(PrizePeriodId period) {
    const std::shared_ptr<WeeklyHuntData::WeeklyHuntPeriodData> data = WeeklyHuntManager::GetPrizeDataForPeriod(period);
    return data ? PeriodCounts{data->itemsCollected, data->itemsToCollect} : PeriodCounts{};
}

} // namespace

namespace UI::Pages::WeeklyHuntPageInternal {

ENGINE_REMAP_REFERENCES(WeekCell, engine::Behaviour)

WeekCell* WeekCell::Create(engine::GameObject& parent, float x) {
    Sprite* background = WidgetPart<Sprite>(parent, "WeekCell", 56, 40, 3, {x, 0.0f, 0.0f});
    // The background's own object is the cell's root, so the collider, the click handler and both
    // labels move with the sprite.
    engine::GameObject* root = background->gameObject();
    auto* cell = root->AddComponent<WeekCell>();
    cell->_cellBG = background;
    auto* collider = root->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(background);
    cell->_collider = collider;
    // The handler captures nothing and works on the component handed to it. The cast holds because
    // the target registered here is the cell itself.
    root->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<WeekCell&>(c).OnClicked(); }, "WeekCell.OnClicked");
    cell->_weekLabel = WidgetPart<Label>(*root, "WeekLabel", 54, 14, 4, {0.0f, 8.0f, 0.0f});
    cell->_statusLabel = WidgetPart<Label>(*root, "StatusLabel", 54, 12, 4, {0.0f, -8.0f, 0.0f});
    cell->_dottedLine = WidgetPart<Sprite>(*root, "DottedLine", 50, 2, 4, {0.0f, -19.0f, 0.0f});
    return cell;
}

// Until this has run the cell has no click handler and no period, and OnClicked does nothing.
void WeekCell::Init(WeekCellPayload payload) {
    _setUp.clicked = std::move(payload.clicked);
    _setUp.periodId = payload.periodId;
    if (Label* label = _weekLabel.get()) label->SetText(payload.label);
    SetColor(_dottedLine, Colors::WEEKLYHUNT_DIVIDER);
}

// The same cell switches back and forth, so both branches set the anchor, gradient flag and
// colours in full. Anything set in one branch alone would linger after the next switch.
void WeekCell::SetCellActive(bool active) {
    SetActive(_dottedLine, active);
    // The selected tab takes no touch.
    if (engine::ui::BoxCollider* collider = _collider.get()) collider->SetEnabled(!active);
    if (Sprite* background = _cellBG.get()) {
        // With the default offsets the bottom edge moves from 3 to -14 on selection, a shift of 17
        // units.
        background->bottomAnchor.absolute = active ? _activeBottomAnchorOffset : _inactiveBottomAnchorOffset;
        background->SetApplyGradient(!active);
        if (active) {
            background->SetColor(Colors::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP);
        } else {
            // White replaces the flat colour left from the time the tab was selected, before the
            // two gradient ends are set.
            background->SetColor(engine::Color::white());
            background->SetGradientTop(Colors::WEEKLYHUNT_REWARD_BG_GRADIENT_TOP);
            background->SetGradientBottom(Colors::WEEKLYHUNT_REWARD_BG_GRADIENT_BOTTOM);
        }
    }
    if (active) {
        SetColors(_weekLabel, Colors::WEEKLYHUNT_ACTIVE_TITLE_TEXT, Colors::WEEKLYHUNT_ACTIVE_TITLE_TEXT_SHADOW);
        SetColors(_statusLabel, Colors::WEEKLYHUNT_ACTIVE_STATUS_TEXT, Colors::WEEKLYHUNT_ACTIVE_STATUS_TEXT_SHADOW);
    } else {
        SetColors(_weekLabel, Colors::WEEKLYHUNT_INACTIVE_TITLE_TEXT, Colors::WEEKLYHUNT_INACTIVE_TITLE_TEXT_SHADOW);
        SetColors(_statusLabel, Colors::WEEKLYHUNT_INACTIVE_STATUS_TEXT,
                  Colors::WEEKLYHUNT_INACTIVE_STATUS_TEXT_SHADOW);
    }
}

void WeekCell::UpdateStatus() {
    // The key starts out as the current one, so a status outside the three cases still gets a
    // text.
    const char* key = "WEEKLY_HUNT_CURRENT";
    switch (WeeklyHuntManager::GetPeriodStatus(_setUp.periodId)) {
    case PeriodStatus::Unstarted:
        key = "WEEKLY_HUNT_UPCOMING";
        break;
    case PeriodStatus::Expired:
        key = "WEEKLY_HUNT_EVENT_ENDED_SHORT";
        break;
    case PeriodStatus::Current:
        key = "WEEKLY_HUNT_CURRENT";
        break;
    }
    if (Label* status = _statusLabel.get()) status->SetText(Localized(key));
}

void WeekCell::OnClicked() {
    // Calling an empty std::function throws, hence the test for a cell that was not set up.
    if (_setUp.clicked) _setUp.clicked(_setUp.periodId);
}

} // namespace UI::Pages::WeeklyHuntPageInternal

namespace UI::Pages {

ENGINE_REMAP_REFERENCES(WeeklyHuntPage, Page)

engine::GameObject* WeeklyHuntPage::CreateTemplate() {
    // The widgets are made as children of this root and remembered in the page's template fields.
    // Later methods reach them through those fields and not by name.
    auto* page = NewTemplate<WeeklyHuntPage>("WeeklyHuntPage");
    engine::GameObject* root = page->gameObject();
    page->_activeWeekBgElement = WidgetPart<Sprite>(*root, "ActiveWeekBg", 240, 90, 2, {0.0f, 35.0f, 0.0f});
    page->_rewardBgElement = WidgetPart<Sprite>(*root, "RewardBg", 240, 160, 2, {0.0f, -100.0f, 0.0f});
    page->_glow = WidgetPart<Sprite>(*root, "Glow", 160, 160, 3, {0.0f, -90.0f, 0.0f});
    // The beams stand at x = -40, 0 and 40.
    for (int i = 0; i < 3; ++i)
        page->_beams.push_back(
            WidgetPart<Sprite>(*root, "Beam" + std::to_string(i), 20, 160, 3, {-40.0f + 40.0f * i, -90.0f, 0.0f}));
    engine::GameObject* tabs = Part(*root, "Tabs", {0.0f, 80.0f, 0.0f});
    // The tabs stand at x = -60, 0 and 60. At 56 wide they leave a gap of 4 between neighbours.
    // Their order in the vector matters, as Init derives the period from the index.
    for (int i = 0; i < 3; ++i)
        page->_weekCellTabs.push_back(WeekCell::Create(*tabs, -60.0f + 60.0f * static_cast<float>(i)));
    page->_activeWeekGoalLabel = WidgetPart<Label>(*root, "Goal", 220, 20, 4, {0.0f, 45.0f, 0.0f});
    engine::GameObject* slider = Part(*root, "Progress", {0.0f, 20.0f, 0.0f});
    page->_activeProgressBg = WidgetPart<Sprite>(*slider, "Background", 200, 14, 3);
    Sprite* fill = WidgetPart<Sprite>(*slider, "Foreground", 200, 14, 4);
    page->_activeProgressFg = fill;
    page->_activeProgressSlider = slider->AddComponent<engine::ui::ProgressBar>();
    // The bar drives the same sprite that _activeProgressFg names, so the fill set by
    // RefreshProgressBar and the colour set by SetupDynamicColors meet on one widget.
    page->_activeProgressSlider->foregroundWidget = fill;
    page->_activeProgressText = WidgetPart<Label>(*root, "ProgressText", 100, 14, 5, {0.0f, 20.0f, 0.0f});
    // The completed and missed marks share one spot. That works because SetupDynamicSprites shows
    // at most one of them.
    page->_completedSprite = WidgetPart<Sprite>(*root, "Completed", 40, 40, 6, {100.0f, 20.0f, 0.0f});
    page->_missedUiSprite = WidgetPart<Sprite>(*root, "Missed", 40, 40, 6, {100.0f, 20.0f, 0.0f});
    page->_rewardHeader = WidgetPart<Label>(*root, "RewardHeader", 200, 20, 4, {0.0f, -20.0f, 0.0f});
    // The guide draws nothing of the page itself. It marks the place and size that
    // PlaceRewardObject hands to the positioning of the 3D model.
    page->_rewardObjectGuide = WidgetPart<engine::ui::Widget>(*root, "RewardGuide", 90, 90, 4, {0.0f, -90.0f, 0.0f});
    page->_prizeLabel = WidgetPart<Label>(*root, "Prize", 200, 20, 4, {0.0f, -160.0f, 0.0f});
    engine::GameObject* templates = Part(*root, "Templates");
    page->_topPrefab = KeepTemplate(*templates, PageTop::CreateTemplate());
    // This countdown is a pattern: Init has the header make a copy of it, and the page works with
    // that copy's TimerHelper from then on.
    engine::GameObject* countdown = Part(*templates, "HuntTimer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = WidgetPart<Label>(*countdown, "Time", 80, 16, 12);
    timer->_background = WidgetPart<Sprite>(*countdown, "Background", 100, 20, 11);
    // The clock's hand turns inside its frame: hiding the frame once the hunt is over
    // takes the whole icon away.
    Sprite* clock = WidgetPart<Sprite>(*countdown, "ClockFrame", 16, 16, 12, {-40.0f, 0.0f, 0.0f});
    timer->_clockFrame = clock;
    timer->_animatedClock = WidgetPart<Sprite>(*clock->gameObject(), "Clock", 14, 14, 13);
    timer->_timerSpinner = timer->_animatedClock->gameObject()->AddComponent<UI::Generic::TimeSpinner>();
    page->_timerPrefab = countdown;
    page->_iconPrefab = KeepModel(*templates, "HeaderIcon");
    page->_questionmarkReward = KeepModel(*templates, "QuestionMark");
    // The order has to match the colour index in SetupRewardObject: 0 is blue, 1 is green and 2 is
    // red.
    const char* presents[] = {"PresentBlue", "PresentGreen", "PresentRed"};
    for (size_t i = 0; i < 3; ++i)
        page->_presents[i] = KeepModel(*templates, presents[i]);
    return root;
}

PrizePeriodId WeeklyHuntPage::PeriodToShow(PrizePeriodId active, bool hideLastPeriod) {
    // Period four is left to the flag as well: with hideLastPeriod set it turns into period three,
    // while period two comes back unchanged.
    if (active != PrizePeriodId::None && active != PrizePeriodId::PeriodFour) return active;
    return hideLastPeriod ? PrizePeriodId::PeriodThree : PrizePeriodId::PeriodFour;
}

// A goal of zero counts as reached, which also avoids dividing by zero. The casts come before the
// division, so 3 of 4 gives 0.75 where whole numbers would give 0. The result is not capped here.
float WeeklyHuntPage::BarValue(int32_t collected, int32_t toCollect) {
    if (toCollect == 0) return 1.0f;
    return static_cast<float>(collected) / static_cast<float>(toCollect);
}

// The narrower the screen, the larger the mark. 1080 by 1920 has an aspect of 0.5625, so (1.5 -
// 0.5625) * 40 = 37.5 rounds to 38. 1536 by 2048 gives 30 and is raised to the minimum of 34. A
// height of zero counts as aspect 0 and gives 60.
int32_t WeeklyHuntPage::MarkSize(float screenWidth, float screenHeight) {
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 0.0f;
    const auto size = static_cast<int32_t>(std::lround((DEFAULT_ASPECT - aspect) * DEFAULT_CHECKMARK_SIZE));
    return std::clamp(size, MIN_CHECKMARK_SIZE, MAX_CHECKMARK_SIZE);
}

engine::GameObject* WeeklyHuntPage::rewardObject() const {
    return _shown.rewardObject.get();
}

UI::Generic::TimerHelper* WeeklyHuntPage::timer() const {
    return _shown.timer.get();
}

// ---- set-up

void WeeklyHuntPage::Init(engine::ui::Widget& pageGuideWidget) {
    TopAlign(pageGuideWidget);
    // The top comes first because the countdown copy and the icon are both made through it.
    // Without a top the page has neither, and the rest of the set-up still runs.
    MakeTop(_topPrefab, _shown.top);
    if (PageTop* top = _shown.top.get()) {
        const UI::ColorData& palette = UI::ColorData::instance();
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Localized("WEEKLY_HUNT_TITLE");
        payload.subTitle = Upper(Localized("WEEKLY_HUNT_SUBTITLE"));
        payload.mainColor = palette.midnight;
        payload.subTitleColor = Colors::WEEKLYHUNT_CITY_NAME;
        payload.splatColor = Colors::WEEKLYHUNT_SPLASH;
        payload.splatShadowColor = Colors::WEEKLYHUNT_SPLASH_SHADOW;
        payload.topSplatType = PageTop::TopSplatType::Bubble;
        top->Setup(payload);
        engine::GameObject* timer = top->MakeSlotCopy(_timerPrefab.get());
        // If no copy was made the handle stays empty, and RefreshTimerState and Show then pass
        // over the countdown.
        if (timer) _shown.timer = timer->GetComponent<UI::Generic::TimerHelper>();
        PageTop::TopIconPayload icon;
        icon.iconPrefab = _iconPrefab.get();
        icon.localPositionOffset = WeeklyHuntIconPositioning::MODEL_ICON_POSITION_OFFSET;
        icon.localScaleOffset = WeeklyHuntIconPositioning::MODEL_ICON_SCALE_OFFSET;
        icon.localRotationOffsetEuler = WeeklyHuntIconPositioning::MODEL_ICON_ROTATION;
        top->MakeIcon(icon);
    }
    // This is the raw active period, which may be none. Show puts it through PeriodToShow before
    // the first refresh.
    _shown.currentPeriod = WeeklyHuntData::GetActivePeriod();
    const std::shared_ptr<WeeklyHuntEditorData> authored = WeeklyHuntEditorData::Instance();
    for (size_t i = 0; i < _weekCellTabs.size(); ++i) {
        WeekCell* tab = _weekCellTabs[i].get();
        if (!tab) continue;
        WeekCell::WeekCellPayload payload;
        payload.clicked = refparts::WhileAlive<&WeeklyHuntPage::TabClicked>(*this);
        // The period comes from the tab's place: index 0 takes the value 1 and index 2 the value
        // 3. Reordering the tabs would change which period a click opens.
        payload.periodId = static_cast<PrizePeriodId>(i + 1);
        // A tab without an authored entry keeps the payload's default label, "N/A".
        if (authored && i < authored->periodData.size()) payload.label = authored->periodData[i].GetPeriodTitle();
        tab->Init(std::move(payload));
    }
    if (Label* header = _rewardHeader.get()) header->SetText(Localized("WEEKLY_HUNT_REWARD_TEXT"));

    // The colours from here on do not depend on the shown period, so they are set once. Those that
    // follow the period's status are set again at each refresh in SetupDynamicColors.
    if (Sprite* background = _activeWeekBgElement.get()) {
        background->SetApplyGradient(true);
        background->SetGradientTop(Colors::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP);
        background->SetGradientBottom(Colors::WEEKLYHUNT_ACTIVE_BG_GRADIENT_BOTTOM);
    }
    SetColors(_activeWeekGoalLabel, Colors::WEEKLYHUNT_ACTIVE_GOAL_TEXT, Colors::WEEKLYHUNT_ACTIVE_GOAL_TEXT_SHADOW);
    SetColors(_rewardHeader, Colors::WEEKLYHUNT_REWARD_HEADLINE, Colors::WEEKLYHUNT_REWARD_HEADLINE_SHADOW);
    SetColors(_prizeLabel, Colors::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT, Colors::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT_SHADOW);
    SetColor(_glow, UI::ColorData::instance().glowColor);
    // The colours go on the copy in the header; the prefab keeps its own.
    if (UI::Generic::TimerHelper* timer = _shown.timer.get())
        timer->SetTimerColors(Colors::WEEKLYHUNT_TIMER_TEXT, Colors::WEEKLYHUNT_TIMER_BG);
    SetColor(_rewardBgElement, Colors::WEEKLYHUNT_REWARD_BG);
    for (const engine::Ref<Sprite>& beam : _beams)
        SetColor(beam, GlobalColors::WEEKLYHUNT_STRIPE_COLOR);
}

// ---- showing

void WeeklyHuntPage::Show() {
    gameObject()->SetActive(true);
    // The period is chosen afresh at each showing, so a tab picked before the page was hidden is
    // not remembered.
    _shown.currentPeriod = PeriodToShow(WeeklyHuntData::GetActivePeriod(), WeeklyHuntData::hideLastPeriod);
    // The old subscription is dropped first, in case Show runs twice without a Hide between. An
    // ended hunt is then left with no subscription at all.
    _shown.timerEnded.reset();
    if (UI::Generic::TimerHelper* timer = _shown.timer.get(); timer && WeeklyHuntManager::IsHuntStillActive()) {
        // The running period is over: on to the next one's countdown and prize.
        engine::Ref<WeeklyHuntPage> self(this);
        // The callback holds a handle and not the bare page pointer, so a countdown that ends
        // after the page is gone finds an empty handle and does nothing.
        _shown.timerEnded = timer->onTimerEnded.Subscribe([self] {
            if (WeeklyHuntPage* page = self.get()) {
                page->RefreshTimerState();
                page->RefreshPage();
            }
        });
    }
    RefreshPage();
}

void WeeklyHuntPage::Hide() {
    // Switching the page off would not take the prize along, so it is removed explicitly. The next
    // Show makes a new one through RefreshPage.
    DestroyRewardObject();
    _shown.timerEnded.reset();
    gameObject()->SetActive(false);
}

void WeeklyHuntPage::OnDestroy() {
    _shown.timerEnded.reset();
    // The models stand under the menus' anchors, not under the page: they go with it.
    DestroyRewardObject();
}

// Only the shown period changes here. The countdown's subscription stays, as the timer follows the
// active period and not the chosen tab.
void WeeklyHuntPage::TabClicked(PrizePeriodId tabId) {
    _shown.currentPeriod = tabId;
    RefreshPage();
}

// Redraws everything that depends on the shown period, and is the common end of Show, a tab click
// and the countdown's end. The prize model is destroyed and made anew each time, even if the
// period is the same.
void WeeklyHuntPage::RefreshPage() {
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::WeeklyHunt);
    RefreshTimerState();
    SetupRewardObject();
    UpdateTabs();
    SetupDynamicTexts();
    SetupDynamicColors();
    SetupDynamicSprites();
    const PeriodCounts counts = Counts(_shown.currentPeriod);
    RefreshProgressBar(counts.collected, counts.toCollect);
}

// The header shows the time left in the active period, whichever tab is open. Once the hunt is
// over, a fixed text takes the countdown's place.
void WeeklyHuntPage::RefreshTimerState() {
    UI::Generic::TimerHelper* timer = _shown.timer.get();
    if (!timer) return;
    if (!WeeklyHuntManager::IsHuntStillActive()) {
        timer->StopTimer();
        timer->HideIcon();
        timer->SetTimerText(Localized("WEEKLY_HUNT_ENDED_TIMER"));
        return;
    }
    // An earlier call may have hidden the icon, so it is brought back before the countdown starts.
    timer->ShowIcon();
    timer->StartTimer(WeeklyHuntManager::GetTimeLeftForActivePeriod());
}

// Clears both forms a prize can take: the model made by this page and the character on the menus'
// model screen. Resetting rewardDisplay matters too, since SetObjectVisibility would otherwise
// bring the old character back when focus returns.
void WeeklyHuntPage::DestroyRewardObject() {
    rewards::DestroyAndForget(_shown.rewardObject);
    _shown.rewardDisplay = RewardDisplay::None;
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::WeeklyChallengeRewardScreen, false);
}

// Chooses what stands for the prize, makes it and leaves its placing to the next frame. A
// character that need not be hidden goes to the model screen and ends the method. Otherwise the
// question mark or the prize is picked first, and a present then replaces that model where one is
// due.
void WeeklyHuntPage::SetupRewardObject() {
    DestroyRewardObject();
    // The guide's anchors are brought up to date here because the model is placed against it in
    // the next frame.
    if (engine::ui::Widget* guide = _rewardObjectGuide.get()) guide->ResetAndUpdateAnchors();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    const std::shared_ptr<WeeklyHuntData::PrizeData> prize = WeeklyHuntManager::GetPrizeForPeriod(_shown.currentPeriod);
    const PeriodCounts counts = Counts(_shown.currentPeriod);
    // The test is plain equality and counts on collected stopping at the goal: 5 of 5 is won, 4 of
    // 5 is not. Winning lifts both the question mark and the wrapping.
    const bool won = counts.collected == counts.toCollect;
    const bool showPresent = WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(_shown.currentPeriod) && !won;
    const bool hide = WeeklyHuntManager::GetPeriodStatus(_shown.currentPeriod) == PeriodStatus::Unstarted && !won;
    // A missing prize becomes NotAvailable, so the character branch below can read prize without
    // testing it again.
    const WeeklyHuntData::WeeklyHuntPrize kind =
        prize ? WeeklyHuntManager::DeterminePrize(*prize) : WeeklyHuntData::WeeklyHuntPrize::NotAvailable;
    if (!hide && kind == WeeklyHuntData::WeeklyHuntPrize::FestiveDuskCharacter) {
        _shown.rewardDisplay = RewardDisplay::Character;
        // The id is kept so that SetObjectVisibility can show the character again after a loss of
        // focus. No rewardObject is made on this path, which leaves Update with nothing to turn.
        _shown.rewardCharacter = prize->characterId;
        if (models) models->ShowMenuModel(_shown.rewardCharacter, 0, ModelScreen::WeeklyChallengeRewardScreen);
        return;
    }
    engine::GameObject* original = nullptr;
    engine::GameObject* anchor = nullptr;
    // Unlike the model and the anchor, the offsets may be missing: the model is still made, and
    // PlaceRewardObject then skips the positioning.
    std::optional<PrizePositionData::TransformValues> offsets;
    if (hide) {
        _shown.rewardDisplay = RewardDisplay::QuestionMark;
        original = _questionmarkReward.get();
        anchor = models ? models->WeeklyHuntRewardAnchor.get() : nullptr;
        offsets = PrizePositionData::GetPositioningDataForUnknownReward(showPresent);
    } else {
        _shown.rewardDisplay = RewardDisplay::Prize;
        const PrizeIconPrefabData* icons = PrizeIconPrefabData::instance();
        original = icons && prize ? icons->GetPrefab(*prize) : nullptr;
        // A wrapped prize stands under an anchor of its own, apart from the one for an open prize.
        anchor = !models ? nullptr : showPresent ? models->HuntPrizeAnchor.get() : models->WeeklyHuntRewardAnchor.get();
        offsets = PrizePositionData::GetPrizePositioningData(kind, showPresent);
    }
    // This comes after the choice above and overrides it. For an unstarted period with a hidden
    // prize the model and the display become the present, while the anchor and offsets stay those
    // of the question mark branch.
    if (showPresent) {
        _shown.rewardDisplay = RewardDisplay::Present;
        // Green is also the fallback: a period outside the first three logs an error and still
        // gets a present.
        size_t colour = 1;
        switch (_shown.currentPeriod) {
        case PrizePeriodId::PeriodOne:
            colour = 0;
            break;
        case PrizePeriodId::PeriodTwo:
            colour = 1;
            break;
        case PrizePeriodId::PeriodThree:
            colour = 2;
            break;
        default:
            engine::Debug::LogError("Hunt Period not available for present!", this);
            break;
        }
        original = _presents[colour].get();
    }
    // Without the menus' 3D scene there is nowhere to show it.
    if (!original || !anchor) return;
    engine::GameObject* made = engine::Instantiate(original, anchor->transform(), false);
    const UIScreenController* screens = UIScreenController::Instance();
    // While a popup is up the model starts switched off. SetObjectVisibility switches it on when
    // the page gains focus.
    made->SetActive(!(screens && screens->isShowingPopup()));
    // The layer goes on the model with its children. A present takes 29; the prize and the
    // question mark take 31.
    Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(made,
                                                                          showPresent ? PRESENT_LAYER : PRIZE_LAYER);
    // The handle is stored before the placing is scheduled, because the callback compares against
    // it.
    _shown.rewardObject = made;
    // The cameras place it a frame later, once the page's layout stands; a later prize
    // has replaced this one by then only if the handle no longer names it.
    engine::Ref<WeeklyHuntPage> self(this);
    engine::Ref<engine::GameObject> placed(made);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self, placed, offsets, showPresent] {
        WeeklyHuntPage* page = self.get();
        // After two tab clicks within one frame, the first callback finds the second model in the
        // handle and leaves it to its own callback. An emptied handle is turned away before the
        // comparison.
        if (!page || !placed || page->_shown.rewardObject.get() != placed.get()) return;
        page->PlaceRewardObject(offsets, showPresent);
    });
}

// Sets the model against the guide, then hands the swing its new ends. Without offsets the model
// keeps its position, and the swing goes on about the rest turn of the model placed before.
void WeeklyHuntPage::PlaceRewardObject(std::optional<PrizePositionData::TransformValues> offsets, bool present) {
    engine::GameObject* model = _shown.rewardObject.get();
    if (!model) return;
    engine::Transform& t = *model->transform();
    if (offsets) {
        PrizePositionData::PositionModel(*offsets, t, _rewardObjectGuide.get(), present);
        // The rest turn is read after the positioning and before the swing writes its first angle.
        // Read any later, it would include the swing, and the offsets would be added on top of it.
        _shown.rewardBaseRotation = t.eulerAngles();
    }
    // The swing is the page's: a new prize takes it up where it stands.
    _shown.swing.Aim(_shown.rewardBaseRotation + PrizePositionData::rewardRotationOffsetFrom,
                     _shown.rewardBaseRotation + PrizePositionData::rewardRotationOffsetTo,
                     PrizePositionData::rewardRotationDuration);
    // The first angle is applied at once, so the model does not wait for the next Update in its
    // bare rest position.
    t.SetEulerAngles(_shown.swing.Step(engine::Time::unscaledDeltaTime()));
}

// The swing's clock moves only while there is a model, so it pauses when the page shows a
// character. Until the first placing has given the swing a duration, a new model is left as it was
// made.
void WeeklyHuntPage::Update() {
    engine::GameObject* model = _shown.rewardObject.get();
    if (!model || !_shown.swing.started()) return;
    model->transform()->SetEulerAngles(_shown.swing.Step(engine::Time::unscaledDeltaTime()));
}

void WeeklyHuntPage::UpdateTabs() {
    for (const engine::Ref<WeekCell>& tab : _weekCellTabs)
        if (WeekCell* t = tab.get()) {
            // The tab whose period matches is selected and the others are released. If the shown
            // period has no tab, all of them end up unselected.
            t->SetCellActive(t->periodId() == _shown.currentPeriod);
            t->UpdateStatus();
        }
}

// The goal text gives the full number to collect, not what is still left.
void WeeklyHuntPage::SetupDynamicTexts() {
    const PeriodCounts counts = Counts(_shown.currentPeriod);
    if (Label* goal = _activeWeekGoalLabel.get())
        goal->SetText(LocalizedFormat::Format(Localized("WEEKLY_HUNT_COLLECT_TEXT"), counts.toCollect));
    Label* prize = _prizeLabel.get();
    if (!prize) return;
    const std::shared_ptr<WeeklyHuntData::PrizeData> data = WeeklyHuntManager::GetPrizeForPeriod(_shown.currentPeriod);
    // Without a prize the text is emptied, so the title from the tab shown before does not stay.
    prize->SetText(data ? LocalizedFormat::Format(WeeklyHuntManager::GetPrizeTitle(*data), data->amount)
                        : std::string());
    // The title stays off while the period has not started or its prize is still to be kept
    // hidden. The text is set regardless.
    prize->SetEnabled(WeeklyHuntManager::GetPeriodStatus(_shown.currentPeriod) != PeriodStatus::Unstarted &&
                      !WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(_shown.currentPeriod));
}

void WeeklyHuntPage::SetupDynamicColors() {
    // Expired and unstarted periods share the inactive colours; just the current one gets the
    // active set.
    const bool current = WeeklyHuntManager::GetPeriodStatus(_shown.currentPeriod) == PeriodStatus::Current;
    SetColor(_activeProgressBg,
             current ? Colors::WEEKLYHUNT_ACTIVE_PROGRESSBAR_BG : Colors::WEEKLYHUNT_INACTIVE_PROGRESSBAR_BG);
    SetColor(_activeProgressFg,
             current ? Colors::WEEKLYHUNT_ACTIVE_PROGRESSBAR_FG : Colors::WEEKLYHUNT_INACTIVE_PROGRESSBAR_FG);
    if (Label* text = _activeProgressText.get())
        text->SetColor(current ? Colors::WEEKLYHUNT_ACTIVE_PROGRESSBAR_TEXT
                               : Colors::WEEKLYHUNT_INACTIVE_PROGRESSBAR_TEXT);
}

void WeeklyHuntPage::SetupDynamicSprites() {
    // Both marks go off first, because the last shown period may have left one on.
    SetActive(_missedUiSprite, false);
    SetActive(_completedSprite, false);
    const PeriodCounts counts = Counts(_shown.currentPeriod);
    const bool complete = counts.collected == counts.toCollect;
    // An expired period at 3 of 5 is missed. At 5 of 5 it is complete, and completeness does not
    // look at the status.
    const bool missed = WeeklyHuntManager::GetPeriodStatus(_shown.currentPeriod) == PeriodStatus::Expired && !complete;
    // The size is worked out at each call, so a changed screen size takes effect at the next
    // refresh or return of focus.
    const int32_t size =
        MarkSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (missed && _missedUiSprite) {
        SetActive(_missedUiSprite, true);
        _missedUiSprite->SetHeight(size);
    }
    if (complete && _completedSprite) {
        SetActive(_completedSprite, true);
        _completedSprite->SetHeight(size);
    }
}

// 3 of 5 fills the bar to 0.6 and reads "3 / 5". A period without data reads "0 / 0" beside a full
// bar.
void WeeklyHuntPage::RefreshProgressBar(int32_t current, int32_t total) {
    if (engine::ui::ProgressBar* bar = _activeProgressSlider.get()) bar->SetValue(BarValue(current, total));
    if (Label* text = _activeProgressText.get()) text->SetText(std::to_string(current) + " / " + std::to_string(total));
}

// Hides or brings back the prize and the marks as focus goes and comes. The model is switched off,
// not destroyed, so its placing and swing survive.
void WeeklyHuntPage::SetObjectVisibility(bool visible) {
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    if (visible) {
        // Losing focus turned the model screen off, so a character has to be asked for again with
        // the stored id.
        if (models && _shown.rewardDisplay == RewardDisplay::Character)
            models->ShowMenuModel(_shown.rewardCharacter, 0, ModelScreen::WeeklyChallengeRewardScreen);
        // The marks are worked out anew from the counts, since turning both back on would show two
        // at once.
        SetupDynamicSprites();
    } else {
        if (models) models->DeactivateModelScreen(ModelScreen::WeeklyChallengeRewardScreen, false);
        SetActive(_missedUiSprite, false);
        SetActive(_completedSprite, false);
    }
    // A character leaves this handle empty, so the line acts on models made by the page.
    if (engine::GameObject* reward = _shown.rewardObject.get()) reward->SetActive(visible);
}

FooterButton::FooterPayload WeeklyHuntPage::GetButtonPayload() const {
    FooterButton::FooterPayload payload =
        TabPayload("icon_weekly_hunt", "WEEKLY_HUNT_TITLE", Breadcrumb::BreadcrumbEvent::WeeklyHunt);
    // The icon is moved one unit along x from where the shared tab payload puts it.
    payload.iconOffset = {1.0f, 0.0f, 0.0f};
    return payload;
}

} // namespace UI::Pages
