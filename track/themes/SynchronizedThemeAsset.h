#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <vector>

// A record on a themed template for theming: the template's components that follow
// the theme, and whether they may be brought in step with it. An engine copy keeps
// both, its list pointing at the copy's own components.
class SynchronizedThemeAsset : public engine::Behaviour {
public:
    SynchronizedThemeAsset() = default;
    SynchronizedThemeAsset(const SynchronizedThemeAsset&) = default;

    std::vector<engine::Ref<engine::Component>>& ThemedComponents() { return _themedComponents; }
    bool CanSynchronize() const { return _canSynchronize; }
    void SetCanSynchronize(bool value) { _canSynchronize = value; }

protected:
    ENGINE_REFERENCES(SynchronizedThemeAsset, _themedComponents);

private:
    std::vector<engine::Ref<engine::Component>> _themedComponents;
    bool _canSynchronize = true;
};
