#pragma once
// What the grid and the table share: each arranges its children when it starts, and
// SetRepositionNow has it arrange them again at the next settle (engine/ui/core/Toolkit.h).
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Toolkit.h"

namespace engine::ui {

class RepositionedLayout : public Behaviour, public ILayoutClient {
public:
    bool repositionNow() const { return m_repositionNow; }
    void SetRepositionNow(bool value);
    // Arranges the children now.
    virtual void Reposition() = 0;

    void Start() override;
    void OnEnable() override;
    void SettleLayout() override;

protected:
    RepositionedLayout() = default;
    RepositionedLayout(const RepositionedLayout&) = default;

    bool m_repositionNow = false;
};

} // namespace engine::ui
