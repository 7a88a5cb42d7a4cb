/*
 * Offers one fixed board in exchange for a watched video. Init fills the texts and builds the
 * countdown, Show puts the board on the player's model and looks for a video, and OnClick starts
 * it. OnVideoWatched then closes the popup, hands out the board and queues the celebration. The
 * button flag in _shown links these steps: UpdateButton leaves an active button alone, and only an
 * active button reacts to a tap.
 */
#include "ui/events/BirthdayBoardPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/records/BoardAbility.h"
#include "localization/Localized.h"
#include "presentation/character/CharacterModel.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/models/UIModelController.h"

#include <memory>

namespace {

using BoardId = Info::Boards::BoardId;
// The countdown, preview, unlock, selection and reward all use this id, so they cannot name
// different boards.
constexpr BoardId kBoard = BoardId::birthdayBoard01;

using Localization::Localized;

// Takes channels from 0 to 255 and returns an opaque colour: 105 becomes about 0.41.
engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

} // namespace

ENGINE_REMAP_REFERENCES(BirthdayBoardPopup, UIPopup)

void BirthdayBoardPopup::Init() {
    // Starts inactive, because UpdateButton skips the video check while the flag is set.
    _shown._buttonActive = false;
    if (engine::ui::Sprite* background = _backgroundSprite.get()) {
        background->SetGradientTop(Rgb(105, 204, 32));
        background->SetGradientBottom(Rgb(175, 228, 77));
    }
    if (engine::ui::Label* title = _popupTitle.get()) {
        title->SetColor(Rgb(3, 59, 113));
        title->SetText(Localized("HOVERBOARDS_BIRTHDAY_BOARD01"));
    }
    if (engine::ui::Label* subtitle = _popupSubTitle.get()) {
        subtitle->SetColor(Rgb(27, 119, 168));
        subtitle->SetText(Localized("UPDATE_SPECIAL_TAG_ANNIVERSARY"));
    }
    if (engine::GameObject* prefab = _timerPrefab.get()) {
        engine::GameObject* made = engine::Instantiate(prefab, _timerContainer.get(), false);
        made->SetActive(true);
        _shown._timer = engine::Ref<UI::Generic::TimerHelper>(made->GetComponent<UI::Generic::TimerHelper>());
    }
    // Skipped when there is no timer prefab or the made object lacks the helper; the popup then
    // works without a countdown.
    if (UI::Generic::TimerHelper* timer = _shown._timer.get()) {
        timer->SetTimerColors(Rgb(250, 252, 142), Rgb(241, 65, 50));
        timer->SetAlignment(UI::Generic::Layout::HorizontalAlignment::Left);
        // The board's built-in end: the online dates do not move this offer.
        const auto& catalogue = Info::Boards::boardData();
        // A board missing from the catalogue gets a default date, so at() is not reached with an
        // unknown key.
        const DateTime end = catalogue.contains(kBoard) ? catalogue.at(kBoard).defaultExpirationTime : DateTime();
        timer->StartTimer(end - Tessal::CDateTime::Now());
    }
    // Aligned after the timer has been added, so that the layout can take it into account.
    if (UI::Generic::Layout::Layout* layout = _timerLayout.get()) layout->Align(false);
    // The anchor is handed over only when the controller has none; one already registered is kept.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance();
        models && !models->birthdayBoardPopupAnchor)
        models->birthdayBoardPopupAnchor = _boardAnchor;
}

void BirthdayBoardPopup::Show() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) {
        // The model screen is activated before its character model is asked for. The preview needs
        // both the model and the factory and is left out if either is missing.
        models->ActivateHoverboardModel(ModelScreen::BirthdayBoardPopup);
        CharacterModel* model = models->GetActiveCharacterModel(ModelScreen::BirthdayBoardPopup);
        Menus::HoverboardModelPreviewFactory* factory = Menus::HoverboardModelPreviewFactory::Instance();
        if (model && factory)
            factory->ChangeHoverboard(kBoard, model->GetHoverboardGameObject(), model->CharacterAnimation(), true,
                                      false, BoardAbility::Vanity);
    }
    // Runs even without the 3D scene, so the button state does not depend on the preview.
    UpdateButton();
}

void BirthdayBoardPopup::Hide() {
    // Takes back what Show activated. The button flag is kept, so a button that was active stays
    // so at the next showing, and OnClick makes the fresh check.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) {
        models->ClearScreenAnchor(ModelScreen::BirthdayBoardPopup);
        models->DeactivateModelScreen(ModelScreen::BirthdayBoardPopup, true);
    }
}

void BirthdayBoardPopup::UpdateButton() {
    // Once a video has been found the button stays active until OnClick finds it gone.
    if (_shown._buttonActive) return;
    SetButtonState(EventVideos::IsCached(EventVideos::BIRTHDAY_BOARD_VIDEO));
}

void BirthdayBoardPopup::SetButtonState(bool active) {
    _shown._buttonActive = active;
    // The not-available look also takes the touch area away.
    if (UIButtonOverlayOff* look = _buttonOverlay.get()) {
        if (active)
            look->GoToNormalState();
        else
            look->GoToNotAvailableState();
    }
    if (engine::GameObject* tv = _tvIcon.get()) tv->SetActive(active);
    if (engine::GameObject* none = _noConnectionIcon.get()) none->SetActive(!active);
    if (engine::ui::Label* label = _buttonLabel.get())
        label->SetText(Localized(active ? "GET_NOW" : "FREE_STUFF_NO_CONNECTION"));
    // Aligned last, since the label's text and the visible icon have just changed and with them
    // the width of the row.
    if (UI::Generic::Layout::HorizontalLayout* row = _horizontalLayout.get()) row->Align(false);
}

void BirthdayBoardPopup::OnClick() {
    if (!_shown._buttonActive) return;
    // The video found at an earlier showing may have been played or expired since.
    if (!EventVideos::IsCached(EventVideos::BIRTHDAY_BOARD_VIDEO)) {
        // Besides changing the look, this clears the flag, so later UpdateButton calls search for
        // a video again.
        SetButtonState(false);
        return;
    }
    EventVideos::Show(EventVideos::BIRTHDAY_BOARD_VIDEO,
                      refparts::WhileAlive<&BirthdayBoardPopup::OnVideoWatched>(*this));
}

// Runs after the video has been watched. Once the popup is told to close, the rest uses only the
// local controller, the fixed board id and static calls, so it does not depend on the popup's
// members. A missing controller skips the closing and the celebration, but the board is still
// unlocked.
void BirthdayBoardPopup::OnVideoWatched() {
    UIScreenController* controller = UIScreenController::Instance();
    if (controller) controller->CloseActivePopups(UIScreens::BIRTHDAY_BOARD_POPUP);
    Data::Managers::BoardManager::UnlockBoard(kBoard);
    // Without the menu's 3D scene (the headless game) the board is still the one to ride.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->SelectCurrentlyShownBoard(kBoard);
    else
        PlayerSave::SetCurrentBoardId(kBoard);
    auto reward = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    reward->CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin::BoardUnlock;
    reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::specialBoard;
    reward->boardId = kBoard;
    // Queued before the celebration popup is pushed, so that the popup finds the reward waiting.
    RewardManager::AddRewardToUnlock(reward);
    if (controller) controller->PushCelebrationPopup();
}
