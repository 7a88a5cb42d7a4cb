/*
 * Turns pause and focus changes into events, log entries and the pause screen. A pause acts at
 * once, while a return just sets a flag that the end-of-frame routine picks up and clears, so
 * several returns within one frame are handled once. Focus changes off the editor take the same
 * path as pauses.
 */
#include "ui/framework/controller/ApplicationFocus.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/run/Game.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/hooks/SaveUI.h"
#include "ui/framework/controller/queues/PopupQueue.h"
#include "ui/framework/controller/queues/ScreenStack.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

using engine::RuntimePlatform;
using VARNOK::Orvane::Game;

bool IsKindle() {
    return engine::Application::flavour() == engine::DeviceFlavour::Kindle ||
           Tessal::Common::Plugins::DeviceUtility::DeviceUtility::isKindleDevice();
}

// No game counts as not alive here, whereas ResumeAtEndOfFrames lets a missing game through.
bool RunnerAlive() {
    const Game* game = Game::Instance();
    return game && !game->isDead;
}

} // namespace

void ApplicationFocus::SetApplicationPause(bool paused) {
    if (paused) {
        m_paused = true;
        // Logged before the events, whose listeners could change the popups it reads.
        LogPause();
        m_owner.applicationPaused.Invoke();
        SaveUI::OnApplicationPaused.Invoke();
        // Drops a return not yet handled, so a pause that follows it in the same frame leaves no
        // pause screen or resume event due.
        m_resuming = false;
    } else {
        m_paused = false;
        m_resuming = true;
    }
}

void ApplicationFocus::SetApplicationFocus(bool focused) {
    m_focused = focused;
    const RuntimePlatform platform = engine::Application::platform();
    if (platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor) return;
    SetApplicationPause(!focused);
    // A run loses no time while the player is away.
    if (platform == RuntimePlatform::Android && !focused && !IsKindle() &&
        m_owner.screens.TopName() == UIScreens::INGAME_SCREEN && RunnerAlive())
        VARNOK::Common::Managers::TimeScaleManager::Instance()->SetTimeScale(0.0f);
}

void ApplicationFocus::LogPause() const {
    const PopupQueue& popups = m_owner.popups;
    if (popups.IsPopupQueueEmpty()) return;
    const RuntimePlatform platform = engine::Application::platform();
    const char* event = platform == RuntimePlatform::Android        ? "Home button pressed"
                        : platform == RuntimePlatform::IPhonePlayer ? "Back button pressed"
                                                                    : "Editor back btn pressed";
    const std::string top = m_owner.screens.TopName();
    const std::string popup = popups.GetCurrentPopupName();
    // With "IngameUI" on top and "CelebrationPopup" open the value is "IngameUI_CelebrationPopup";
    // with no screen it is the popup's name alone.
    Flurry::LogEventWithAParameter(event, "Screen Name", top.empty() ? popup : top + "_" + popup);
}

engine::Routine ApplicationFocus::ResumeAtEndOfFrames() {
    while (true) {
        co_yield engine::WaitForEndOfFrame{};
        if (!m_resuming) continue;
        // Cleared before the work, so a return signalled by a listener below is kept for the next
        // frame.
        m_resuming = false;
        const Game* game = Game::Instance();
        const PopupQueue& popups = m_owner.popups;
        const std::vector<std::string>& queue = popups.queue();
        if (m_owner.screens.TopName() == UIScreens::INGAME_SCREEN && (!game || !game->isDead) &&
            (!popups.popupActive() || queue.empty() || queue.back() != UIScreens::CONSUMABLES_POPUP))
            m_owner.host.PushPauseScreen();
        m_owner.applicationResumed.Invoke();
    }
}
