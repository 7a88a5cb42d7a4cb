#pragma once
#include "engine/Bounds.h"
#include "engine/Component.h"

// What an object draws, as far as placement code needs it: an on/off switch and
// the box it covers. The box is given in the object's own space (a mesh's
// bounds); bounds() is the world-space box around it, through the transform.
namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    explicit Renderer(const Bounds& localBounds) : m_localBounds(localBounds) {}
    Renderer(const Renderer& other) = default;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetLocalBounds(const Bounds& value) { m_localBounds = value; }
    Bounds bounds() const;

private:
    Bounds m_localBounds;
    bool m_enabled = true;
};

} // namespace engine
