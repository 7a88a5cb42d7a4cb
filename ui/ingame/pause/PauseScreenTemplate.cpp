// The pause screen's template, built in code: the daily word section with its
// streak box and the slot for its countdown, the tournament section, the missions
// section with the set progress in its slot and two columns for the mission cells
// (one set slides out of one while the next slides into the other), and the home,
// settings and resume buttons, all inside a guide that follows the safe area. The
// cell, set-progress, countdown and medal templates sit inactive under the root.
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/ingame/pause/PauseScreen.h"
#include "ui/ingame/pause/ResumeButtonHelper.h"
#include "ui/rewards/challenges/daily/DailyChallengeRewardHelper.h"
#include "ui/rewards/challenges/missions/MissionCell.h"
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include <iterator>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using Action = void (*)(engine::Component&);

// The cast is unchecked, so c must be the PauseScreen itself. That holds because OnTap takes a
// PauseScreen& and registers that same object together with the action.
PauseScreen& Screen(engine::Component& c) {
    return static_cast<PauseScreen&>(c);
}

Sprite* Button(engine::GameObject& parent, std::string name, engine::Vector3 position) {
    return uitemplate::TouchPart(parent, std::move(name), 90, 56, 6, position);
}

// Action is a plain function pointer, so a lambda passed here can capture nothing; it reaches the
// screen through the component it is given.
void OnTap(Sprite& button, PauseScreen& screen, Action action, std::string name) {
    button.gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(screen, action, std::move(name));
}

// A clock and the time left in a row whose width the background takes.
engine::GameObject* CountdownTemplate(engine::GameObject& parent) {
    engine::GameObject* countdown = Part(parent, "DailyTimer");
    countdown->AddComponent<engine::ui::Widget>()->SetDimensions(100, 20);
    auto* timer = countdown->AddComponent<UI::Generic::TimerHelper>();
    timer->_background = WidgetPart<Sprite>(*countdown, "Background", 100, 20, 11);
    engine::GameObject* row = Part(*countdown, "Row");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(100, 20);
    auto* layout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    layout->padding = 4;
    // The row passes the width of its content on to the background. At the built sizes that
    // content is 16 for the clock, 4 of padding and 70 for the time, 90 in all before the margin.
    layout->autosizeWidget = true;
    layout->autosizeWidgetMargin = 12.0f;
    layout->targetWidget = timer->_background.get();
    timer->_timerLayout = layout;
    timer->_animatedClock = WidgetPart<Sprite>(*row, "Clock", 16, 16, 12);
    timer->_timerSpinner = timer->_animatedClock->gameObject()->AddComponent<UI::Generic::TimeSpinner>();
    timer->_timerTime = WidgetPart<Label>(*row, "Time", 70, 16, 12);
    return countdown;
}

// The screen component is added first because the rest of the function stores what it makes in its
// template values. Each reference stored here is also listed in PauseScreen's ENGINE_REFERENCES; a
// new one belongs in both places.
void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<PauseScreen>();
    root.AddComponent<engine::ui::Panel>();

    engine::GameObject* templates = Part(root, "Templates");
    engine::GameObject* cell = UI::Pages::MissionsPageInternal::MissionCell::CreateTemplate();
    cell->transform()->SetParent(templates->transform(), false);
    // The template itself is switched off, not the Templates object above it, so anything new put
    // under that parent needs its own SetActive(false).
    cell->SetActive(false);
    screen->_missionCellPrefab = cell;
    engine::GameObject* progress = MissionSetProgress::CreateTemplate();
    progress->transform()->SetParent(templates->transform(), false);
    progress->SetActive(false);
    screen->_missionSetProgressPrefab = progress;
    // The order must match kMedalPlacements: index 0 is the diamond at scale 13.8 * 0.75 = 10.35,
    // index 3 the bronze at 7.6 * 0.75 = 5.7. The loop runs over this list and indexes
    // _medalPrefabs unchecked, so there must be no more than NUMBER_OF_MEDALS names.
    const char* medals[] = {"DiamondMedal", "GoldMedal", "SilverMedal", "BronzeMedal"};
    for (size_t i = 0; i < std::size(medals); ++i) {
        engine::GameObject* medal = Part(*templates, medals[i]);
        medal->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
        medal->SetActive(false);
        screen->_medalPrefabs[i] = medal;
    }
    engine::GameObject* countdown = CountdownTemplate(*templates);
    countdown->SetActive(false);
    screen->_timerPrefab = countdown;

    // The whole screen; its edges keep clear of a notch and a home indicator.
    auto* guide = WidgetPart<engine::ui::Widget>(root, "Guide", 320, 480, 0);
    // 1.0 is the root's top edge and 0.0 its bottom, both without an offset. Only these two edges
    // are tied to the root, so 480 is just a starting height while the width stays at 320.
    guide->topAnchor.Set(root.transform(), 1.0f, 0.0f);
    guide->bottomAnchor.Set(root.transform(), 0.0f, 0.0f);
    screen->_guideWidget = guide;
    engine::GameObject& body = *guide->gameObject();

    engine::GameObject* daily = Part(body, "DailyChallenge", {0.0f, 160.0f, 0.0f});
    screen->_dailyChallenge = daily;
    screen->_dailyChallengeMainTitle = WidgetPart<Label>(*daily, "Title", 240, 28, 4, {0.0f, 40.0f, 0.0f});
    screen->_dailyChallengeSubTitle = WidgetPart<Label>(*daily, "Subtitle", 240, 20, 4, {0.0f, 16.0f, 0.0f});
    // The countdown's right edge.
    screen->_slotForDailyChallengeItemLoad = Part(*daily, "TimerSlot", {150.0f, 40.0f, 0.0f});
    screen->_dailyChallengeRewardHelper = UI::Screens::PauseScreenInternal::DailyChallengeRewardHelper::Create(*daily);

    // Stands at the same spot as DailyChallenge, y 160, so the two must not be shown together.
    // This one starts hidden, which leaves the daily section active in a fresh screen.
    engine::GameObject* zurEra = Part(body, "ZurEra", {0.0f, 160.0f, 0.0f});
    screen->_zurEra = zurEra;
    screen->_zurEraMainTitle = WidgetPart<Label>(*zurEra, "Title", 240, 28, 4, {0.0f, 40.0f, 0.0f});
    engine::GameObject* country = Part(*zurEra, "Country", {-40.0f, 16.0f, 0.0f});
    screen->_zurEraLayot = country->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    screen->_zurEraLayot->padding = 4;
    screen->_countryFlag = WidgetPart<Sprite>(*country, "Flag", 24, 16, 4);
    screen->_zurEraSubTitle = WidgetPart<Label>(*country, "Subtitle", 140, 20, 4);
    screen->_zurEraWeekLabel = WidgetPart<Label>(*zurEra, "Week", 240, 20, 4, {0.0f, -8.0f, 0.0f});
    screen->_zurEraDaysLeftLabel = WidgetPart<Label>(*zurEra, "DaysLeft", 100, 20, 4, {100.0f, 40.0f, 0.0f});
    screen->_zurEraMedalGuideSprite = WidgetPart<Sprite>(*zurEra, "MedalGuide", 60, 60, 3, {80.0f, 0.0f, 0.0f});
    zurEra->SetActive(false);

    engine::GameObject* missions = Part(body, "Missions", {0.0f, -20.0f, 0.0f});
    // Title and subtitle are shifted left to make room for the set progress: 200 wide around -40,
    // they reach from -140 to 60, and the slot stands at 100.
    screen->_missionsMainTitle = WidgetPart<Label>(*missions, "Title", 200, 28, 4, {-40.0f, 110.0f, 0.0f});
    screen->_missionSubTitle = WidgetPart<Label>(*missions, "Subtitle", 200, 20, 4, {-40.0f, 88.0f, 0.0f});
    screen->_slotForMissionItemLoad = Part(*missions, "SetProgressSlot", {100.0f, 100.0f, 0.0f});
    // Neither column is given a position, so the two lie on the same spot. The bound must stay
    // equal to the size of _missionCellLayouts, which is indexed unchecked.
    for (int i = 0; i < 2; ++i) {
        engine::ui::Widget* area = WidgetPart<engine::ui::Widget>(*missions, "Cells" + std::to_string(i), 300, 300, 1);
        auto* layout = area->gameObject()->AddComponent<UI::Generic::Layout::VerticalLayout>();
        layout->padding = 6;
        screen->_missionCellLayouts[static_cast<size_t>(i)] = layout;
    }

    // The three buttons share a row with gaps of 5: home spans -155 to -65, settings -60 to 30,
    // and resume, widened to 120, 35 to 155. Widening one means moving its neighbours, and the
    // guide ends at 160.
    Sprite* home = Button(body, "HomeButton", {-110.0f, -205.0f, 0.0f});
    OnTap(
        *home, *screen, [](engine::Component& c) { Screen(c).HomeButtonClicked(); }, "PauseScreen.HomeButtonClicked");
    screen->_homeButtonLabel = WidgetPart<Label>(*home->gameObject(), "Label", 80, 20, 7);
    Sprite* settings = Button(body, "SettingsButton", {-15.0f, -205.0f, 0.0f});
    auto* toSettings = settings->gameObject()->AddComponent<UIButtonChangeScreen>();
    toSettings->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushPopup;
    toSettings->SetPopupName(std::string(UIScreens::SETTINGS_POPUP));
    screen->_settingsButtonLabel = WidgetPart<Label>(*settings->gameObject(), "Label", 80, 20, 7);
    Sprite* resume = Button(body, "ResumeButton", {95.0f, -205.0f, 0.0f});
    resume->SetDimensions(120, 56);
    // The collider was made for a 90 by 56 button, so it has to be fitted again after the resize,
    // or the added width would not take taps.
    resume->gameObject()->GetComponent<engine::ui::BoxCollider>()->FitToWidget(resume);
    // ResumeButtonHelper looks for this component on its own object, so both must stay on the
    // resume button. _fillSprite is what the helper tints; while it is empty the wait and resume
    // colours are skipped.
    auto* overlay = resume->gameObject()->AddComponent<UIButtonOverlayOff>();
    overlay->_fillSprite = resume;
    OnTap(
        *resume, *screen, [](engine::Component& c) { Screen(c).ResumeClicked(); }, "PauseScreen.ResumeClicked");
    screen->_resumeButtonLabel = WidgetPart<Label>(*resume->gameObject(), "Label", 110, 24, 7);
    auto* helper = resume->gameObject()->AddComponent<ResumeButtonHelper>();
    helper->label = screen->_resumeButtonLabel;
    screen->_resumeButtonHelper = helper;
}

} // namespace

std::string PauseScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::PAUSE_SCREEN);
}

// Call it once per root: Build adds a PauseScreen, a Panel and the whole tree without looking for
// earlier ones.
void PauseScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
