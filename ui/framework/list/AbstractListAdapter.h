#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "ui/framework/list/Container.h"

#include <cstdint>
#include <memory>

// The data source of the list view: how many entries there are, which cell template
// kind (model type) each uses, and a filled cell for an entry. GetContainer gets a
// free cell of the entry's model type, or none, and returns the filled cell: a new
// one (made from the template of that model type) when it got none. An adapter must
// return a cell for every index from 0 to count - 1; the list view stops filling
// and logs when it does not. isMeasurePass is true when the list view only measures
// the entry and recycles the cell at once. An adapter that can make an empty cell of
// a model type (MakeContainer) lets the list view make its first cells ahead.

namespace UI::TScrollView {

class AbstractListAdapter {
public:
    virtual ~AbstractListAdapter() = default;

    // The entry to select after the change.
    engine::Event<int32_t> onNotifyDataSetChanged;

    virtual int32_t GetDataEntryCount() = 0;
    virtual std::shared_ptr<Container> GetContainer(std::shared_ptr<Container> container, int32_t dataIndex,
                                                    bool isMeasurePass) = 0;
    virtual int32_t GetModelType(int32_t index) {
        (void)index;
        return 0;
    }
    // A new, unfilled cell of the model type under the parent (none: at the scene's
    // root); none from an adapter that makes its cells only as GetContainer is asked.
    virtual std::shared_ptr<Container> MakeContainer(int32_t modelType, engine::Transform* parent) {
        (void)modelType;
        (void)parent;
        return nullptr;
    }

    void NotifyDataSetChanged(int32_t selection) {
        if (onNotifyDataSetChanged.HasSubscribers()) onNotifyDataSetChanged.Invoke(selection);
    }
};

} // namespace UI::TScrollView
