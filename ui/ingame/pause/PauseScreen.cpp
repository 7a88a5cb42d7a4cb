/*
 * Pauses the run and shows the player's missions next to either the daily word hunt or the current
 * tournament. Init fills the fixed texts and creates the timer, the set progress and the mission
 * cells; Show then refreshes what can change and picks the section. The objects made at run time
 * and the measured values live in _shown, which the refresh methods, the medal methods and the set
 * animation share. The tournament's 3D medals stand outside the screen's own objects, so Show,
 * Hide and OnDestroy manage them explicitly.
 */
#include "ui/ingame/pause/PauseScreen.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/wordhunt/WordHuntManager.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/extensions/MiscExtensions.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "tournament/IManager.h"
#include "tournament/ITournament.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryData.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/ingame/pause/ResumeButtonHelper.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/challenges/daily/DailyChallengeRewardHelper.h"
#include "ui/rewards/challenges/missions/MissionCell.h"
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include <cmath>

namespace {

using engine::ui::Label;
using Tessal::Common::Extensions::MiscExtensions;
using VARNOK::Orvane::Game;

using Localization::Localized;

using refparts::SetText;

// Changes only the ASCII letters a to z: 'c' is 99, and 99 - 97 + 65 = 67 is 'C'. The bytes of
// multi-byte UTF-8 characters lie outside that range and pass through whole, so accented letters
// keep their case.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

ENGINE_REMAP_REFERENCES(PauseScreen, UIScreen)

MissionSetProgress* PauseScreen::missionSetProgress() const {
    return _shown.setProgress.get();
}

// Null until Init has made the timer, and also afterwards if the slot or the prefab was not set.
UI::Generic::TimerHelper* PauseScreen::timer() const {
    return _shown.timer.get();
}

// ---- set-up

void PauseScreen::Init() {
    const UI::ColorData& palette = UI::ColorData::instance();
    SetText(_dailyChallengeMainTitle, Localized("DAILY_CHALLENGE_WORD_HUNT"));
    SetText(_dailyChallengeSubTitle, Upper(Localized("DAILY_CHALLENGE_COLLECT")));
    SetText(_missionsMainTitle, Localized("MISSIONS_TITLE"));
    SetText(_homeButtonLabel, Localized("FOOTER_HOME_BUTTON_TITLE"));
    SetText(_settingsButtonLabel, Localized("SETTINGS_TITLE"));
    SetText(_resumeButtonLabel, Localized("PAUSE_UI_RESUME"));
    SetText(_zurEraMainTitle, Localized("ZURERA_TITLE"));
    for (const engine::Ref<Label>* title : {&_dailyChallengeMainTitle, &_missionsMainTitle, &_zurEraMainTitle})
        if (Label* l = title->get()) l->SetColor(palette.midnight);
    for (const engine::Ref<Label>* subtitle : {&_dailyChallengeSubTitle, &_missionSubTitle, &_zurEraSubTitle})
        if (Label* l = subtitle->get()) l->SetColor(palette.peacock);

    if (engine::GameObject* slot = _slotForDailyChallengeItemLoad.get(); slot && _timerPrefab) {
        // The copy is switched on explicitly and takes the slot's layer with all its children,
        // whatever the prefab had.
        engine::GameObject* made = engine::Instantiate(_timerPrefab.get(), slot->transform(), false);
        made->SetActive(true);
        Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(made, slot->layer());
        _shown.timer = made->GetComponent<UI::Generic::TimerHelper>();
    }
    if (UI::Generic::TimerHelper* countdown = _shown.timer.get()) {
        countdown->StartTimer(EventsSave::wordHuntExpireTime());
        countdown->SetTimerColors(engine::Color::white(), palette.lime);
        // Its right edge on the slot: a new pivot keeps the widget where it stood.
        countdown->SetAlignment(UI::Generic::Layout::HorizontalAlignment::Right);
        // Has to follow SetAlignment: only with the pivot on the right edge does local zero put
        // that edge on the slot.
        countdown->transform()->SetLocalPosition({});
    }

    // Pulls the guide in from both ends on a restricted display. The top offset is negated because
    // it points down: offsets of 40 and 20 would give -40 at the top and 20 at the bottom.
    if (engine::ui::Widget* guide = _guideWidget.get(); guide && Utilities::SafeArea::IsRestricted()) {
        guide->topAnchor.absolute = -static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
        guide->bottomAnchor.absolute = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        guide->ResetAndUpdateAnchors();
    }

    if (engine::GameObject* slot = _slotForMissionItemLoad.get(); slot && _missionSetProgressPrefab) {
        engine::GameObject* progress = engine::Instantiate(_missionSetProgressPrefab.get(), slot->transform());
        progress->SetActive(true);
        _shown.setProgress = progress->GetComponent<MissionSetProgress>();
    }
    // Shares the height inside the padding evenly among the cells of a set, measured on the
    // current set's layout and rounded to whole units. With a height of 320, a padding of 10 and
    // three missions it would be (320 - 20) / 3 = 100.
    if (UI::Generic::Layout::Layout* layout = _missionCellLayouts[GetCurrentSetIndex()].get()) {
        const engine::ui::Widget* area = layout->gameObject()->GetComponent<engine::ui::Widget>();
        const float height = area ? static_cast<float>(area->height()) : 0.0f;
        _shown.cellHeight = static_cast<int32_t>(std::lround((height - 2.0f * static_cast<float>(layout->padding)) /
                                                             static_cast<float>(NUMBER_OF_MISSIONS_IN_SET)));
    }
    // The setup copies the cell height, so the measuring above has to come first. It is then moved
    // into StartFor and not used again.
    challenges::MissionCellSets::CellSetup setup;
    setup.headerHeight = HEADER_HEIGHT;
    setup.cellHeight = _shown.cellHeight;
    setup.source = MissionCellPayload::Source::PauseMenu;
    _shown.sets.StartFor(*this, _missionCellPrefab.get(), _missionCellLayouts, std::move(setup));
}

// ---- showing

void PauseScreen::Show() {
    // Pauses the run, also when the screen is opened by something else than a running game's pause
    // button; without a Game the rest still refreshes.
    if (Game* game = Game::Instance()) game->TriggerPause(true);
    RefreshDailyChallenge();
    RefreshZurEra();
    bool todayCompleted = false;
    // Called for todayCompleted, which it fills by reference; the returned count is not needed.
    // The tournament section takes the daily challenge's place only when today's hunt is done and
    // RefreshZurEra, called above, found a tournament. Exactly one of the two is switched on.
    WordHuntManager::instance().GetWordHuntDaysInARow(todayCompleted);
    const bool zurEra = todayCompleted && _shown.eraReady;
    if (engine::GameObject* section = _zurEra.get()) section->SetActive(zurEra);
    if (engine::GameObject* section = _dailyChallenge.get()) section->SetActive(!zurEra);
    zurEra ? Add3DModels() : Destroy3DMedals();

    _shown.sets.RefreshMissionInfos();
    _shown.sets.RefreshCurrentCells();
    _shown.sets.SettleCurrentCells();
    RefreshSubtitle();

    // Drawn without the second argument's true that MissionCompleteAnimation passes when a new set
    // begins.
    if (MissionSetProgress* progress = _shown.setProgress.get())
        progress->ShowSetProgress(_shown.sets.CompletedInCurrentSet(), false);

    // Makes the button usable again on every showing; IsWaiting answers true while it is disabled.
    if (ResumeButtonHelper* resume = _resumeButtonHelper.get()) resume->EnableButton();
    _pauseScreenIsShown = true;
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::WordHunt);
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::MissionSet);
    // Saved last, so that changes which the calls above made to the save are included.
    SaveManager::Save();
}

// Leaves the run paused: this does not call TriggerPause(false), which CountdownPopupManager does
// at the end of a countdown without a custom action. The timer stopped here is started again by
// RefreshDailyChallenge in the next Show.
void PauseScreen::Hide() {
    _pauseScreenIsShown = false;
    Destroy3DMedals();
    if (UI::Generic::TimerHelper* countdown = _shown.timer.get()) countdown->StopTimer();
}

void PauseScreen::OnDestroy() {
    UIScreen::OnDestroy();
    // The medals stand under the menus' anchor, not under the screen: they go with it.
    Destroy3DMedals();
}

// Acts only on the way back to the application, since the time left and the day's progress may
// have changed while it was away.
void PauseScreen::OnApplicationPause(bool paused) {
    if (!paused) RefreshDailyChallenge();
}

void PauseScreen::RefreshDailyChallenge() {
    // Comes first, so that the reward helper refreshes after any lost progress has been removed.
    WordHuntManager::instance().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    if (auto* helper = _dailyChallengeRewardHelper.get()) helper->Refresh();
    if (UI::Generic::TimerHelper* countdown = _shown.timer.get()) countdown->StartTimer(EventsSave::wordHuntTimeLeft());
}

// Writes eraReady on every call, so a tournament that has gone also takes its section away at the
// next Show. Without one it leaves the old texts standing, as Show then hides the section.
void PauseScreen::RefreshZurEra() {
    const ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    const ITournament* tournament = manager ? manager->tournament() : nullptr;
    _shown.eraReady = tournament != nullptr;
    if (!tournament) return;
    // The difference turns negative once the official end has passed; FormatZurEraTimeLeft has a
    // text for that.
    SetText(_zurEraDaysLeftLabel, FormatZurEraTimeLeft(tournament->officialEndTimeUTC() - Tessal::CDateTime::UtcNow()));
    SetText(_zurEraWeekLabel, LocalizedFormat::Format(Localized("ZURERA_WEEK_TITLE"), tournament->sequenceId()));
    // Aligned after the two labels above got their texts, as new texts can change their widths.
    if (UI::Generic::Layout::Layout* layout = _zurEraLayot.get()) layout->Align(false);
    // A country that is not found leaves the flag and the subtitle as they were.
    if (const Country* country = CountryData::GetCountryForID(tournament->country())) {
        if (engine::ui::Sprite* flag = _countryFlag.get()) flag->SetSpriteName(country->flag);
        SetText(_zurEraSubTitle, Upper(Localized(country->displayNameID)));
    }
}

// Places the medals so that the 3D camera shows them where the flat interface has its guide
// sprite. Missing medals are made and existing ones are reused, so a repeated call only places
// them again. The prefabs and placements are read with the same index as the medal slots and need
// an entry for each slot.
void PauseScreen::Add3DModels() {
    engine::ui::Sprite* guide = _zurEraMedalGuideSprite.get();
    // The guide's position is read below, so its anchors are brought up to date first.
    if (guide) guide->ResetAndUpdateAnchors();
    const Menus::UIModelController* models = Menus::UIModelController::Instance();
    engine::GameObject* anchor = models ? models->PauseScreenAnchor.get() : nullptr;
    // Without the menus' 3D scene there is nowhere to stand them.
    if (!anchor) return;
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::Camera* flat = controller ? controller->Camera2DNormal.get() : nullptr;
    const engine::Camera* deep = controller ? controller->Camera3D.get() : nullptr;
    for (size_t i = 0; i < _shown.zurEraMedals.size(); ++i) {
        if (!_shown.zurEraMedals[i] && _medalPrefabs[i]) {
            engine::GameObject* made = engine::Instantiate(_medalPrefabs[i].get(), anchor->transform(), false);
            Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(made, anchor->layer());
            _shown.zurEraMedals[i] = made;
        }
        engine::GameObject* medal = _shown.zurEraMedals[i].get();
        if (!medal) continue;
        medal->SetActive(true);
        engine::Transform* t = medal->transform();
        if (guide && flat && deep) {
            // Goes from the guide's world position to a screen point with the flat camera and from
            // there into the 3D camera's world. The depth is replaced in between, because the flat
            // camera's own says nothing about how far away a medal should stand.
            engine::Vector3 screen = flat->WorldToScreenPoint(guide->transform()->position());
            screen.z = MEDAL_DEPTH;
            t->SetPosition(deep->ScreenToWorldPoint(screen));
        } else {
            t->SetLocalPosition({});
        }
        const MedalPlacement& placement = kMedalPlacements[i];
        // Added to the position that was just set anew, so the offsets do not pile up over several
        // showings. They are in the anchor's local space.
        t->SetLocalPosition(t->localPosition() + placement.offset);
        t->SetLocalRotation(engine::Quaternion::Euler(placement.rotation));
        t->SetLocalScale({placement.scale, placement.scale, placement.scale});
    }
}

// Null for a slot without a medal; at() checks the index against the number of slots.
engine::GameObject* PauseScreen::medal(size_t index) const {
    return _shown.zurEraMedals.at(index).get();
}

// Empties the slots as well, so that Add3DModels makes new medals later and a second call finds
// nothing to destroy. A medal that has already gone with its anchor gives null and is skipped.
void PauseScreen::Destroy3DMedals() {
    for (engine::Ref<engine::GameObject>& medal : _shown.zurEraMedals) {
        if (engine::GameObject* m = medal.get()) engine::Destroy(m);
        medal = {};
    }
}

// Counts whole days: 30 hours left give 1 and the singular text, 49 hours give 2 and the plural.
// Below one day the time itself is written out, down to exactly zero, and a negative time gives
// the text for the next tournament.
std::string PauseScreen::FormatZurEraTimeLeft(TimeSpan timeLeft) {
    const int32_t days = timeLeft.Days();
    if (days < 1) {
        if (timeLeft.TotalSeconds() < 0) return Localized("ZURERA_STATE_NEXT_SOON");
        return MiscExtensions::NicifyTimeString(timeLeft);
    }
    return std::to_string(days) + " " +
           Localized(days == 1 ? "ZURERA_STATE_DAYS_LEFT_SINGLE" : "ZURERA_STATE_DAYS_LEFT");
}

void PauseScreen::RefreshSubtitle() {
    SetText(_missionSubTitle,
            LocalizedFormat::Format(Localized("MISSION_SET"), PlayerSave::missionSetCompletedCount()));
}

// ---- buttons

bool PauseScreen::IsWaiting() const {
    // Without a resume button helper the screen is never waiting.
    const ResumeButtonHelper* resume = _resumeButtonHelper.get();
    return resume && !resume->isButtonEnabled();
}

// Only changes the screen; it neither unpauses the run nor starts a countdown itself.
void PauseScreen::ResumeClicked() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushScreen(UIScreens::INGAME_SCREEN);
}

void PauseScreen::HomeButtonClicked() {
    // The variant is shared by the popup's class, not passed with the push, so it is set before
    // the popup is asked for.
    ConfirmationPopup::variant = ConfirmationPopupVariant::CancelRun;
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushPopup(UIScreens::CONFIRMATION_POPUP);
}

// ---- set completion

void PauseScreen::OnMissionCellAnimationComplete(int32_t completedMissionsCount) {
    // An inactive screen starts no animation; the next Show refreshes the cells and the progress
    // anyway.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(MissionCompleteAnimation(completedMissionsCount));
}

// Plays the progress for one finished mission. A count above 0 means the set goes on, and one
// bounced dot is all; at 0 the set was completed, so the reward bounces, the new set's cells move
// in and the texts follow.
engine::Routine PauseScreen::MissionCompleteAnimation(int32_t completedMissionsCount) {
    MissionSetProgress* progress = _shown.setProgress.get();
    if (!progress) co_return;
    progress->BounceNextProgressDot(nullptr);
    if (completedMissionsCount > 0) co_return;
    // The waits use real time because the game's time scale is 0 during the pause, and a wait in
    // game time would not end.
    co_yield engine::WaitForSecondsRealtime{progress->GetBounceDuration()};
    if (MissionSetProgress* p = _shown.setProgress.get()) p->BounceReward();
    co_yield engine::WaitForSecondsRealtime{progress->GetBounceDuration()};
    _shown.sets.AnimateNewMissionSet(*this, _cellAnimationDelay, _cellAnimationDuration);
    // The cells are refreshed only after their animation has had its full time, and the subtitle
    // keeps the old set count until then.
    co_yield engine::WaitForSecondsRealtime{GetTotalMissionCellAnimationTime()};
    _shown.sets.RefreshMissionInfos();
    _shown.sets.RefreshCurrentCells();
    RefreshSubtitle();
    // The new set starts with no completed missions, so the progress goes back to 0.
    if (MissionSetProgress* p = _shown.setProgress.get()) p->ShowSetProgress(0, true);
}
