// The screen controller over an app-wide refresh: its screens and banners torn down
// before it and built again after it.
#include "ui/framework/controller/UIScreenController.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "progression/hooks/CharacterScreens.h"
#include "startup/MemoryWarningHandler.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// ---- refresh

void UIScreenController::OnWillRefresh(RefreshType refreshType) {
    if (AppRefresh::HasFlag(refreshType, RefreshType::UI)) {
        if (engine::Camera* camera = mainCamera.get(); camera && !camera->enabled()) camera->SetEnabled(true);
        ignoreLastPopupClosed = true;
        ClearPopupsAndScreens();
        ClearSlideIns();
        _slideIns.ForbidShowing();
    }
    if (AppRefresh::HasFlag(refreshType, RefreshType::MemoryWarning)) {
        ignoreLastPopupClosed = true;
        MemoryWarningClearUnusedPopupsAndScreens();
        ClearSlideIns();
        _slideIns.ForbidShowing();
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
