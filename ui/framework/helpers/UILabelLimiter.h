#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Ends an over-long text with "...": when it starts, a label on its object that
// shows less than its whole text (and more than three characters of it) shows
// what fits less its last three characters, followed by "...". Once; later texts
// are left alone. Main thread only.

class UILabelLimiter : public engine::Behaviour {
public:
    UILabelLimiter() = default;
    UILabelLimiter(const UILabelLimiter&) = default;

    void Awake() override;
    void Start() override;

protected:
    ENGINE_REFERENCES(UILabelLimiter, _label);

private:
    engine::Ref<engine::ui::Label> _label;
};
