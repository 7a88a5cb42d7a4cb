/*
 * Keeps the ordered list of popup names whose first entry is the one in front, and brings screens,
 * focus, depths and events in line with it. Queueing appends, pushing inserts at the front, and
 * both lead to _ActivateNextPopup, which loads and shows the first name. RemovePopup takes a name
 * out, hides its popup and runs the same step for whatever is now first. Handlers called on the
 * way may change the list, so the order of state changes and events matters, and loops that call
 * out work on copies or recheck their index.
 */
#include "ui/framework/controller/queues/PopupQueue.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "presentation/character/CharacterModel.h"
#include "progression/rewards/RewardManager.h"
#include "ui/framework/controller/IGameOverSequence.h"
#include "ui/framework/controller/IMessageLabel.h"
#include "ui/framework/controller/queues/ScreenStack.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>
#include <limits>

namespace {

// Children before their parent, inactive ones too.
template <class Visit>
void VisitChildrenFirst(engine::Transform& t, const Visit& visit) {
    // The child count is read again on each turn, so a visit that adds or removes children does
    // not leave the loop with an old limit.
    for (int32_t i = 0; i < t.childCount(); ++i)
        VisitChildrenFirst(*t.GetChild(i), visit);
    visit(*t.gameObject());
}

} // namespace

// Names are not checked for duplicates, so the same popup can wait twice.
void PopupQueue::QueuePopup(std::string_view popupName) {
    if (!ScreenStack::IsLoadableName(popupName)) return;
    // A run's floating message would stay up over the popup (the save-me one).
    if (engine::GameObject* helper = m_owner.messageHelper.get())
        if (IMessageLabel* label = helper->GetComponent<IMessageLabel>()) label->DisableShowLabel();
    _popupQueue.emplace_back(popupName);
    // While a popup is up the new name just waits. Otherwise the first name in the list is
    // activated, which is not the new one if an earlier popup could not be loaded.
    if (!_popupActive) _ActivateNextPopup({});
}

// Puts the popup in front of the current one, which stays in the list and comes back when the
// pushed one is removed.
void PopupQueue::PushPopup(std::string_view popupName) {
    if (!ScreenStack::IsLoadableName(popupName)) return;
    // Name and depth of the popup below are taken before the insertion, as afterwards the first
    // entry is the pushed popup itself. With nothing below, the depth stays -1 and LiftDepths does
    // nothing.
    const std::string previous = ScreenStack::QueuePeek(_popupQueue);
    int32_t highestDepth = -1;
    if (const UIScreen* below = previous.empty() ? nullptr : m_owner.screens.Get(previous))
        highestDepth = HighestDepth(*below);
    _popupQueue.insert(_popupQueue.begin(), std::string(popupName));
    _ActivateNextPopup(previous);
    // After the step: its handlers saw the pushed popup at its old depths.
    if (UIScreen* pushed = m_owner.screens.Get(popupName)) LiftDepths(*pushed, highestDepth);
}

// The name goes to the second place and nothing is activated: with A in front and B waiting, C
// gives A, C, B, and C appears once A is removed. An empty list has no second place, so it falls
// back to plain queueing.
void PopupQueue::QueuePopupRightAfterCurrentActivePopup(std::string_view popupName) {
    if (_popupQueue.empty()) {
        QueuePopup(popupName);
        return;
    }
    if (!ScreenStack::IsLoadableName(popupName)) return;
    _popupQueue.insert(_popupQueue.begin() + 1, std::string(popupName));
}

// Counts inactive panels too. A popup without panels gives -1, the value LiftDepths takes as
// nothing to clear.
int32_t PopupQueue::HighestDepth(const UIScreen& popup) {
    int32_t highest = std::numeric_limits<int32_t>::min();
    for (const engine::ui::Panel* panel : popup.gameObject()->GetComponentsInChildren<engine::ui::Panel>(true))
        highest = std::max(highest, panel->depth());
    return highest == std::numeric_limits<int32_t>::min() ? -1 : highest;
}

void PopupQueue::LiftDepths(UIScreen& popup, int32_t highestDepthBelow) const {
    if (highestDepthBelow < 0) return;
    const engine::GameObject* object = popup.gameObject();
    const std::vector<engine::ui::Panel*> panels = object->GetComponentsInChildren<engine::ui::Panel>(true);
    const engine::ui::Panel* firstActive = object->GetComponentInChildren<engine::ui::Panel>(false);
    if (panels.empty() || !firstActive) return;
    // Moves the first active panel to one above the popup below; the same amount goes to all
    // panels, so their order among themselves holds. With 12 below and a first active panel at 10,
    // the lift is 3 and that panel lands on 13. At 13 the lift is 0, and at 20 it is negative and
    // the popup stays as it is.
    const int32_t lift = highestDepthBelow - firstActive->depth() + 1;
    if (lift < 0) return;
    for (engine::ui::Panel* panel : panels)
        panel->SetDepth(panel->depth() + lift);
}

// Returns the smallest int32 when no panel is found, which the caller must test for before using
// the result as a depth.
int32_t PopupQueue::HighestScreenDepth() const {
    int32_t highest = std::numeric_limits<int32_t>::min();
    for (const engine::GameObject* layer : {m_owner.backgroundLayer.get(), m_owner.screenLayer.get()}) {
        if (!layer) continue;
        const engine::Transform* layerTransform = layer->transform();
        for (int32_t i = 0; i < layerTransform->childCount(); ++i) {
            const engine::GameObject* child = layerTransform->GetChild(i)->gameObject();
            // A hidden screen is walked again when the controller shows it: cached
            // screens are many, and a popup over the game over must not pay for them all.
            if (!child->activeSelf() && child->GetComponent<UIScreen>()) continue;
            m_panels.clear();
            child->GetComponentsInChildren(m_panels, true);
            for (const engine::ui::Panel* panel : m_panels)
                highest = std::max(highest, panel->depth());
        }
    }
    return highest;
}

// Lifts the given popups as one group by a common amount, so that their lowest panel clears the
// highest screen panel and their order among themselves is kept. With screens up to 40 and a
// lowest popup panel at 10, the lift is 31 and that panel ends on 41. If it already lies above 40,
// nothing moves.
void PopupQueue::RaiseAboveScreens(const std::vector<UIScreen*>& popups) const {
    std::vector<engine::ui::Panel*>& panels = m_popupPanels;
    panels.clear();
    for (const UIScreen* popup : popups)
        popup->gameObject()->GetComponentsInChildren(panels, true);
    if (panels.empty()) return;
    const int32_t screensTop = HighestScreenDepth();
    if (screensTop == std::numeric_limits<int32_t>::min()) return;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const engine::ui::Panel* panel : panels)
        lowest = std::min(lowest, panel->depth());
    if (lowest > screensTop) return;
    // Calculated in 64 bits because the difference of two extreme depths does not fit in 32; the
    // sum is then capped at the largest depth.
    const int64_t lift = int64_t{screensTop} - lowest + 1;
    for (engine::ui::Panel* panel : panels)
        panel->SetDepth(
            static_cast<int32_t>(std::min<int64_t>(panel->depth() + lift, std::numeric_limits<int32_t>::max())));
}

// Gathers the queued popups that are showing and lifts them together. Lifting them one by one
// could change their order.
void PopupQueue::RaiseAboveScreens() {
    std::vector<UIScreen*>& shown = m_shown;
    shown.clear();
    for (const std::string& name : _popupQueue) {
        UIScreen* popup = m_owner.screens.Get(name);
        // A name queued twice is one popup: lifted once.
        if (popup && popup->isActive() && std::find(shown.begin(), shown.end(), popup) == shown.end())
            shown.push_back(popup);
    }
    if (!shown.empty()) RaiseAboveScreens(shown);
}

// Brings the first name in the list to the front. oldPopupName is the popup it was pushed over,
// remembered as its parent; it is empty when there is none.
void PopupQueue::_ActivateNextPopup(const std::string& oldPopupName) {
    // A copy of the name, so that it stays the same through this step even if a handler below
    // changes the list.
    const std::string shown = ScreenStack::QueuePeek(_popupQueue);
    if (shown.empty()) {
        // With the list empty the menu models move again, and listeners are told with an empty
        // name that no popup is showing.
        ActivateModelAnchors(true);
        m_owner.host.RaisePopupShown(shown);
        return;
    }
    bool anyActive = false;
    FocusQueuedPopups(shown, anyActive);
    ActivateModelAnchors(false);
    // Without an active popup the top screen still had the focus, so it gives it up here.
    // Otherwise FocusQueuedPopups has already taken the focus from the popups behind.
    if (!anyActive)
        if (UIScreen* top = m_owner.screens.Top(); top && top->isActive()) top->LoseFocus();
    UIScreen* popup = m_owner.screens.Get(shown);
    if (!popup) popup = m_owner.screens.Load(shown, ScreenStack::Layer::Popups);
    // A popup without a template stays first; the next queueing tries it again.
    if (!popup) return;
    if (shown == UIScreens::CELEBRATION_POPUP && m_owner.screens.TopName() == UIScreens::GAMEOVER_SCREEN)
        RewardManager::canShowMultipleQueuedCelebrations = true;
    // A popup that is already up, such as the one behind a popup just closed, skips this part:
    // FocusQueuedPopups has given it the focus and set the top bar.
    if (!popup->isActive()) {
        if (!oldPopupName.empty()) popup->SetParentScreen(oldPopupName);
        m_owner.host.ShowTopBar(popup->ShouldShowTopBar());
        popup->ShowIfInactive();
    }
    // After its show, so that panels it made there come along; before the events,
    // whose handlers may tap it.
    m_shown.assign(1, popup);
    RaiseAboveScreens(m_shown);
    // Set before the events, so that a handler that queues another popup only appends it instead
    // of entering this step again.
    _popupActive = true;
    m_owner.host.RaiseChangedScreen(shown);
    m_owner.host.RaisePopupShown(shown);
}

void PopupQueue::FocusQueuedPopups(const std::string& shownName, bool& anyActive) {
    // A copy: the popups' focus handlers may change the queue.
    const std::vector<std::string> queued = _popupQueue;
    for (const std::string& name : queued) {
        UIScreen* popup = m_owner.screens.Get(name);
        if (!popup || !popup->isActive()) continue;
        anyActive = true;
        if (name == shownName) {
            popup->GainFocus();
            m_owner.host.ShowTopBar(popup->ShouldShowTopBar());
        } else {
            popup->LoseFocus();
        }
    }
}

// An empty name removes the first popup. A given name loses its first entry only, so a second one
// for the same popup keeps its turn. The popup is hidden and popupClosed is raised even if the
// name was not in the list.
void PopupQueue::RemovePopup(std::string_view popupName) {
    if (_popupQueue.empty()) return;
    std::string removed;
    if (popupName.empty()) {
        removed = ScreenStack::Dequeue(_popupQueue);
    } else {
        removed = std::string(popupName);
        if (auto it = std::find(_popupQueue.begin(), _popupQueue.end(), removed); it != _popupQueue.end())
            _popupQueue.erase(it);
    }
    if (UIScreen* popup = m_owner.screens.Get(removed)) {
        popup->HideIfActive();
        popup->SetParentScreen({});
    }
    m_owner.popupClosed.Invoke(removed);
    // Cleared before the next activation, which sets it again only if a popup really comes up.
    _popupActive = false;
    if (_popupQueue.empty()) {
        const std::string top = m_owner.screens.TopName();
        m_owner.host.RaiseChangedScreen(top);
        if (UIScreen* screen = top.empty() ? nullptr : m_owner.screens.Get(top)) {
            screen->GainFocus();
            m_owner.host.ShowTopBar(screen->ShouldShowTopBar());
        }
    }
    // Sets the remaining names aside before the next activation, so that none of them appears now.
    if (m_owner.saveAndDelayRemainingPopups) SaveAndDelayPopups();
    _ActivateNextPopup({});
    // Runs after the next popup is up, so that the lift there includes it.
    if (removed == UIScreens::CELEBRATION_POPUP) AfterCelebrationClosed();
    if (_popupQueue.empty() && m_owner.lastPopupClosed.SubscriberCount() > 0) {
        // The flag swallows one notice and clears itself. It is looked at only when someone
        // subscribes and the list is empty, so until then it stays set.
        if (m_owner.ignoreLastPopupClosed)
            m_owner.ignoreLastPopupClosed = false;
        else
            m_owner.lastPopupClosed.Invoke();
    }
}

// At the game over the sequence carries on by itself. Elsewhere the top screen is shown again if
// it was hidden, and popups still up are lifted afterwards because its panels now count among the
// screens'.
void PopupQueue::AfterCelebrationClosed() {
    const std::string top = m_owner.screens.TopName();
    if (top.empty()) return;
    UIScreen* screen = m_owner.screens.Get(top);
    if (top == UIScreens::GAMEOVER_SCREEN) {
        if (IGameOverSequence* gameOver = screen ? screen->GetComponent<IGameOverSequence>() : nullptr)
            gameOver->SetupAfterMysteryBox();
        return;
    }
    if (screen) screen->ShowIfInactive();
    RaiseAboveScreens();
    const std::string current = GetCurrentPopupName();
    if (current == UIScreens::STORE_POPUP || current == UIScreens::NOT_ENOUGH_CURRENCY_POPUP)
        ActivateModelAnchors(false);
}

// Closes the showing popups from the front up to and including popupToStopAt. With A, B and C all
// showing and B given, A and B close and C stays.
void PopupQueue::CloseActivePopups(std::string_view popupToStopAt) {
    if (!IsPopupInQueue(popupToStopAt)) return;
    // Names are collected first, since RemovePopup changes the list this loop walks.
    std::vector<std::string> collected;
    for (const std::string& name : _popupQueue) {
        const UIScreen* popup = m_owner.screens.Get(name);
        if (!popup || !popup->isActive()) continue;
        collected.push_back(name);
        if (name == popupToStopAt) break;
    }
    for (const std::string& name : collected)
        RemovePopup(name);
}

// Works from front to back on a copy, so a waiting popup is brought up before its own turn to
// close. A popup queued meanwhile by a handler is not in the copy and stays.
void PopupQueue::CloseAllPopups() {
    const std::vector<std::string> queued = _popupQueue;
    for (const std::string& name : queued)
        RemovePopup(name);
}

void PopupQueue::DebugCloseAllPopups() {
    // Goes from back to front, so waiting popups leave without being shown. The index is checked
    // again because one removal may take out more than one entry.
    for (size_t i = _popupQueue.size(); i-- > 0;)
        if (i < _popupQueue.size()) RemovePopup(std::string(_popupQueue[i]));
}

// Clears the request as it is carried out, so it holds for one removal. Names are added behind
// those already set aside, keeping their order.
void PopupQueue::SaveAndDelayPopups() {
    m_owner.saveAndDelayRemainingPopups = false;
    _delayedPopups.insert(_delayedPopups.end(), _popupQueue.begin(), _popupQueue.end());
    _popupQueue.clear();
}

void PopupQueue::RequeueDelayedPopups() {
    // Taken first, so that a popup set aside while these are queued waits for the next time.
    const std::vector<std::string> delayed = std::move(_delayedPopups);
    _delayedPopups.clear();
    for (const std::string& name : delayed)
        QueuePopup(name);
}

// Does nothing without a waiting reward or when the celebration is already in front. Over another
// popup it is pushed, so it does not wait for that one to close.
void PopupQueue::PushCelebrationPopup() {
    if (RewardManager::GetRewardsToUnlockForCelebration().empty()) return;
    if (GetCurrentPopupName() == UIScreens::CELEBRATION_POPUP) return;
    if (_popupQueue.empty())
        QueuePopup(UIScreens::CELEBRATION_POPUP);
    else
        PushPopup(UIScreens::CELEBRATION_POPUP);
}

// The popup in front decides, and only without one the top screen. With neither, or with a screen
// that is not loaded, nothing blocks.
bool PopupQueue::IsCelebrationPopupBlocked() const {
    const std::string shown = GetCurrentPopupName();
    const std::string name = shown.empty() ? m_owner.screens.TopName() : shown;
    if (name.empty()) return false;
    const UIScreen* screen = m_owner.screens.Get(name);
    return screen && screen->BlocksCelebrationPopup();
}

std::string PopupQueue::GetCurrentPopupName() const {
    return ScreenStack::QueuePeek(_popupQueue);
}

bool PopupQueue::IsPopupInQueue(std::string_view popupName) const {
    return std::find(_popupQueue.begin(), _popupQueue.end(), popupName) != _popupQueue.end();
}

bool PopupQueue::IsPopupInQueue(std::span<const std::string> popupNames) const {
    return std::any_of(popupNames.begin(), popupNames.end(),
                       [this](const std::string& name) { return IsPopupInQueue(name); });
}

// The event goes out first and also without menu models, so its listeners do not depend on them.
void PopupQueue::ActivateModelAnchors(bool active) {
    m_owner.modelAnchorsActivated.Invoke(active);
    engine::GameObject* models = m_owner.menuModels.get();
    if (!models) return;
    // Over the board screen the board preview resets its own effect instead.
    const bool boardScreen = m_owner.screens.TopName() == UIScreens::BOARD_SCREEN;
    VisitChildrenFirst(*models->transform(), [&](engine::GameObject& object) {
        CharacterModel* model = object.GetComponent<CharacterModel>();
        if (!model || model->animationsIgnorePause) return;
        // Stopping reaches inactive models too, while starting is limited to those active in the
        // hierarchy.
        if (!active)
            model->StopIdleAnimations();
        else if (!boardScreen && object.activeInHierarchy())
            model->StartIdleAnimations(ModelScreen::Character);
    });
}
