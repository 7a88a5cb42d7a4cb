#pragma once
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/RefParts.h"

// The referenced parts of a reward screen turned on or off, given a text or
// coloured, or destroyed: one that is missing or already destroyed is left alone.
// Main thread only.
namespace rewards {

using refparts::SetActive;
using refparts::SetText;

// The object destroyed and the reference let go.
inline void DestroyAndForget(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.get()) engine::Destroy(go);
    object = nullptr;
}

// A component's object: a label, a panel, a made icon's transform.
template <class C>
void DestroyAndForget(engine::Ref<C>& part) {
    if (C* c = part.get()) engine::Destroy(c->gameObject());
    part = nullptr;
}

// A widget's colour: a sprite's tint, a label's text.
template <class W>
void SetColor(const engine::Ref<W>& widget, engine::Color color) {
    if (W* w = widget.get()) w->SetColor(color);
}

// A label's text colour and the colour of its shadow or outline.
inline void SetColors(const engine::Ref<engine::ui::Label>& label, engine::Color color, engine::Color effect) {
    if (engine::ui::Label* l = label.get()) {
        l->SetColor(color);
        l->SetEffectColor(effect);
    }
}

// A sprite drawn with a gradient from top to bottom.
inline void SetGradient(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color top, engine::Color bottom) {
    if (engine::ui::Sprite* s = sprite.get()) {
        s->SetApplyGradient(true);
        s->SetGradientTop(top);
        s->SetGradientBottom(bottom);
    }
}

} // namespace rewards
