#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

// The screen controller's floating collect text: a label under the overlay layer that
// fades in at a world point, rises 50 units and fades out, on game time (it stands
// still while the game is paused), with the fade and move routines it is made of.
// Part of UIScreenController; main thread only.

class CollectText {
public:
    // The owner runs the animations; the font is the scene's (the toolkit's default when unset).
    CollectText(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& overlayLayer,
                const std::shared_ptr<const engine::ui::Font>& font)
        : m_owner(owner), m_overlayLayer(overlayLayer), m_font(font) {}
    CollectText(const CollectText&) = delete;
    CollectText& operator=(const CollectText&) = delete;

    void SpawnCollectText(engine::Vector3 startPosition, std::string text);
    static engine::Routine AnimateAlpha(engine::Ref<engine::ui::Widget> label, float duration, float toAlpha);
    static engine::Routine MoveTransform(engine::Ref<engine::Transform> trans, float duration, engine::Vector3 toPos);

private:
    engine::Routine AnimateCollectText(engine::Ref<engine::ui::Label> collectText);

    engine::Behaviour& m_owner;
    const engine::Ref<engine::GameObject>& m_overlayLayer;
    const std::shared_ptr<const engine::ui::Font>& m_font;
};
