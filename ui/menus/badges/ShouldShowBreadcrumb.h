#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <cstdint>
#include <string>

// An on/off badge for the multi-stage store promotion: on the front screen it shows
// while the promotion was last shown before its fixed start. Evaluated when enabled,
// when the screen changes and when the application resumes (as on the front
// screen); without a current promotion the badge is left as it is. Main thread only.
class ShouldShowBreadcrumb : public engine::Behaviour {
public:
    enum class BreadcrumbType : int32_t { None = 0, MultistagePromotion = 1 };

    // ---- template values
    engine::Ref<engine::GameObject> _breadcrumb;
    BreadcrumbType _breadcrumbType = BreadcrumbType::None;

    ShouldShowBreadcrumb() = default;

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(ShouldShowBreadcrumb, _breadcrumb);

private:
    void Evaluate(const std::string& screen);

    engine::Subscription _screenChanged;
    engine::Subscription _resumed;
};
