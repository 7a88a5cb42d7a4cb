#pragma once
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "game/records/PickupType.h"

#include <functional>
#include <string_view>
#include <vector>

class Glow;

// Shows and hides a pickup's mesh, glow and rings with its track object, and
// switches on the collider the pickup is caught by (on its object or an ancestor).
class PickupDefault : public engine::Behaviour {
public:
    using ActivateDelegate = std::function<void()>;
    static constexpr std::string_view kUnexpectedName = "Unexpected value here: ";

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<Glow> glow;
    std::vector<engine::Ref<engine::MeshRenderer>> rings;
    // Called on every activation.
    ActivateDelegate ActivatePickup;

    void Activate();
    void Deactivate();
    void SetVisible(bool isVisible);
    bool IsVisible() const;
    bool IsActive() const { return _shown._isActive; }
    engine::Collider* ParentCollider() const { return _shown.parentCollider.get(); }
    // The first collider on the object or up its ancestors; none when there is none.
    static engine::Collider* FindParentCollider(engine::Transform* transform);
    // By the name of its object; an unexpected name logs an error and answers JetPack.
    static PickupType ConvertSubclassInstanceToPickupType(const PickupDefault& pickupDefault);

    void Awake() override;

protected:
    ENGINE_REFERENCES(PickupDefault, meshRenderer, glow, rings);

private:
    void OnTrackActivate();

    // What it finds above it and whether it is shown; a copy finds its own.
    struct Shown {
        engine::Ref<engine::Collider> parentCollider;
        bool _isActive = false;
        bool _created = false;
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription m_activate;
    engine::Subscription m_deactivate;
};
