/*
 * Runs the daily word page, from building its template to showing, refreshing and destroying it.
 * CreateTemplate lays out the fixed widgets and keeps inactive prefabs; Init then makes the top,
 * the countdown, the regular day cells and the 3D reward model from them and stores these in
 * _made. Show, Hide and the focus calls keep the page and the model in step, since the model lives
 * outside the page's own hierarchy. Its placing and swing begin one frame after it is made. What
 * Init could not make stays null, and the later methods test for that.
 */
#include "ui/rewards/challenges/daily/DailyChallengePage.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/models/PrizePositionData.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/challenges/daily/DailyChallengeDays.h"

namespace {

// The menus' 3D layer, which their model camera draws.
constexpr int32_t kRewardModelLayer = 31;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(DailyChallengePage, Page)

engine::GameObject* DailyChallengePage::CreateTemplate() {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    auto* page = NewTemplate<DailyChallengePage>("DailyChallengePage");
    engine::GameObject* root = page->gameObject();
    // The row holds just the final day in the template. The regular cells are copied in by Init,
    // which is why the final one has to be moved behind them there.
    engine::GameObject* days = Part(*root, "Days", {0.0f, -40.0f, 0.0f});
    auto* layout = days->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    layout->padding = 2;
    page->_dayParent = layout;
    page->_finalDay = FinalDayHelper::Create(*days);
    page->_rewardGuide = WidgetPart<engine::ui::Widget>(*root, "RewardGuide", 90, 90, 2, {0.0f, 50.0f, 0.0f});
    engine::GameObject* templates = Part(*root, "Templates");
    page->_topPrefab = KeepTemplate(*templates, PageTop::CreateTemplate());
    // Kept inactive as a pattern to copy from; Init switches each copy on itself.
    RegularDayHelper* day = RegularDayHelper::CreateTemplate(*templates);
    day->gameObject()->SetActive(false);
    page->_dayPrefab = day;
    engine::GameObject* countdown = Part(*templates, "DailyTimer");
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_timerTime = WidgetPart<engine::ui::Label>(*countdown, "Time", 80, 16, 12);
    timer->_background = WidgetPart<engine::ui::Sprite>(*countdown, "Background", 100, 20, 11);
    timer->_animatedClock = WidgetPart<engine::ui::Sprite>(*countdown, "Clock", 16, 16, 12, {-40.0f, 0.0f, 0.0f});
    timer->_timerSpinner = timer->_animatedClock->gameObject()->AddComponent<UI::Generic::TimeSpinner>();
    countdown->SetActive(false);
    page->_timerPrefab = countdown;
    page->_iconPrefab = KeepModel(*templates, "HeaderIcon");
    page->_superMysteryBoxPrefab = KeepModel(*templates, "SuperMysteryBoxModel");
    return root;
}

FinalDayHelper* DailyChallengePage::finalDay() const {
    return _finalDay.get();
}

UI::Generic::TimerHelper* DailyChallengePage::timer() const {
    return _made.timer.get();
}

// Works from the top downwards: header, countdown, day cells, and the model last. Each part is
// skipped on its own if its prefab or parent is absent, so a page without a top still gets its
// days.
void DailyChallengePage::Init(engine::ui::Widget& pageGuideWidget) {
    MakeTop(_topPrefab, _made.top);
    if (PageTop* top = _made.top.get()) {
        const UI::ColorData& palette = UI::ColorData::instance();
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Localized("DAILY_CHALLENGE_WORD_HUNT");
        payload.subTitle = Upper(Localized("DAILY_CHALLENGE_COLLECT"));
        payload.mainColor = palette.midnight;
        payload.subTitleColor = palette.lime;
        payload.splatColor = palette.wordHuntBubbleColor;
        payload.splatShadowColor = palette.wordHuntBubbleShadowColor;
        payload.topSplatType = PageTop::TopSplatType::Bubble;
        top->Setup(payload);
        // The timer goes into a slot of the top, so without a top there is no countdown, and
        // timer() then returns null.
        engine::GameObject* timer = top->MakeSlotCopy(_timerPrefab.get());
        if (timer) _made.timer = timer->GetComponent<UI::Generic::TimerHelper>();
        if (UI::Generic::TimerHelper* countdown = _made.timer.get()) {
            countdown->StartTimer(EventsSave::wordHuntExpireTime());
            countdown->SetTimerColors(engine::Color::white(), palette.lime);
        }
        PageTop::TopIconPayload icon;
        icon.iconPrefab = _iconPrefab.get();
        top->MakeIcon(icon);
    }
    TopAlign(pageGuideWidget);
    UI::Generic::Layout::Layout* parent = _dayParent.get();
    if (parent && _dayPrefab) {
        // Copies are made in day order, which gives both their order in the row and their place in
        // _made.days. The index must be set before Init, as the cell looks up its reward and
        // picture by it.
        for (int32_t i = 0; i < REGULAR_DAYS; ++i) {
            engine::GameObject* copy = engine::Instantiate(_dayPrefab->gameObject(), parent->transform());
            copy->SetActive(true);
            auto* day = copy->GetComponent<RegularDayHelper>();
            day->_dayIndex = i;
            day->Init();
            _made.days.push_back(day);
        }
    }
    if (FinalDayHelper* last = _finalDay.get()) {
        // After the regular days in the row.
        last->transform()->SetAsLastSibling();
        last->Init();
    }
    // Only now does the row hold all its cells, with the final day at the end; aligning earlier
    // would leave some of them out of place.
    if (parent) parent->Align(true);
    MakeRewardModel();
}

// Makes the model at most once: a second call finds the first one and returns. Init is the only
// caller, so if the menus' anchor is absent at that moment the page goes on without a model.
void DailyChallengePage::MakeRewardModel() {
    if (_made.superMysteryBoxObject || !_superMysteryBoxPrefab) return;
    const Menus::UIModelController* models = Menus::UIModelController::Instance();
    engine::GameObject* anchor = models ? models->DailyChallengeRewardAnchor.get() : nullptr;
    // Without the menus' 3D scene there is nowhere to show it.
    if (!anchor) return;
    engine::GameObject* made = engine::Instantiate(_superMysteryBoxPrefab.get(), anchor->transform(), false);
    // Because the anchor is elsewhere in the scene, the model does not inherit the page's
    // visibility and has to be given it here.
    made->SetActive(gameObject()->activeInHierarchy());
    Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(made, kRewardModelLayer);
    _made.superMysteryBoxObject = made;
    // The model is placed against _rewardGuide, so the page's widgets are brought up to date
    // before that happens.
    for (engine::ui::Widget* widget : gameObject()->GetComponentsInChildren<engine::ui::Widget>(true))
        widget->ResetAndUpdateAnchors();
    // The cameras place it a frame later, once the page's layout stands.
    Tessal::Common::Timer::Timer::ExecuteNextFrame(refparts::WhileAlive<&DailyChallengePage::PlaceRewardModel>(*this));
}

// Runs a frame after the model was made, which may have been destroyed since; hence the test.
void DailyChallengePage::PlaceRewardModel() {
    engine::GameObject* model = _made.superMysteryBoxObject.get();
    if (!model) return;
    using Menus::PrizePositionData;
    const std::optional<PrizePositionData::TransformValues> placement =
        PrizePositionData::GetPrizePositioningData(PrizePositionData::PrizeKind::SuperMysteryBox, false);
    // Without placement data the model stays where it was instantiated, but still swings.
    if (placement) PrizePositionData::PositionModel(*placement, *model->transform(), _rewardGuide.get(), false);
    // Read after positioning, so any turn given there is kept: the swing runs between two offsets
    // added to this rest rotation. Starting it earlier would swing about the wrong angles.
    const engine::Vector3 rest = model->transform()->eulerAngles();
    _made.swing.Start(rest + PrizePositionData::rewardRotationOffsetFrom,
                      rest + PrizePositionData::rewardRotationOffsetTo, PrizePositionData::rewardRotationDuration);
}

// Deactivating the page does not reach the model, so whatever hides or shows the page must call
// this too.
void DailyChallengePage::ShowRewardModel(bool show) {
    if (engine::GameObject* model = _made.superMysteryBoxObject.get()) model->SetActive(show);
}

// Does nothing until PlaceRewardModel has started the swing. The unscaled time keeps the movement
// going at its normal pace when game time is slowed or stopped.
void DailyChallengePage::Update() {
    engine::GameObject* model = _made.superMysteryBoxObject.get();
    if (!model || !_made.swing.started()) return;
    model->transform()->SetEulerAngles(_made.swing.Step(engine::Time::unscaledDeltaTime()));
}

void DailyChallengePage::OnDestroy() {
    // The model stands under the menus' anchor, not under the page: it goes with the page.
    rewards::DestroyAndForget(_made.superMysteryBoxObject);
}

// Restarts the countdown and brings the model back; the day cells are left to RefreshDays.
void DailyChallengePage::RefreshDailyChallenge() {
    if (UI::Generic::TimerHelper* countdown = _made.timer.get()) countdown->StartTimer(EventsSave::wordHuntTimeLeft());
    ShowRewardModel(true);
}

void DailyChallengePage::RefreshDays() {
    for (const engine::Ref<RegularDayHelper>& day : _made.days)
        if (RegularDayHelper* d = day.get()) d->RefreshDay();
    if (FinalDayHelper* last = _finalDay.get()) last->RefreshDay();
}

// The page is activated first because the final day sizes its check mark only while active in the
// hierarchy. Refreshing before that would skip the sizing.
void DailyChallengePage::Show() {
    gameObject()->SetActive(true);
    RefreshDays();
    RefreshDailyChallenge();
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::WordHunt);
}

void DailyChallengePage::Hide() {
    gameObject()->SetActive(false);
    ShowRewardModel(false);
}

// Undoes LoseFocus: the model returns, and the final day's refresh restores the check mark if it
// is due. The regular cells were not touched on losing focus and are not redrawn here.
void DailyChallengePage::GainFocus() {
    RefreshDailyChallenge();
    if (FinalDayHelper* last = _finalDay.get()) last->RefreshDay();
}

// The page itself stays active, so only the model and the final day's check mark are hidden.
void DailyChallengePage::LoseFocus() {
    ShowRewardModel(false);
    if (FinalDayHelper* last = _finalDay.get()) last->Hide2DOverlaySprites();
}

// Despite the shared name, the message runs RefreshDays and not RefreshDailyChallenge. The
// countdown is not restarted and the model's visibility stays as it is, so a message to a hidden
// page does not bring up the box.
bool DailyChallengePage::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    if (method != "RefreshDailyChallenge") return false;
    RefreshDays();
    return true;
}

FooterButton::FooterPayload DailyChallengePage::GetButtonPayload() const {
    return TabPayload("icon_daily_challenge", "DAILY_CHALLENGE_WORD_HUNT", Breadcrumb::BreadcrumbEvent::WordHunt);
}
