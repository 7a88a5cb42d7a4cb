// The screen controller over the application's life: pause and focus become its
// own events (and the pause screen on returning to a run), and an app-wide refresh
// tears its screens and banners down and builds them again.
#include "ui/framework/controller/UIScreenController.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/run/Game.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/hooks/CharacterScreens.h"
#include "startup/MemoryWarningHandler.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/hooks/SaveUI.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

using engine::RuntimePlatform;
using VARNOK::Orvane::Game;

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsKindle() {
    return engine::Application::flavour() == engine::DeviceFlavour::Kindle ||
           Tessal::Common::Plugins::DeviceUtility::DeviceUtility::isKindleDevice();
}

bool RunnerAlive() {
    const Game* game = Game::Instance();
    return game && !game->isDead;
}

} // namespace

// ---- pause and focus

void UIScreenController::_SetApplicationPause(bool paused) {
    if (paused) {
        _isApplicationPaused = true;
        LogPause();
        OnApplicationPaused.Invoke();
        SaveUI::OnApplicationPaused.Invoke();
        _isApplicationResuming = false;
    } else {
        _isApplicationPaused = false;
        _isApplicationResuming = true;
    }
}

void UIScreenController::_SetApplicationFocus(bool focused) {
    _isApplicationFocused = focused;
    const RuntimePlatform platform = engine::Application::platform();
    if (platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor) return;
    _SetApplicationPause(!focused);
    // A run loses no time while the player is away.
    if (platform == RuntimePlatform::Android && !focused && !IsKindle() &&
        GetTopScreenName() == UIScreens::INGAME_SCREEN && RunnerAlive())
        VARNOK::Common::Managers::TimeScaleManager::Instance()->SetTimeScale(0.0f);
}

void UIScreenController::LogPause() const {
    if (_popups.IsPopupQueueEmpty()) return;
    const RuntimePlatform platform = engine::Application::platform();
    const char* event = platform == RuntimePlatform::Android        ? "Home button pressed"
                        : platform == RuntimePlatform::IPhonePlayer ? "Back button pressed"
                                                                    : "Editor back btn pressed";
    const std::string top = GetTopScreenName();
    const std::string popup = _popups.GetCurrentPopupName();
    Flurry::LogEventWithAParameter(event, "Screen Name", top.empty() ? popup : top + "_" + popup);
}

engine::Routine UIScreenController::ResumeAtEndOfFrames() {
    while (true) {
        co_yield engine::WaitForEndOfFrame{};
        if (!_isApplicationResuming) continue;
        _isApplicationResuming = false;
        const Game* game = Game::Instance();
        const std::vector<std::string>& queue = _popups.queue();
        if (GetTopScreenName() == UIScreens::INGAME_SCREEN && (!game || !game->isDead) &&
            (!_popups.popupActive() || queue.empty() || queue.back() != UIScreens::CONSUMABLES_POPUP))
            PushScreen(UIScreens::PAUSE_SCREEN);
        OnApplicationResumed.Invoke();
    }
}

// ---- refresh

void UIScreenController::OnWillRefresh(RefreshType refreshType) {
    if (AppRefresh::HasFlag(refreshType, RefreshType::UI)) {
        if (engine::Camera* camera = mainCamera.get(); camera && !camera->enabled()) camera->SetEnabled(true);
        ignoreLastPopupClosed = true;
        ClearPopupsAndScreens();
        ClearSlideIns();
        _allowShowingSlideIns = false;
    }
    if (AppRefresh::HasFlag(refreshType, RefreshType::MemoryWarning)) {
        ignoreLastPopupClosed = true;
        MemoryWarningClearUnusedPopupsAndScreens();
        ClearSlideIns();
        _allowShowingSlideIns = false;
    }
    if (AppRefresh::HasFlag(refreshType, RefreshType::Data))
        if (engine::GameObject* bar = _topBar.get()) {
            engine::Destroy(bar);
            _topBar = nullptr;
        }
}

void UIScreenController::OnHasRefreshed(RefreshType refreshType) {
    if (AppRefresh::HasFlag(refreshType, RefreshType::UI)) {
        PreloadAllSlideIn();
        if (_hasShownFrontScreenBefore) _screens.Activate(UIScreens::FRONT_SCREEN);
        StartCoroutine(PrepareSlideInsNextFrame());
    }
    if (AppRefresh::HasFlag(refreshType, RefreshType::MemoryWarning)) {
        PreloadAllSlideIn();
        if (const MemoryWarningHandler* handler = MemoryWarningHandler::instance())
            if (const std::string& screen = handler->activeScreenDuringCleanup(); !screen.empty())
                _screens.Activate(screen);
        StartCoroutine(PrepareSlideInsNextFrame());
    }
    if (AppRefresh::HasFlag(refreshType, RefreshType::Data)) {
        LoadTopBar();
        // The data loaded may hold another character than the menus show.
        CharacterScreens::SelectCharacter(PlayerSave::currentCharacterId(), PlayerSave::currentOutfitIndex());
    }
}

engine::Routine UIScreenController::PrepareSlideInsNextFrame() {
    co_yield {};
    PrepareSlideIns();
}

void UIScreenController::DestroyCachedExcept(const std::function<bool(const std::string&, const UIScreen&)>& keep) {
    _screens.DestroyCachedExcept(keep);
    _popups.ClearDelayedPopups();
}

void UIScreenController::ClearPopupsAndScreens() {
    const std::vector<std::string> queued = _popups.queue();
    for (size_t i = queued.size(); i-- > 0;)
        if (!Contains(_excludedScreensFromClear, queued[i])) _popups.RemovePopup(queued[i]);
    DestroyCachedExcept(
        [](const std::string& name, const UIScreen&) { return Contains(_excludedScreensFromClear, name); });
    // Left set when no removal emptied the queue, it would swallow the next
    // last-popup-closed event, one that has nothing to do with the refresh.
    ignoreLastPopupClosed = false;
}

void UIScreenController::MemoryWarningClearUnusedPopupsAndScreens() {
    DestroyCachedExcept([](const std::string& name, const UIScreen& screen) {
        return Contains(_excludedScreensFromMemoryCleanup, name) || screen.isActive();
    });
    // Nothing was removed from the queue: nothing is there to swallow.
    ignoreLastPopupClosed = false;
}
