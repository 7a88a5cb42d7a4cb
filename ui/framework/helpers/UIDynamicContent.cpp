/*
 * Adds the template instances on the first enable; a flag keeps later enables from adding them
 * again.
 */
#include "ui/framework/helpers/UIDynamicContent.h"

#include "engine/ui/widgets/WidgetTools.h"

// Has no guard of its own: each direct call adds another set.
void UIDynamicContent::InitElements() {
    for (const engine::Ref<engine::GameObject>& element : PanelElements)
        if (const engine::GameObject* prefab = element.get()) engine::ui::AddChild(*gameObject(), *prefab);
}

void UIDynamicContent::OnEnable() {
    if (_initialized) return;
    _initialized = true;
    InitElements();
}
