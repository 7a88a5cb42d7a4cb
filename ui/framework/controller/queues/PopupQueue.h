#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The screen controller's popups, shown one at a time over the top screen. One
// list serves both ways of asking: its first entry is the popup shown; a queued
// name is appended and waits its turn, a pushed one is put in front and shows at
// once over the popup before it, its panels lifted one depth above everything of
// that popup. A name may be queued more than once.
//
// Panel depths rank touches across the whole interface, so whatever depths a
// screen's template uses, a shown popup's panels are kept above every panel of the
// screens and the menu background: lifted as it becomes the head, and all shown
// popups together (their order kept) when a screen comes under them. Depths only
// ever grow.
//
// A popup whose template cannot be loaded stays first and blocks the queue (each
// later queueing tries it again) until it is removed. Names set aside ("delayed")
// wait apart until they are queued again. Under a popup the menu models' idles
// stop; with none they play again. Handlers of the events and the popups' own
// focus and show run inside these operations and may change the queue; each goes
// on with the queue as they left it. Part of UIScreenController; main thread only.
class ScreenStack;
class UIScreen;

class PopupQueue {
public:
    // What a popup's show and close set off in the controller.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void ShowTopBar(bool show) = 0;
        virtual void RaiseChangedScreen(const std::string& name) = 0;
        virtual void RaisePopupShown(const std::string& name) = 0;
    };

    // The controller's screens, scene values, flags and events the queue reads,
    // sets and raises.
    struct Owner {
        Host& host;
        ScreenStack& screens;
        const engine::Ref<engine::GameObject>& backgroundLayer;
        const engine::Ref<engine::GameObject>& screenLayer;
        const engine::Ref<engine::GameObject>& menuModels;
        const engine::Ref<engine::GameObject>& messageHelper;
        // See UIScreenController::doSaveAndDelayRemainingPopups and ignoreLastPopupClosed.
        bool& saveAndDelayRemainingPopups;
        bool& ignoreLastPopupClosed;
        Event<const std::string&>& popupClosed;
        Event<>& lastPopupClosed;
        Event<bool>& modelAnchorsActivated;
    };

    explicit PopupQueue(Owner owner) : m_owner(owner) {}
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    // Appended; shown at once when no popup is active.
    void QueuePopup(std::string_view popupName);
    // At the head, over the popup shown.
    void PushPopup(std::string_view popupName);
    // Behind the popup shown, without showing it; queued when none is.
    void QueuePopupRightAfterCurrentActivePopup(std::string_view popupName);
    // The empty text removes the popup shown; a name its first occurrence.
    void RemovePopup(std::string_view popupName);
    // Closes the shown popups head first, down to and including the named one;
    // nothing when it is not queued.
    void CloseActivePopups(std::string_view popupToStopAt);
    void CloseAllPopups();
    // From the last entry to the first.
    void DebugCloseAllPopups();
    void SaveAndDelayPopups();
    void RequeueDelayedPopups();
    // The popups set aside are forgotten.
    void ClearDelayedPopups() { _delayedPopups.clear(); }
    // The celebration for the waiting rewards: queued, or pushed over a popup shown.
    void PushCelebrationPopup();
    // The popup shown, or without one the top screen, keeps the celebration away;
    // false with neither (or when the one asked was never loaded).
    bool IsCelebrationPopupBlocked() const;
    std::string GetCurrentPopupName() const;
    bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
    bool IsPopupInQueue(std::string_view popupName) const;
    bool IsPopupInQueue(std::span<const std::string> popupNames) const;
    void ActivateModelAnchors(bool active);
    // Lifts the shown popups, all by one amount, until their lowest panel is above
    // the highest panel of the screen and background layers (a shown screen's inactive
    // parts too: they may come on later; hidden screens not: the controller calls this
    // after showing a screen).
    void RaiseAboveScreens();

    const std::vector<std::string>& queue() const { return _popupQueue; }
    const std::vector<std::string>& delayedPopups() const { return _delayedPopups; }
    bool popupActive() const { return _popupActive; }

private:
    void _ActivateNextPopup(const std::string& oldPopupName);
    void FocusQueuedPopups(const std::string& shownName, bool& anyActive);
    void LiftDepths(UIScreen& popup, int32_t highestDepthBelow) const;
    static int32_t HighestDepth(const UIScreen& popup);
    void RaiseAboveScreens(const std::vector<UIScreen*>& popups) const;
    int32_t HighestScreenDepth() const;
    void AfterCelebrationClosed();

    Owner m_owner;
    // The depth walks' scratch lists: a raise takes nothing from the heap once they have grown.
    mutable std::vector<engine::ui::Panel*> m_panels;
    mutable std::vector<engine::ui::Panel*> m_popupPanels;
    std::vector<UIScreen*> m_shown;
    std::vector<std::string> _popupQueue;
    std::vector<std::string> _delayedPopups;
    bool _popupActive = false;
};
