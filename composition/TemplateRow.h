#pragma once
#include "composition/CompositionRoot.h"
#include "engine/resources/Resources.h"

#include <string_view>

// The row of a class that registers a table of templates itself, and what goes with
// them: `static void Register();` on start and `static void Unregister();` on stop.
template <class Group>
CompositionRoot::Row GroupRow(std::string_view what, std::string_view implementation, CompositionRoot::When when) {
    return {what, implementation, when, &Group::Register, &Group::Unregister};
}

// The row of the template classes `Templates` (each as engine::Resources::RegisterTemplate<T>
// reads it), registered in the order written and taken out in reverse on stop.
template <class... Templates>
CompositionRoot::Row TemplateRow(std::string_view what, std::string_view implementation, CompositionRoot::When when) {
    static_assert(sizeof...(Templates) > 0, "a template row names its templates");
    return GroupRow<engine::TemplateGroup<Templates...>>(what, implementation, when);
}
