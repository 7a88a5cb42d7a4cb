#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include "events/records/OvEventType.h"

#include <optional>

// The badge on the menu's event button: shown for an active special event unless
// the popup of the same kind of event was shown less than five whole days ago.
class EventButtonBreadcrumb : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _breadcrumb;

    void OnEnable() override;
    void OnDisable() override;
    ENGINE_REFERENCES(EventButtonBreadcrumb, _breadcrumb);
    void ShowBreadcrumb();
    void HideBreadcrumb();
    void CheckForUnseenEventPopup();
    void PopupWasShown(const std::string& popupName);

private:
    // What the enabled badge follows; a copy starts without it.
    struct Following {
        // The type of the manager found at the last check: the manager itself may be
        // replaced before a popup shows.
        std::optional<OvEventType> activeEventManager;
        Connection started;
        Connection changed;
        Connection finished;
        Connection popupShown;
    };
    engine::FreshInCopies<Following> m_following;
};
