#pragma once
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/controls/DragScrollView.h"
#include "ui/framework/list/Container.h"

#include <boost/describe/enum_to_string.hpp>

#include <memory>
#include <string>
#include <type_traits>

// What the lists' adapters do alike for a row: make its view from a template with
// what the adapter keeps of it, lock its drag and report a row kind they have no
// view for.
namespace UI::TScrollView {

// A view of the template holding what `read` takes from its instance (under the
// parent when one is given); none without a template.
template <class Read>
std::shared_ptr<Container> NewRowView(const engine::GameObject* prefab, Read read,
                                      engine::Transform* parent = nullptr) {
    if (!prefab) return nullptr;
    auto container = parent ? std::make_shared<Container>(*prefab, parent) : std::make_shared<Container>(*prefab);
    std::invoke_result_t<Read, engine::GameObject&> references{};
    if (engine::GameObject* instance = container->prefabInstance.get()) references = read(*instance);
    container->controlComponent = references;
    return container;
}

// On every binding, not only at creation: a recycled view must not keep the drag
// lock of the row it showed before.
inline void LockRowDrag(engine::GameObject* instance, bool locked) {
    if (auto* drag = instance ? instance->GetComponent<engine::ui::DragScrollView>() : nullptr)
        drag->SetEnabled(!locked);
}

template <class Kind>
void LogUnknownRowKind(Kind kind) {
    engine::Debug::LogError(std::string("No cell type match for: ") + boost::describe::enum_to_string(kind, "?"));
}

} // namespace UI::TScrollView
