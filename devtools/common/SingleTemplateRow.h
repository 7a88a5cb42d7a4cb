// A list row made from the one cell template a tester list has.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/framework/list/Container.h"

#include <memory>

namespace DevTools {

// The row's container, made from `cellTemplate` on first use (none while there is
// no template); outside a measure pass its `Cell` is handed to `fill`.
template <typename Cell, typename Fill>
std::shared_ptr<UI::TScrollView::Container> SingleTemplateRow(std::shared_ptr<UI::TScrollView::Container> container,
                                                              const engine::Ref<engine::GameObject>& cellTemplate,
                                                              bool isMeasurePass, Fill&& fill) {
    if (!container) {
        engine::GameObject* prefab = cellTemplate.get();
        if (!prefab) return nullptr;
        container = std::make_shared<UI::TScrollView::Container>(*prefab);
    }
    if (isMeasurePass) return container;
    engine::GameObject* instance = container->prefabInstance.get();
    if (auto* cell = instance ? instance->GetComponent<Cell>() : nullptr) fill(*cell);
    return container;
}

} // namespace DevTools
