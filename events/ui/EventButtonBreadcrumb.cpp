#include "events/ui/EventButtonBreadcrumb.h"

#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"

void EventButtonBreadcrumb::OnEnable() {
    m_started = OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { CheckForUnseenEventPopup(); });
    m_changed = OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] { CheckForUnseenEventPopup(); });
    m_finished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { HideBreadcrumb(); });
    m_popupShown = UIScreenController::OnPopupShown.Subscribe([this](const std::string& name) { PopupWasShown(name); });
    CheckForUnseenEventPopup();
}

void EventButtonBreadcrumb::OnDisable() {
    m_started = {};
    m_changed = {};
    m_finished = {};
    m_popupShown = {};
}

void EventButtonBreadcrumb::ShowBreadcrumb() {
    if (engine::GameObject* badge = _breadcrumb.get()) badge->SetActive(true);
}

void EventButtonBreadcrumb::HideBreadcrumb() {
    if (engine::GameObject* badge = _breadcrumb.get()) badge->SetActive(false);
}

void EventButtonBreadcrumb::CheckForUnseenEventPopup() {
    HideBreadcrumb();
    IEventManager* manager = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
    _activeEventManager = manager ? std::optional(manager->GetEventType()) : std::nullopt;
    if (!manager) return;
    int32_t days = (Tessal::CDateTime::UtcNow() - UserSave::lastEventShownTimestamp()).Days();
    if (*_activeEventManager == UserSave::lastEventTypeShown() && days < 5) return;
    ShowBreadcrumb();
}

void EventButtonBreadcrumb::PopupWasShown(const std::string& popupName) {
    if (popupName != "EventsPopup" && popupName != "CharacterNameEventPopup") return;
    HideBreadcrumb();
    if (!_activeEventManager) return;
    UserSave::SetLastEventTypeShown(*_activeEventManager);
    UserSave::SetLastEventShownTimestamp(Tessal::CDateTime::UtcNow());
}
