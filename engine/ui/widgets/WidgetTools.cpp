/*
 * Builds object trees in code: new children take the parent's layer, colliders are fitted to
 * widgets, and the next depth comes from a recursive walk over the tree.
 */
#include "engine/ui/widgets/WidgetTools.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"

#include <algorithm>
#include <climits>

namespace engine::ui {

namespace {

void SetLayerInTree(Transform& t, int32_t layer) {
    t.gameObject()->SetLayer(layer);
    for (int32_t i = 0; i < t.childCount(); ++i)
        SetLayerInTree(*t.GetChild(i), layer);
}

// The running maximum is passed down and handed back, so a branch without widgets returns `best`
// unchanged.
int32_t Deepest(const Transform& t, int32_t best) {
    for (const auto& component : t.gameObject()->components())
        if (const auto* widget = dynamic_cast<const Widget*>(component.get())) best = std::max(best, widget->depth());
    for (int32_t i = 0; i < t.childCount(); ++i)
        best = Deepest(*t.GetChild(i), best);
    return best;
}

} // namespace

GameObject* AddChild(GameObject& parent, std::string name) {
    GameObject* child = GameObject::Create(std::move(name));
    child->SetLayer(parent.layer());
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

GameObject* AddChild(GameObject& parent, const GameObject& prefab) {
    GameObject* child = Instantiate(&prefab, parent.transform(), false);
    // The copy's objects may carry other layers, so the parent's layer is written over the whole
    // tree, not just its top.
    if (child) SetLayerInTree(*child->transform(), parent.layer());
    return child;
}

BoxCollider* AddWidgetCollider(GameObject& object) {
    BoxCollider* collider = object.GetComponent<BoxCollider>();
    if (!collider) collider = object.AddComponent<BoxCollider>();
    collider->FitToWidget();
    return collider;
}

int32_t CalculateNextDepth(const GameObject& root) {
    const int32_t deepest = Deepest(*root.transform(), INT_MIN);
    // INT_MIN stands for no widget found, which keeps negative depths usable: a lone widget at -3
    // gives -2.
    return deepest == INT_MIN ? 0 : deepest + 1;
}

} // namespace engine::ui
