/*
 * Keeps a fixed set of progress bars and fills them each frame from the list of active power-ups,
 * the first bar showing the first power-up and so on. Start makes the bars switched off; Update
 * switches on those it needs and, when the count changes, switches off the rest. The bars stack up
 * from the bottom of the screen, one to a row while the slide-in buttons are up and two to a row
 * otherwise. The button events set that flag and have the bars placed again.
 */
#include "ui/ingame/powerups/UIPowerupHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "game/run/Game.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/records/ActivePowerup.h"
#include "progression/stats/GameStats.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"
#include "ui/ingame/powerups/UIPowerupHelper.h"

#include <algorithm>
#include <string>

namespace {

using VARNOK::Orvane::Game;

bool RunnerIsDead() {
    const Game* game = Game::Instance();
    // With no game the runner does not count as dead.
    return game && game->isDead;
}

} // namespace

ENGINE_REMAP_REFERENCES(UIPowerupHandler, engine::Behaviour)

void UIPowerupHandler::Start() {
    InstantiatePowerupSlots(MAX_SHOWABLE_PROGRESS_BARS);
    _slots.buttonsShown = SlideinPowerupHelper::OnButtonsShow.Subscribe([this] { HandleSlideInPowerUpShow(); });
    _slots.buttonsHidden = SlideinPowerupHelper::OnButtonsHide.Subscribe([this] { HandleSlideInPowerUpHide(); });
}

void UIPowerupHandler::OnDestroy() {
    _slots.buttonsShown = {};
    _slots.buttonsHidden = {};
}

void UIPowerupHandler::InstantiatePowerupSlots(int32_t amount) {
    engine::GameObject* prefab = _powerupSlotPrefab.get();
    if (!prefab) return;
    for (int32_t i = 0; i < amount; ++i) {
        engine::GameObject* bar = engine::Instantiate(prefab, transform());
        bar->SetName("PowerupSlot" + std::to_string(i));
        auto* helper = bar->GetComponent<UIPowerupHelper>();
        // A copy without the helper component is thrown away, so the list can be shorter than
        // amount; loops over the bars go by its size.
        if (!helper) {
            engine::Destroy(bar);
            continue;
        }
        helper->ReserveRoom();
        _slots.powerupSlots.emplace_back(helper);
        bar->SetActive(false);
    }
    ReanchorPowerupSlots();
}

// Gives null for an index outside the list, so callers test the result and not the index.
UIPowerupHelper* UIPowerupHandler::slot(int32_t i) const {
    return i >= 0 && i < static_cast<int32_t>(_slots.powerupSlots.size())
               ? _slots.powerupSlots[static_cast<size_t>(i)].get()
               : nullptr;
}

bool UIPowerupHandler::isAnchoredRight(int32_t i) const {
    // Reports how the widget is anchored now, whereas ReanchorPowerupSlots chooses the side by
    // AnchoredRight.
    const UIPowerupHelper* bar = slot(i);
    const engine::ui::Widget* anchor = bar ? bar->gameObject()->GetComponent<engine::ui::Widget>() : nullptr;
    return anchor && anchor->rightAnchor.isSet();
}

void UIPowerupHandler::HandleSlideInPowerUpShow() {
    // After the runner's death the event is ignored, flag included, so the bars keep their places.
    if (RunnerIsDead()) return;
    _slots.buttonsShowing = true;
    ReanchorPowerupSlots();
}

void UIPowerupHandler::HandleSlideInPowerUpHide() {
    if (RunnerIsDead()) return;
    _slots.buttonsShowing = false;
    ReanchorPowerupSlots();
}

// Each bar's own widget stands on the screen's bottom-left or bottom-right corner;
// its container is placed from there.
void UIPowerupHandler::ReanchorPowerupSlots() {
    const engine::ui::Root* root = gameObject()->GetComponentInParent<engine::ui::Root>(true);
    engine::Transform* screen = root ? root->transform() : nullptr;
    for (int32_t i = 0; i < static_cast<int32_t>(_slots.powerupSlots.size()); ++i) {
        UIPowerupHelper* bar = slot(i);
        if (!bar) continue;
        if (auto* anchor = bar->gameObject()->GetComponent<engine::ui::Widget>(); anchor && screen) {
            const bool right = AnchoredRight(i);
            // The old anchors go first, or a bar that changes sides would stay tied to both
            // corners.
            anchor->ClearAnchors();
            anchor->SetPivot(right ? engine::ui::Pivot::BottomRight : engine::ui::Pivot::BottomLeft);
            if (right)
                anchor->rightAnchor.Set(screen, 1, 0);
            else
                anchor->leftAnchor.Set(screen, 0, 0);
            anchor->bottomAnchor.Set(screen, 0, 0);
            anchor->ResetAndUpdateAnchors();
        }
        SetPowerupSlotPosition(i);
    }
}

int32_t UIPowerupHandler::getNumberOfSpaces(int32_t i) const {
    // The number of gaps below a bar. One to a row, bars 0, 1 and 2 have 1, 2 and 3; two to a row,
    // bars 0 and 1 have 1, and bars 2 and 3 have 2.
    return _slots.buttonsShowing ? i + 1 : i / 2 + 1;
}

float UIPowerupHandler::getSliderHights(int32_t i, int32_t slotPosition) const {
    const UIPowerupHelper* bar = slot(i);
    return bar ? static_cast<float>(slotPosition) * bar->getSliderHeight() : 0.0f;
}

void UIPowerupHandler::SetPowerupSlotPosition(int32_t i) {
    UIPowerupHelper* bar = slot(i);
    if (!bar) return;
    // On the right, x counts from the right corner, so the bar's width is taken off to bring it to
    // the left.
    const float x = AnchoredRight(i) ? static_cast<float>(_screenOffset / 2 - bar->getSliderWidth())
                                     : static_cast<float>(_screenOffset);
    const int32_t place = _slots.buttonsShowing ? i : i / 2;
    // Two to a row, bar 3 is at place 1: two gaps of _screenOffset / 4 and one slider height lie
    // below it.
    float y = static_cast<float>(getNumberOfSpaces(i) * (_screenOffset / 4)) + getSliderHights(i, place);
    y += static_cast<float>(_bottomOffset);
    if (Utilities::SafeArea::IsRestricted()) y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    bar->setContainerPosition(x, y, 0);
}

void UIPowerupHandler::SetPowerupSlotContent(const ActivePowerup& powerup, int32_t i) {
    UIPowerupHelper* bar = slot(i);
    if (!bar) return;
    if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    bar->SetPowerupSlot(powerup);
}

void UIPowerupHandler::DisablePowerupSlot(UIPowerupHelper& bar) {
    if (!bar.gameObject()->activeSelf()) return;
    bar.HidePowerupSlot();
    bar.gameObject()->SetActive(false);
}

void UIPowerupHandler::Update() {
    const auto& powerups = GameStats::Instance().GetActivePowerups();
    // Power-ups beyond the limit get no bar.
    const int32_t shown = std::min(static_cast<int32_t>(powerups.size()), MAX_SHOWABLE_PROGRESS_BARS);
    for (int32_t i = 0; i < shown; ++i)
        if (const ActivePowerup* powerup = powerups[static_cast<size_t>(i)].get()) SetPowerupSlotContent(*powerup, i);
    // Only a changed count can leave bars to switch off; the contents above are refreshed in every
    // frame.
    if (shown == _slots.previousSlotAmountLastFrame) return;
    _slots.previousSlotAmountLastFrame = shown;
    // If the count falls from 3 to 1, this starts at bar 1 and leaves bar 0 on.
    for (int32_t i = shown; i < static_cast<int32_t>(_slots.powerupSlots.size()); ++i)
        if (UIPowerupHelper* bar = slot(i)) DisablePowerupSlot(*bar);
}
