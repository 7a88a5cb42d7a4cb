/*
 * Stores a selection mode and an optional redirect transform and hands both back through
 * accessors; no code here acts on either. The mode can be changed after construction, while the
 * target has no setter.
 */
#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Tells the editor's selection tools what to select instead of its object; nothing at
// run time.
namespace VARNOK::Common::Components {

enum class DeselectMeMode : int32_t {
    Enabled = 0,
    Disabled = 1,
    EnabledRedirectToTarget = 2,
    EnabledRedirectToParent = 3,
};
// The enumerators are repeated by hand, so a new mode must be added here too or description-based
// code will not see it.
BOOST_DESCRIBE_ENUM(DeselectMeMode, Enabled, Disabled, EnabledRedirectToTarget, EnabledRedirectToParent)

class DeselectMeComponent : public engine::Behaviour {
public:
    DeselectMeComponent() = default;
    explicit DeselectMeComponent(Components::DeselectMeMode mode, engine::Transform* redirectTarget = nullptr)
        : _redirectTarget(redirectTarget), _deselectMeMode(mode) {}
    DeselectMeComponent(const DeselectMeComponent&) = default;

    engine::Transform* RedirectTarget() const { return _redirectTarget.get(); }
    // This accessor hides the enumeration's name inside the class, hence the Components::
    // qualifier wherever the type is meant.
    Components::DeselectMeMode DeselectMeMode() const { return _deselectMeMode; }
    void SetDeselectMeMode(Components::DeselectMeMode mode) { _deselectMeMode = mode; }

protected:
    ENGINE_REFERENCES(DeselectMeComponent, _redirectTarget);

private:
    engine::Ref<engine::Transform> _redirectTarget;
    Components::DeselectMeMode _deselectMeMode = Components::DeselectMeMode::Enabled;
};

} // namespace VARNOK::Common::Components
