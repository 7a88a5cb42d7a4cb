// The adapter of a tester list whose rows are all made from one cell template.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ListAdapter.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace DevTools {

// Each row's container is made from the template on first use (none while there is
// no template); outside a measure pass its `Cell` is filled from the row's entry.
template <typename Item, typename Cell>
class SingleTemplateListAdapter : public UI::TScrollView::ListAdapter<Item> {
public:
    using Fill = void (*)(Cell& cell, const Item& item);

    SingleTemplateListAdapter(std::vector<Item> list, engine::GameObject* cellTemplate, Fill fill)
        : UI::TScrollView::ListAdapter<Item>(std::move(list)), _cellTemplate(cellTemplate), _fill(fill) {}

    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t index, bool isMeasurePass) override {
        if (!container) {
            engine::GameObject* prefab = _cellTemplate.get();
            if (!prefab) return nullptr;
            container = std::make_shared<UI::TScrollView::Container>(*prefab);
        }
        if (isMeasurePass) return container;
        engine::GameObject* instance = container->prefabInstance.get();
        if (auto* cell = instance ? instance->GetComponent<Cell>() : nullptr) _fill(*cell, this->GetDataItem(index));
        return container;
    }

private:
    engine::Ref<engine::GameObject> _cellTemplate;
    Fill _fill;
};

} // namespace DevTools
