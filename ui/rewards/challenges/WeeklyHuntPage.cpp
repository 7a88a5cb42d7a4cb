#include "ui/rewards/challenges/WeeklyHuntPage.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/Strings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/menus/badges/BreadcrumbBadge.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using PeriodStatus = WeeklyHuntData::PeriodStatus;
using PrizePeriodId = WeeklyHuntData::PrizePeriodId;

std::string Text(std::string_view key) {
    return std::string(Strings::Get(key).value_or(key));
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

template <class W>
void SetShown(const engine::Ref<W>& widget, bool show) {
    if (W* w = widget.get()) w->gameObject()->SetActive(show);
}

struct PeriodCounts {
    int32_t collected = 0;
    int32_t toCollect = 0;
};

PeriodCounts Counts(PrizePeriodId period) {
    const std::shared_ptr<WeeklyHuntData::WeeklyHuntPeriodData> data = WeeklyHuntManager::GetPrizeDataForPeriod(period);
    return data ? PeriodCounts{data->itemsCollected, data->itemsToCollect} : PeriodCounts{};
}

} // namespace

namespace UI::Pages::WeeklyHuntPageInternal {

WeekCell::WeekCell(const WeekCell& other)
    : engine::Behaviour(other), _cellBG(other._cellBG), _dottedLine(other._dottedLine), _weekLabel(other._weekLabel),
      _statusLabel(other._statusLabel), _collider(other._collider) {}

void WeekCell::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    map.Remap(_cellBG);
    map.Remap(_dottedLine);
    map.Remap(_weekLabel);
    map.Remap(_statusLabel);
    map.Remap(_collider);
}

WeekCell* WeekCell::Create(engine::GameObject& parent, float x) {
    Sprite* background = WidgetPart<Sprite>(parent, "WeekCell", 56, 40, 3, {x, 0.0f, 0.0f});
    engine::GameObject* root = background->gameObject();
    auto* cell = root->AddComponent<WeekCell>();
    cell->_cellBG = background;
    auto* collider = root->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(background);
    cell->_collider = collider;
    root->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<WeekCell&>(c).OnClicked(); }, "WeekCell.OnClicked");
    cell->_weekLabel = WidgetPart<Label>(*root, "WeekLabel", 54, 14, 4, {0.0f, 8.0f, 0.0f});
    cell->_statusLabel = WidgetPart<Label>(*root, "StatusLabel", 54, 12, 4, {0.0f, -8.0f, 0.0f});
    cell->_dottedLine = WidgetPart<Sprite>(*root, "DottedLine", 50, 2, 4, {0.0f, -19.0f, 0.0f});
    return cell;
}

void WeekCell::Init(WeekCellPayload payload) {
    _clickedAction = std::move(payload.clicked);
    _periodId = payload.periodId;
    if (Label* label = _weekLabel.get()) label->SetText(payload.label);
}

void WeekCell::SetCellActive(bool active) {
    SetShown(_dottedLine, active);
    // The selected tab takes no touch.
    if (engine::ui::BoxCollider* collider = _collider.get()) collider->SetEnabled(!active);
}

void WeekCell::UpdateStatus() {
    const char* key = "WEEKLY_HUNT_CURRENT";
    switch (WeeklyHuntManager::GetPeriodStatus(_periodId)) {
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
    if (Label* status = _statusLabel.get()) status->SetText(Text(key));
}

void WeekCell::OnClicked() {
    if (_clickedAction) _clickedAction(_periodId);
}

} // namespace UI::Pages::WeeklyHuntPageInternal

namespace UI::Pages {

WeeklyHuntPage::WeeklyHuntPage(const WeeklyHuntPage& other)
    : Page(other), _weekCellTabs(other._weekCellTabs), _topPrefab(other._topPrefab),
      _questionmarkReward(other._questionmarkReward), _presents(other._presents),
      _activeWeekGoalLabel(other._activeWeekGoalLabel), _rewardHeader(other._rewardHeader),
      _prizeLabel(other._prizeLabel), _activeProgressText(other._activeProgressText),
      _completedSprite(other._completedSprite), _missedUiSprite(other._missedUiSprite),
      _activeProgressSlider(other._activeProgressSlider), _rewardObjectGuide(other._rewardObjectGuide) {}

void WeeklyHuntPage::OnInstantiated(const engine::CloneMap& map) {
    Page::OnInstantiated(map);
    for (engine::Ref<WeekCell>& tab : _weekCellTabs)
        map.Remap(tab);
    map.Remap(_topPrefab);
    map.Remap(_questionmarkReward);
    for (engine::Ref<engine::GameObject>& present : _presents)
        map.Remap(present);
    map.Remap(_activeWeekGoalLabel);
    map.Remap(_rewardHeader);
    map.Remap(_prizeLabel);
    map.Remap(_activeProgressText);
    map.Remap(_completedSprite);
    map.Remap(_missedUiSprite);
    map.Remap(_activeProgressSlider);
    map.Remap(_rewardObjectGuide);
}

engine::GameObject* WeeklyHuntPage::CreateTemplate() {
    engine::GameObject* root = engine::GameObject::CreateAsset("WeeklyHuntPage");
    root->AddComponent<engine::ui::Widget>()->SetDimensions(240, 400);
    auto* page = root->AddComponent<WeeklyHuntPage>();
    page->topContainer = WidgetPart<engine::ui::Widget>(*root, "Top", 240, 100, 1, {0.0f, 150.0f, 0.0f})->gameObject();
    engine::GameObject* tabs = Part(*root, "Tabs", {0.0f, 80.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        page->_weekCellTabs.push_back(WeekCell::Create(*tabs, -60.0f + 60.0f * static_cast<float>(i)));
    page->_activeWeekGoalLabel = WidgetPart<Label>(*root, "Goal", 220, 20, 4, {0.0f, 45.0f, 0.0f});
    engine::GameObject* slider = Part(*root, "Progress", {0.0f, 20.0f, 0.0f});
    Sprite* fill = WidgetPart<Sprite>(*slider, "Foreground", 200, 14, 4);
    page->_activeProgressSlider = slider->AddComponent<engine::ui::ProgressBar>();
    page->_activeProgressSlider->foregroundWidget = fill;
    page->_activeProgressText = WidgetPart<Label>(*root, "ProgressText", 100, 14, 5, {0.0f, 20.0f, 0.0f});
    page->_completedSprite = WidgetPart<Sprite>(*root, "Completed", 40, 40, 6, {100.0f, 20.0f, 0.0f});
    page->_missedUiSprite = WidgetPart<Sprite>(*root, "Missed", 40, 40, 6, {100.0f, 20.0f, 0.0f});
    page->_rewardHeader = WidgetPart<Label>(*root, "RewardHeader", 200, 20, 4, {0.0f, -20.0f, 0.0f});
    page->_rewardObjectGuide = Part(*root, "RewardGuide", {0.0f, -90.0f, 0.0f});
    page->_prizeLabel = WidgetPart<Label>(*root, "Prize", 200, 20, 4, {0.0f, -160.0f, 0.0f});
    engine::GameObject* templates = Part(*root, "Templates");
    const auto keep = [templates](engine::GameObject* t) {
        t->transform()->SetParent(templates->transform(), false);
        t->SetActive(false);
        return t;
    };
    page->_topPrefab = keep(PageTop::CreateTemplate());
    page->_questionmarkReward = WidgetPart<Sprite>(*templates, "QuestionMark", 80, 80, 5)->gameObject();
    const char* presents[] = {"PresentBlue", "PresentGreen", "PresentRed"};
    for (size_t i = 0; i < 3; ++i)
        page->_presents[i] = WidgetPart<Sprite>(*templates, presents[i], 80, 80, 5)->gameObject();
    return root;
}

PrizePeriodId WeeklyHuntPage::PeriodToShow(PrizePeriodId active, bool hideLastPeriod) {
    if (active != PrizePeriodId::None && active != PrizePeriodId::PeriodFour) return active;
    return hideLastPeriod ? PrizePeriodId::PeriodThree : PrizePeriodId::PeriodFour;
}

float WeeklyHuntPage::BarValue(int32_t collected, int32_t toCollect) {
    if (toCollect == 0) return 1.0f;
    return static_cast<float>(collected) / static_cast<float>(toCollect);
}

int32_t WeeklyHuntPage::MarkSize(float screenWidth, float screenHeight) {
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 0.0f;
    const auto size = static_cast<int32_t>(std::lround((DEFAULT_ASPECT - aspect) * DEFAULT_CHECKMARK_SIZE));
    return std::clamp(size, MIN_CHECKMARK_SIZE, MAX_CHECKMARK_SIZE);
}

engine::GameObject* WeeklyHuntPage::rewardObject() const {
    return _rewardObject.get();
}

// ---- set-up

void WeeklyHuntPage::Init(engine::ui::Widget& pageGuideWidget) {
    TopAlign(pageGuideWidget);
    if (engine::GameObject* container = topContainer.get(); container && _topPrefab) {
        engine::GameObject* top = engine::Instantiate(_topPrefab.get(), container->transform());
        top->SetActive(true);
        top->transform()->SetLocalPosition({});
        _top = top->GetComponent<PageTop>();
    }
    if (PageTop* top = _top.get()) {
        const UI::ColorData& palette = UI::ColorData::instance();
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Text("WEEKLY_HUNT_TITLE");
        payload.subTitle = Upper(Text("WEEKLY_HUNT_SUBTITLE"));
        payload.mainColor = palette.midnight;
        payload.subTitleColor = palette.peacock;
        payload.splatColor = palette.lime;
        payload.splatShadowColor = palette.christi;
        payload.topSplatType = PageTop::TopSplatType::Bubble;
        top->Setup(payload);
        engine::GameObject* timer = top->MakeSlotItem([](engine::GameObject& slot) {
            engine::GameObject* label = engine::GameObject::Create("HuntTimer");
            label->transform()->SetParent(slot.transform(), false);
            label->SetLayer(slot.layer());
            label->AddComponent<Label>()->SetDimensions(100, 20);
            return label;
        });
        if (timer) _timer = timer->GetComponent<Label>();
    }
    _currentPeriod = WeeklyHuntData::GetActivePeriod();
    const std::shared_ptr<WeeklyHuntEditorData> authored = WeeklyHuntEditorData::Instance();
    engine::Ref<WeeklyHuntPage> self(this);
    for (size_t i = 0; i < _weekCellTabs.size(); ++i) {
        WeekCell* tab = _weekCellTabs[i].get();
        if (!tab) continue;
        WeekCell::WeekCellPayload payload;
        payload.clicked = [self](PrizePeriodId id) {
            if (WeeklyHuntPage* page = self.get()) page->TabClicked(id);
        };
        payload.periodId = static_cast<PrizePeriodId>(i + 1);
        if (authored && i < authored->periodData.size()) payload.label = authored->periodData[i].GetPeriodTitle();
        tab->Init(std::move(payload));
    }
    if (Label* header = _rewardHeader.get()) header->SetText(Text("WEEKLY_HUNT_REWARD_TEXT"));
}

// ---- showing

void WeeklyHuntPage::Show() {
    gameObject()->SetActive(true);
    _currentPeriod = PeriodToShow(WeeklyHuntData::GetActivePeriod(), WeeklyHuntData::hideLastPeriod);
    RefreshPage();
}

void WeeklyHuntPage::Hide() {
    DestroyRewardObject();
    gameObject()->SetActive(false);
}

void WeeklyHuntPage::TabClicked(PrizePeriodId tabId) {
    _currentPeriod = tabId;
    RefreshPage();
}

void WeeklyHuntPage::RefreshPage() {
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::WeeklyHunt);
    RefreshTimerState();
    SetupRewardObject();
    UpdateTabs();
    SetupDynamicTexts();
    SetupDynamicSprites();
    const PeriodCounts counts = Counts(_currentPeriod);
    RefreshProgressBar(counts.collected, counts.toCollect);
}

void WeeklyHuntPage::RefreshTimerState() {
    Label* timer = _timer.get();
    if (!timer) return;
    if (!WeeklyHuntManager::IsHuntStillActive()) {
        timer->SetText(Text("WEEKLY_HUNT_ENDED_TIMER"));
        return;
    }
    timer->SetText(
        Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(WeeklyHuntManager::GetTimeLeftForActivePeriod()));
}

void WeeklyHuntPage::DestroyRewardObject() {
    if (engine::GameObject* reward = _rewardObject.get()) engine::Destroy(reward);
    _rewardObject = nullptr;
    _rewardDisplay = RewardDisplay::None;
}

void WeeklyHuntPage::SetupRewardObject() {
    DestroyRewardObject();
    const PeriodCounts counts = Counts(_currentPeriod);
    const bool won = counts.collected == counts.toCollect;
    const bool showPresent = WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(_currentPeriod) && !won;
    const bool hide = WeeklyHuntManager::GetPeriodStatus(_currentPeriod) == PeriodStatus::Unstarted && !won;
    engine::GameObject* original = nullptr;
    if (hide) {
        _rewardDisplay = RewardDisplay::QuestionMark;
        original = _questionmarkReward.get();
    } else if (showPresent) {
        _rewardDisplay = RewardDisplay::Present;
        size_t colour = 1;
        switch (_currentPeriod) {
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
    } else {
        // The prize itself is named by the prize label.
        _rewardDisplay = RewardDisplay::Prize;
    }
    engine::GameObject* guide = _rewardObjectGuide.get();
    if (!original || !guide) return;
    engine::GameObject* made = engine::Instantiate(original, guide->transform());
    made->transform()->SetLocalPosition({});
    const UIScreenController* screens = UIScreenController::Instance();
    made->SetActive(!(screens && screens->isShowingPopup()));
    _rewardObject = made;
}

void WeeklyHuntPage::UpdateTabs() {
    for (const engine::Ref<WeekCell>& tab : _weekCellTabs)
        if (WeekCell* t = tab.get()) {
            t->SetCellActive(t->periodId() == _currentPeriod);
            t->UpdateStatus();
        }
}

void WeeklyHuntPage::SetupDynamicTexts() {
    const PeriodCounts counts = Counts(_currentPeriod);
    if (Label* goal = _activeWeekGoalLabel.get())
        goal->SetText(LocalizedFormat::Format(Text("WEEKLY_HUNT_COLLECT_TEXT"), counts.toCollect));
    Label* prize = _prizeLabel.get();
    if (!prize) return;
    const std::shared_ptr<WeeklyHuntData::PrizeData> data = WeeklyHuntManager::GetPrizeForPeriod(_currentPeriod);
    prize->SetText(data ? LocalizedFormat::Format(WeeklyHuntManager::GetPrizeTitle(*data), data->amount)
                        : std::string());
    prize->SetEnabled(WeeklyHuntManager::GetPeriodStatus(_currentPeriod) != PeriodStatus::Unstarted &&
                      !WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(_currentPeriod));
}

void WeeklyHuntPage::SetupDynamicSprites() {
    SetShown(_missedUiSprite, false);
    SetShown(_completedSprite, false);
    const PeriodCounts counts = Counts(_currentPeriod);
    const bool complete = counts.collected == counts.toCollect;
    const bool missed = WeeklyHuntManager::GetPeriodStatus(_currentPeriod) == PeriodStatus::Expired && !complete;
    const int32_t size =
        MarkSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (missed && _missedUiSprite) {
        SetShown(_missedUiSprite, true);
        _missedUiSprite->SetHeight(size);
    }
    if (complete && _completedSprite) {
        SetShown(_completedSprite, true);
        _completedSprite->SetHeight(size);
    }
}

void WeeklyHuntPage::RefreshProgressBar(int32_t current, int32_t total) {
    if (engine::ui::ProgressBar* bar = _activeProgressSlider.get()) bar->SetValue(BarValue(current, total));
    if (Label* text = _activeProgressText.get()) text->SetText(std::to_string(current) + " / " + std::to_string(total));
}

void WeeklyHuntPage::SetObjectVisibility(bool visible) {
    if (visible) {
        SetupDynamicSprites();
    } else {
        SetShown(_missedUiSprite, false);
        SetShown(_completedSprite, false);
    }
    if (engine::GameObject* reward = _rewardObject.get()) reward->SetActive(visible);
}

FooterButton::FooterPayload WeeklyHuntPage::GetButtonPayload() const {
    const UI::ColorData& palette = UI::ColorData::instance();
    FooterButton::FooterPayload payload;
    payload.iconName = "icon_weekly_hunt";
    payload.colorScheme.light = palette.myTourFooterColorLight;
    payload.colorScheme.selected = palette.myTourFooterColorSelected;
    payload.colorScheme.original = palette.myTourFooterColorMain;
    payload.width = 72;
    payload.title = Text("WEEKLY_HUNT_TITLE");
    payload.breadcrumbEvents = std::vector<Breadcrumb::BreadcrumbEvent>{Breadcrumb::BreadcrumbEvent::WeeklyHunt};
    payload.iconOffset = {1.0f, 0.0f, 0.0f};
    return payload;
}

} // namespace UI::Pages
