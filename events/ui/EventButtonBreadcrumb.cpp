/*
 * Shows or hides the event button's badge by comparing the active event with the last one the
 * player was shown. Event starts and changes run the check, an event's end hides the badge, and
 * opening an event popup hides it and saves the kind and time. The next check reads that saved
 * pair back.
 */
#include "events/ui/EventButtonBreadcrumb.h"

#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"

ENGINE_REMAP_REFERENCES(EventButtonBreadcrumb, engine::Behaviour)

void EventButtonBreadcrumb::OnEnable() {
    m_following.started =
        OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { CheckForUnseenEventPopup(); });
    m_following.changed =
        OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] { CheckForUnseenEventPopup(); });
    m_following.finished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { HideBreadcrumb(); });
    m_following.popupShown =
        UIScreenController::OnPopupShown.Subscribe([this](const std::string& name) { PopupWasShown(name); });
    // An event may already be active when the button is enabled, and no start would then be raised
    // for it.
    CheckForUnseenEventPopup();
}

void EventButtonBreadcrumb::OnDisable() {
    m_following.started = {};
    m_following.changed = {};
    m_following.finished = {};
    m_following.popupShown = {};
}

void EventButtonBreadcrumb::ShowBreadcrumb() {
    if (engine::GameObject* badge = _breadcrumb.get()) badge->SetActive(true);
}

void EventButtonBreadcrumb::HideBreadcrumb() {
    if (engine::GameObject* badge = _breadcrumb.get()) badge->SetActive(false);
}

void EventButtonBreadcrumb::CheckForUnseenEventPopup() {
    // Hiding first lets each early return below leave the badge hidden.
    HideBreadcrumb();
    IEventManager* manager = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
    m_following.activeEventManager = manager ? std::optional(manager->GetEventType()) : std::nullopt;
    if (!manager) return;
    int32_t days = (Tessal::CDateTime::UtcNow() - UserSave::lastEventShownTimestamp()).Days();
    // Days() counts whole days, so 4 days and 23 hours gives 4 and keeps the badge hidden, while 5
    // days shows it again. An event of another kind shows it at once.
    if (*m_following.activeEventManager == UserSave::lastEventTypeShown() && days < 5) return;
    ShowBreadcrumb();
}

void EventButtonBreadcrumb::PopupWasShown(const std::string& popupName) {
    if (popupName != "EventsPopup" && popupName != "CharacterNameEventPopup") return;
    HideBreadcrumb();
    // Without an active event at the last check there is no kind to save, so the saved pair stays
    // as it was.
    if (!m_following.activeEventManager) return;
    UserSave::SetLastEventTypeShown(*m_following.activeEventManager);
    UserSave::SetLastEventShownTimestamp(Tessal::CDateTime::UtcNow());
}
