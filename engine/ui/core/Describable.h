#pragma once
#include <string>

namespace engine::ui {

// Toolkit components describe themselves in the text dump of a tree
// (engine/ui/query/Query.h): one bracketed entry each, appended to `out`.
class IDescribable {
public:
    virtual ~IDescribable() = default;
    virtual void Describe(std::string& out) const = 0;
};

} // namespace engine::ui
