#include "app/session/ReviveOffer.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/ui/query/Readiness.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/revive/SaveMeManager.h"

#include <algorithm>

namespace {

using HeadlessTaps::ReachableNamed;

// How long the player waits in the video popup for a video that is not there.
constexpr double kVideoWaitSeconds = 3;

// The offer is up and at rest: its buttons take taps.
bool OfferAtRest() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->GetCurrentPopupName() == UIScreens::SAVE_ME_POPUP && engine::ui::Readiness::IsReady();
}

} // namespace

void ReviveOffer::RunStarted() {
    m_offered = false;
    m_keysPressed.reset();
    m_keysTapped = false;
    m_videoTapped = false;
    m_videoWait.Reset();
    m_videoGivenUp = false;
    m_packTapped = false;
    m_keysBeforeTap = 0;
    m_priceAtTap = 0;
    m_revivesBeforeTap = 0;
}

bool ReviveOffer::PressButtonNamed(const char* name) {
    const std::optional<engine::Vector2> centre = ReachableNamed(name);
    if (!centre) return false;
    HeadlessTaps::Press(m_keysPressed, *centre);
    return true;
}

// The player taps the offer's keys button, where the hit test finds it, while the
// save holds the price, or short of keys when the session buys them; otherwise the
// offer's clock runs out.
void ReviveOffer::TapKeysButton() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_POPUP) return;
    const int32_t price = SaveMeManager::GetNumberOfKeysToSaveMe();
    if (InventorySave::keys() < price && !m_log.options.buyKeys) return;
    if (!PressButtonNamed("KeyButton")) return;
    m_keysTapped = true;
    m_keysBeforeTap = InventorySave::keys();
    m_priceAtTap = price;
    m_revivesBeforeTap = SaveMeManager::reviveCountInCurrentRun();
}

// The player taps the offer's video button when the offer shows one; false when it has none.
bool ReviveOffer::TapVideoButton() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_POPUP) return false;
    if (m_videoGivenUp || !PressButtonNamed("WatchAdButton")) return false;
    m_videoTapped = true;
    m_videoWait.Reset();
    m_revivesBeforeTap = SaveMeManager::reviveCountInCurrentRun();
    return true;
}

// No video came for the video popup, which waits for one: the player closes it, back
// to the offer, and takes the keys or lets its clock run out.
void ReviveOffer::GiveUpWaitingForVideo() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_VIDEO_POPUP) return;
    if (m_videoWait.Tick() < kVideoWaitSeconds || !PressButtonNamed("CloseButton")) return;
    m_videoTapped = false;
    m_videoGivenUp = true;
}

// In the not-enough-currency popup the player buys the first pack it offers.
void ReviveOffer::TapFirstPack() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::NOT_ENOUGH_CURRENCY_POPUP) return;
    if (PressButtonNamed("PriceButton")) m_packTapped = true;
}

// The keys button let go; the revive counts when the keys were spent.
void ReviveOffer::ReleaseKeysButton() {
    HeadlessTaps::LetGo(m_keysPressed);
}

void ReviveOffer::WhileDead() {
    if (m_keysPressed) {
        ReleaseKeysButton();
        return;
    }
    if (!m_offered || m_log.current.revived) return;
    if (m_keysTapped && SaveMeManager::reviveCountInCurrentRun() > m_revivesBeforeTap) {
        m_log.current.revived = true;
        ++m_log.current.offersTaken;
        m_log.current.keysSpent += m_priceAtTap;
        // What the pack added, beyond the price it paid.
        m_log.current.keysBought += std::max(InventorySave::keys() + m_priceAtTap - m_keysBeforeTap, 0);
        return;
    }
    if (m_videoTapped) {
        // The video plays over the next frames; its payout revives.
        if (SaveMeManager::reviveCountInCurrentRun() > m_revivesBeforeTap && !m_log.current.revivedByVideo) {
            m_log.current.revived = m_log.current.revivedByVideo = true;
            ++m_log.current.offersTaken;
            return;
        }
        GiveUpWaitingForVideo();
        return;
    }
    if (m_keysTapped && !m_packTapped) TapFirstPack();
    // The player answers the offer once it has come and settled.
    if (m_keysTapped || !OfferAtRest()) return;
    if (m_log.options.reviveWithVideo && TapVideoButton()) return;
    TapKeysButton();
}
