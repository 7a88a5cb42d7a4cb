/*
 * Runs the guide popups, whose differences lie mostly in one constant row each: the character and
 * its offset, the analytics name, the localization keys and the place of the text block. Init
 * copies the text block under the centre anchor, and Show then places the character and has
 * SetTexts fill in the labels. A click on either button logs the result, runs the popup's own hook
 * and closes the popup. The hoverboard guide departs from this by choosing its texts from the
 * player's record and granting free boards when it hides.
 */
#include "ui/menus/popups/TutorialPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/missions/Achievements.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/hooks/ChallengesPage.h"
#include "ui/menus/popups/TutorialMultilineLabelsHelper.h"

namespace {

using Id = Characters::CharacterId;
constexpr int32_t kMissionsPage = 1;

void OpenChallenges() {
    // The page is chosen before the screen is pushed, so the screen can open on it.
    ChallengesPage::SelectPage(kMissionsPage);
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushScreen(UIScreens::CHALLENGES_SCREEN);
}

void ShowLeaderboard() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    // Set before the push, while the popup that asked for the leaderboard is still open; its click
    // handler closes it only afterwards.
    controller->ignoreLastPopupClosed = true;
    controller->PushScreen(UIScreens::LEADERBOARD_SCREEN);
}

} // namespace

ENGINE_REMAP_BASE_REFERENCES(TutorialPopup, CharacterPopup)

void TutorialPopup::SetLocalized(const engine::Ref<engine::ui::Label>& label, std::string_view key) const {
    // An empty key means the row has no text for this label, which then keeps what the template
    // gave it.
    if (key.empty()) return;
    if (engine::ui::Label* l = label.get()) l->SetText(Localization::Localized(key));
}

// Must run before the first Show for the lines to appear, as SetTexts skips the block when there
// is none. Create returns null for a template without the helper, and the popup then works without
// its lines.
void TutorialPopup::Init() {
    if (engine::GameObject* anchor = _centerAnchor.get())
        _lines._tutorialLinesHelper =
            TutorialMultilineLabelsHelper::Create(*anchor, _tutorialMultiLinesPrefab.get(), row().linesPosition);
}

void TutorialPopup::Show() {
    SetCharacter(row().character, row().offset);
    SetTexts();
}

void TutorialPopup::SetTexts() {
    const Row& r = row();
    SetLocalized(_topTitle, r.title);
    SetLocalized(_calloutLabel, r.callout);
    SetLocalized(_calloutSubtitle, r.subtitle);
    SetLocalized(_buttonText, r.button);
    SetLocalized(_disclaimerLabel, r.disclaimer);
    // The callout and subtitle are stacked by their printed heights, so the column is aligned
    // after both texts are set.
    if (UI::Generic::Layout::Layout* layout = _labelLayout.get()) layout->Align(true);
    if (TutorialMultilineLabelsHelper* block = _lines._tutorialLinesHelper.get())
        block->SetText(r.lines[0], r.lines[1], r.lines[2], r.lines[3], r.lines[4], r.lines[5]);
}

// The hook runs before the popup closes, so a screen opened by OnOk is pushed while this popup is
// still active.
void TutorialPopup::OkClicked() {
    LogPopupResult(GetFlurryName(), "Ok");
    OnOk();
    CloseThisPopup();
}

void TutorialPopup::CloseClicked() {
    LogPopupResult(GetFlurryName(), "Cancel");
    OnCancel();
    CloseThisPopup();
}

// The row is built on the first call and lives until the program ends, so callers may keep the
// reference. Its empty entries are the callout, the callout's subtitle and the disclaimer; with no
// place given, the lines go to the helper's default.
const TutorialPopup::Row& TutorialCollectFromFriendsPopup::row() const {
    static const Row r{
        Id::slick,
        {39.0f, -5.0f},
        "GuidelineCollectPopup",
        "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_TITLE",
        {},
        {},
        "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_BUTTON",
        {},
        {"POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE1BIG", "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE1SMALL",
         "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE2BIG", "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE2SMALL",
         "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE3BIG", "POPUP_TUTORIAL_COLLECT_FROM_FRIENDS_LINE3SMALL"},
        std::nullopt};
    return r;
}

const TutorialPopup::Row& TutorialEndGameMissionsPopup::row() const {
    static const Row r{Id::lucy,
                       {38.0f, 7.0f},
                       "GuidelineEndGameMissionPopup",
                       {},
                       "POPUP_TUTORIAL_END_GAME_MISSION_CALLOUT",
                       "POPUP_TUTORIAL_END_GAME_MISSION_SUBTITLE",
                       "POPUP_TUTORIAL_END_GAME_MISSION_BUTTON",
                       {},
                       {"POPUP_TUTORIAL_END_GAME_MISSION_LINE1_BIG", "POPUP_TUTORIAL_END_GAME_MISSION_LINE1_SMALL",
                        "POPUP_TUTORIAL_END_GAME_MISSION_LINE2_BIG", "POPUP_TUTORIAL_END_GAME_MISSION_LINE2_SMALL",
                        "POPUP_TUTORIAL_END_GAME_MISSION_LINE3_BIG", "POPUP_TUTORIAL_END_GAME_MISSION_LINE3_SMALL"},
                       std::nullopt};
    return r;
}

void TutorialEndGameMissionsPopup::OnOk() {
    OpenChallenges();
}

// The only row here with a disclaimer and with its own place for the lines: -54 instead of the
// default -60, so they sit 6 higher.
const TutorialPopup::Row& TutorialFacebookPopup::row() const {
    static const Row r{Id::rivet,
                       {38.0f, 3.0f},
                       "GuidelineFacebook",
                       {},
                       "POPUP_TUTORIAL_FACEBOOK_CALLOUT",
                       {},
                       "SOCIAL_BUTTON_JOIN_FRIENDS",
                       "POPUP_TUTORIAL_FACEBOOK_DISCLAIMER",
                       {"POPUP_TUTORIAL_FACEBOOK_LINE1_BIG", "POPUP_TUTORIAL_FACEBOOK_LINE1_SMALL",
                        "POPUP_TUTORIAL_FACEBOOK_LINE2_BIG", "POPUP_TUTORIAL_FACEBOOK_LINE2_SMALL",
                        "POPUP_TUTORIAL_FACEBOOK_LINE3_BIG", "POPUP_TUTORIAL_FACEBOOK_LINE3_SMALL"},
                       engine::Vector3{0.0f, -54.0f, 0.0f}};
    return r;
}

void TutorialFacebookPopup::OnOk() {
    // The leaderboard opens at once and does not wait for the login, so the player gets there
    // whatever the outcome.
    ShowLeaderboard();
    // The answer may come after this popup has closed. The callback therefore captures nothing and
    // looks the controller up again when it runs.
    SocialNetwork::FacebookLogin([](bool loggedIn) {
        if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(loggedIn);
    });
}

// Closing leads to the leaderboard just as accepting does, only without the login.
void TutorialFacebookPopup::OnCancel() {
    ShowLeaderboard();
}

const TutorialPopup::Row& TutorialMissionPopup::row() const {
    static const Row r{Id::king,
                       {42.0f, -3.0f},
                       "GuidelineMissionPopup",
                       {},
                       "POPUP_TUTORIAL_MISSIONS_TITLE_1",
                       {},
                       "POPUP_TUTORIAL_MISSIONS_BUTTON",
                       {},
                       {"POPUP_TUTORIAL_MISSIONS_LINE1BIG", "POPUP_TUTORIAL_MISSIONS_LINE1SMALL",
                        "POPUP_TUTORIAL_MISSIONS_LINE2BIG", "POPUP_TUTORIAL_MISSIONS_LINE2SMALL",
                        "POPUP_TUTORIAL_MISSIONS_LINE3BIG", "POPUP_TUTORIAL_MISSIONS_LINE3SMALL"},
                       std::nullopt};
    return r;
}

void TutorialMissionPopup::OnOk() {
    OpenChallenges();
}

// Only the character, its offset and the button text are fixed. The other texts depend on the
// player and are chosen in SetTexts, and the analytics name is left empty here.
const TutorialPopup::Row& TutorialHoverboardPopup::row() const {
    static const Row r{Id::slick, {42.0f, -6.0f}, {}, {}, {}, {}, "POPUP_TUTORIAL_HOVERBOARD_BUTTON", {},
                       {},        std::nullopt};
    return r;
}

void TutorialHoverboardPopup::Show() {
    // Cleared for each showing, so that the Hide that ends it grants the boards once more.
    _granted = false;
    TutorialPopup::Show();
}

void TutorialHoverboardPopup::SetTexts() {
    // A count of zero selects the "never used" texts, and anything above it the "never bought"
    // ones. The choice is made anew at each showing, so it follows the player's current record.
    const bool neverUsed = Achievements::Instance().GetNumberOfHoverboardsUsed() == 0;
    _hoverboardScreenType = neverUsed ? "GuidelineHoverboardNeverUsed" : "GuidelineHoverboardNeverBought";
    SetLocalized(_buttonText, row().button);
    SetLocalized(_calloutLabel, neverUsed ? "POPUP_TUTORIAL_HOVERBOARD_NEVER_USED_CALLOUT"
                                          : "POPUP_TUTORIAL_HOVERBOARD_NEVER_BOUGHT_CALLOUT");
    SetLocalized(_calloutSubtitle, neverUsed ? "POPUP_TUTORIAL_HOVERBOARD_NEVER_USED_SUBTITLE"
                                             : "POPUP_TUTORIAL_HOVERBOARD_NEVER_BOUGHT_SUBTITLE");
    if (UI::Generic::Layout::Layout* layout = _labelLayout.get()) layout->Align(true);
    // Only the second pair of lines differs between the two cases; the first and third are shared.
    if (TutorialMultilineLabelsHelper* block = _lines._tutorialLinesHelper.get())
        block->SetText("POPUP_TUTORIAL_HOVERBOARD_LINE1_BIG", "POPUP_TUTORIAL_HOVERBOARD_LINE1_SMALL",
                       neverUsed ? "POPUP_TUTORIAL_HOVERBOARD_NEVER_USED_LINE2_BIG"
                                 : "POPUP_TUTORIAL_HOVERBOARD_NEVER_BOUGHT_LINE2_BIG",
                       neverUsed ? "POPUP_TUTORIAL_HOVERBOARD_NEVER_USED_LINE2_SMALL"
                                 : "POPUP_TUTORIAL_HOVERBOARD_NEVER_BOUGHT_LINE2_SMALL",
                       "POPUP_TUTORIAL_HOVERBOARD_LINE3_BIG", "POPUP_TUTORIAL_HOVERBOARD_LINE3_SMALL");
}

void TutorialHoverboardPopup::Hide() {
    HideCharacter();
    // Hide runs however the popup closes; the boards come once per showing.
    if (_granted) return;
    // Set before the grant and the queueing, so another Hide during the same showing stops at the
    // check above.
    _granted = true;
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, NUMBER_OF_FREE_HOVERBOARDS);
    // The boards are already in the inventory at this point, so a missing controller costs only
    // the announcement and not the gift.
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::VideoPayout;
    slideIn.consumableReward = &SellableConsumable::hoverboard();
    // The same constant as in the grant, so the slide-in shows the amount that was really added.
    slideIn.value = NUMBER_OF_FREE_HOVERBOARDS;
    controller->QueueSlideIn(slideIn);
    // Queued and not opened directly, because this popup is still in the middle of hiding.
    controller->QueuePopup(UIScreens::CONSUMABLES_POPUP);
}
