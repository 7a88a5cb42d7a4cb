#pragma once
#include "composition/CompositionRoot.h"
#include "engine/resources/Resources.h"

#include <string_view>

namespace templaterow {

template <class First, class... Rest>
void Register() {
    engine::Resources::RegisterTemplate<First>();
    (engine::Resources::RegisterTemplate<Rest>(), ...);
}

// The last registered goes first.
template <class First, class... Rest>
void Unregister() {
    if constexpr (sizeof...(Rest) > 0) Unregister<Rest...>();
    engine::Resources::UnregisterTemplate<First>();
}

} // namespace templaterow

// The row of the templates of `Templates`, registered in the order written and taken
// out in reverse on stop (each class as `engine::Resources::RegisterTemplate<T>` reads it).
template <class... Templates>
CompositionRoot::Row TemplateRow(std::string_view what, std::string_view implementation, CompositionRoot::When when) {
    static_assert(sizeof...(Templates) > 0, "a template row names its templates");
    return {what, implementation, when, &templaterow::Register<Templates...>, &templaterow::Unregister<Templates...>};
}
