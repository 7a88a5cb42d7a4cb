#include "foundation/utilities/reflection/ToStringObject.h"

#include <stdexcept>

namespace VARNOK::Components::Utilities {

std::string ToStringObject::ClassName(const std::type_info& type) {
    if (const TypeInfo* record = TypeRegistry::Find(type)) return record->Name();
    std::string simple, full, module, definitionSimple, definitionFull;
    TypeRegistry::SplitName(TypeRegistry::Demangle(type), simple, full, module, definitionSimple, definitionFull);
    return simple;
}

void ToStringObject::AddText(std::string_view name, std::string text) {
    if (_members.contains(name)) throw std::invalid_argument("An item with the same key has already been added.");
    _members.insert({std::string(name), std::move(text)});
}

std::string ToStringObject::ToString() const {
    std::string out = "[" + _objectTypeName + (_isOneLine ? " (" : "...\n(\n");
    size_t index = 0;
    for (const auto& [name, value] : _members) {
        if (value.empty())
            out += "<color=red>" + name + "=" + value + "</color>";
        else
            out += name + "=" + value;
        if (++index < _members.size()) {
            out += ", ";
            if (!_isOneLine) out += '\n';
        }
    }
    if (!_isOneLine) out += '\n';
    out += ")]";
    if (!_isOneLine) out += '\n';
    return out;
}

} // namespace VARNOK::Components::Utilities
