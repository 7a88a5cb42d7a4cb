/*
 * Builds the word hunt page and keeps its day cells up to date. CreateTemplate makes the asset,
 * with the header and the regular day held as sleeping templates; a copy of it then goes through
 * OnInstantiated and Init, which wakes its own header and one cell for each regular day. Show, and
 * the "RefreshDailyChallenge" message, pass a refresh on to those cells and to the final day. Init
 * has to come before Show, because the list of cells is empty until then.
 */
#include "ui/rewards/challenges/DailyChallengePage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/HorizontalLayout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/rewards/challenges/DailyChallengeDays.h"
#include "ui/rewards/challenges/UIDailyTimer.h"

namespace {

// A key without a string comes back as the key itself, so a missing translation shows on the page.
std::string Text(std::string_view key) {
    return std::string(Strings::Get(key).value_or(key));
}

// Only the bytes a to z change ('d', 100, becomes 100 - 97 + 65 = 68, 'D'); the bytes of accented
// UTF-8 letters stay as they are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

// Takes the template references only. _top and _regularDays are left out, so a copy starts without
// the source's header and cells and gets its own from Init.
DailyChallengePage::DailyChallengePage(const DailyChallengePage& other)
    : Page(other), _topPrefab(other._topPrefab), _dayParent(other._dayParent), _dayPrefab(other._dayPrefab),
      _finalDay(other._finalDay) {}

// The copy constructor leaves the references on the source's objects; here they are turned to the
// clone's. A new template reference needs a line both there and here.
void DailyChallengePage::OnInstantiated(const engine::CloneMap& map) {
    Page::OnInstantiated(map);
    map.Remap(_topPrefab);
    map.Remap(_dayParent);
    map.Remap(_dayPrefab);
    map.Remap(_finalDay);
}

engine::GameObject* DailyChallengePage::CreateTemplate() {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = engine::GameObject::CreateAsset("DailyChallengePage");
    root->AddComponent<engine::ui::Widget>()->SetDimensions(240, 400);
    auto* page = root->AddComponent<DailyChallengePage>();
    page->topContainer = WidgetPart<engine::ui::Widget>(*root, "Top", 240, 100, 1, {0.0f, 150.0f, 0.0f})->gameObject();
    engine::GameObject* days = Part(*root, "Days", {0.0f, -40.0f, 0.0f});
    auto* layout = days->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    layout->padding = 2;
    page->_dayParent = layout;
    page->_finalDay = FinalDayHelper::Create(*days);
    // The holder sits under the root, so the header and day templates are copied along with the
    // page.
    engine::GameObject* templates = Part(*root, "Templates");
    engine::GameObject* top = PageTop::CreateTemplate();
    top->transform()->SetParent(templates->transform(), false);
    top->SetActive(false);
    page->_topPrefab = top;
    RegularDayHelper* day = RegularDayHelper::CreateTemplate(*templates);
    // Asleep like the header template, so neither shows on the page; Init wakes the copies.
    day->gameObject()->SetActive(false);
    page->_dayPrefab = day;
    return root;
}

FinalDayHelper* DailyChallengePage::finalDay() const {
    return _finalDay.get();
}

void DailyChallengePage::Init(engine::ui::Widget& pageGuideWidget) {
    // Without a container or a header template _top stays empty and the header setup below is
    // skipped, but the days are still made.
    if (engine::GameObject* container = topContainer.get(); container && _topPrefab) {
        engine::GameObject* top = engine::Instantiate(_topPrefab.get(), container->transform());
        top->SetActive(true);
        top->transform()->SetLocalPosition({});
        _top = top->GetComponent<PageTop>();
    }
    if (PageTop* top = _top.get()) {
        const UI::ColorData& palette = UI::ColorData::instance();
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Text("DAILY_CHALLENGE_WORD_HUNT");
        payload.subTitle = Upper(Text("DAILY_CHALLENGE_COLLECT"));
        payload.mainColor = palette.midnight;
        payload.subTitleColor = palette.lime;
        payload.splatColor = palette.wordHuntBubbleColor;
        payload.splatShadowColor = palette.wordHuntBubbleShadowColor;
        payload.topSplatType = PageTop::TopSplatType::Bubble;
        top->Setup(payload);
        // The time left of today's word; back from the background it asks this page to refresh.
        top->MakeSlotItem([](engine::GameObject& slot) {
            engine::GameObject* timer = engine::GameObject::Create("DailyTimer");
            timer->transform()->SetParent(slot.transform(), false);
            timer->SetLayer(slot.layer());
            auto* label = timer->AddComponent<engine::ui::Label>();
            label->SetDimensions(100, 20);
            label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            timer->AddComponent<UIDailyTimer>()->_timerLabel = label;
            return timer;
        });
    }
    TopAlign(pageGuideWidget);
    UI::Generic::Layout::Layout* parent = _dayParent.get();
    if (parent && _dayPrefab) {
        // Each run adds a full set of cells to the row and to _regularDays, so Init is for one
        // call per page.
        for (int32_t i = 0; i < REGULAR_DAYS; ++i) {
            engine::GameObject* copy = engine::Instantiate(_dayPrefab->gameObject(), parent->transform());
            copy->SetActive(true);
            auto* day = copy->GetComponent<RegularDayHelper>();
            // Set ahead of Init, so the index is in place while the cell sets itself up; it counts
            // from 0 to REGULAR_DAYS - 1.
            day->_dayIndex = i;
            day->Init();
            _regularDays.push_back(day);
        }
    }
    // The final day comes with the template, so it already stands in the row ahead of the copies
    // just added and has to be moved behind them.
    if (FinalDayHelper* last = _finalDay.get()) {
        // After the regular days in the row.
        last->transform()->SetAsLastSibling();
        last->Init();
    }
    // Comes last, once all the cells are in the row and in their final order.
    if (parent) parent->Align(true);
}

void DailyChallengePage::RefreshDays() {
    // The references are looked up on each refresh, so a cell that has been destroyed meanwhile is
    // passed over.
    for (const engine::Ref<RegularDayHelper>& day : _regularDays)
        if (RegularDayHelper* d = day.get()) d->RefreshDay();
    if (FinalDayHelper* last = _finalDay.get()) last->RefreshDay();
}

// The page is awake before its cells refresh. Opening it also uses up the WordHunt badge event,
// the one its footer tab answers.
void DailyChallengePage::Show() {
    gameObject()->SetActive(true);
    RefreshDays();
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::WordHunt);
}

void DailyChallengePage::Hide() {
    gameObject()->SetActive(false);
}

void DailyChallengePage::GainFocus() {
    // Pairs with LoseFocus, which hides this day's overlay sprites; the regular days are not
    // touched by a change of focus.
    if (FinalDayHelper* last = _finalDay.get()) last->RefreshDay();
}

void DailyChallengePage::LoseFocus() {
    if (FinalDayHelper* last = _finalDay.get()) last->Hide2DOverlaySprites();
}

bool DailyChallengePage::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    // False tells the sender that the message was not for this page; the argument is not read.
    if (method != "RefreshDailyChallenge") return false;
    RefreshDays();
    return true;
}

// Uses the same width and tour colours as Page::TabPayload, but takes the title through Text, with
// its fallback to the key.
FooterButton::FooterPayload DailyChallengePage::GetButtonPayload() const {
    const UI::ColorData& palette = UI::ColorData::instance();
    FooterButton::FooterPayload payload;
    payload.iconName = "icon_daily_challenge";
    payload.title = Text("DAILY_CHALLENGE_WORD_HUNT");
    payload.width = 72;
    payload.colorScheme.light = palette.myTourFooterColorLight;
    payload.colorScheme.selected = palette.myTourFooterColorSelected;
    payload.colorScheme.original = palette.myTourFooterColorMain;
    payload.breadcrumbEvents = std::vector<Breadcrumb::BreadcrumbEvent>{Breadcrumb::BreadcrumbEvent::WordHunt};
    return payload;
}
