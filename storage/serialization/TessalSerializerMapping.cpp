/*
 * Holds three registries: keys accepted on reading, the key written, and concrete types bound to
 * abstract ones. The Map overloads check their arguments, fill the registries and return the
 * mapping so that calls can be chained. Member lookups start at the exact type and, when asked, go
 * on through its bases. Each lookup has a fallback, the member's own name or the type itself, so
 * an empty mapping changes nothing.
 */
#include "storage/serialization/TessalSerializerMapping.h"

namespace Tessal::Common::Serialization {

using namespace Tessal::Common::Utility;

TessalSerializerMapping& TessalSerializerMapping::Map(const TypeDescriptor* containingType, std::string_view memberName,
                                                      std::string_view serializedPropertyName,
                                                      bool useWhenSerializing) {
    if (!containingType) throw ArgumentNullException("containingType");
    if (memberName.empty()) throw ArgumentException("Value cannot be null or empty.", "memberName");
    // The name must exactly match a public instance field or a public property in the type's
    // descriptor. A type that is not a record leaves found false and is rejected the same way.
    bool found = false;
    if (containingType->IsRecord()) {
        const auto& record = containingType->Record();
        for (const auto& field : record.fields)
            if (field.isPublic && !field.isStatic && field.name == memberName) found = true;
        for (const auto& property : record.properties)
            if (property.isPublic && property.name == memberName) found = true;
    }
    if (!found)
        throw ArgumentException("Value does not match a public instance field or property in type.", "memberName");
    if (serializedPropertyName.empty())
        throw ArgumentException("Value cannot be null or empty.", "serializedPropertyName");

    Member member{containingType, std::string(memberName)};
    // The map is created by the first registration, which lets lookups test the optional and skip
    // the whole search when nothing was mapped.
    if (!_deserializeMemberMapping) _deserializeMemberMapping.emplace();
    (*_deserializeMemberMapping)[member].emplace_back(serializedPropertyName);
    if (useWhenSerializing) {
        if (!_serializeMemberMapping) _serializeMemberMapping.emplace();
        // Reading may accept several keys, but writing needs exactly one, so emplace refuses a
        // second written key for the same type and member.
        if (!_serializeMemberMapping->emplace(member, std::string(serializedPropertyName)).second)
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    containingType->fullName + "." + std::string(memberName));
    }
    return *this;
}

TessalSerializerMapping& TessalSerializerMapping::Map(const TypeDescriptor* fromAbstractType,
                                                      const TypeDescriptor* toConcreteType) {
    if (!fromAbstractType) throw ArgumentNullException("fromAbstractType");
    if (!toConcreteType) throw ArgumentNullException("toConcreteType");
    if (!toConcreteType->IsSameOrDerivedFrom(*fromAbstractType))
        throw InvalidCastException("Cannot assign a " + toConcreteType->fullName + " to a " +
                                   fromAbstractType->fullName);
    if (!_bindings) _bindings.emplace();
    if (!_bindings->emplace(fromAbstractType, toConcreteType).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + fromAbstractType->fullName);
    return *this;
}

// Follows one binding only: with A bound to B and B bound to C, A gives B. An unbound type comes
// back unchanged.
const TypeDescriptor* TessalSerializerMapping::GetConcreteType(const TypeDescriptor* abstractType) const {
    if (_bindings) {
        auto it = _bindings->find(abstractType);
        if (it != _bindings->end()) return it->second;
    }
    return abstractType;
}

// The type itself is not in the result, so callers try it first. For D with bases B and I, where B
// has bases A and J, the chain is B, A and the walk adds J, then I, giving B, A, J, I.
std::vector<const TypeDescriptor*> TessalSerializerMapping::BaseTypesThenInterfaces(const TypeDescriptor* type) {
    std::vector<const TypeDescriptor*> chain, others;
    if (!type->IsRecord()) return chain;
    for (const TypeDescriptor* t = type; t->IsRecord() && !t->Record().bases.empty();) {
        t = t->Record().bases.front().type;
        chain.push_back(t);
    }
    auto contains = [](const std::vector<const TypeDescriptor*>& list, const TypeDescriptor* t) {
        for (auto* x : list)
            if (x == t) return true;
        return false;
    };
    // Every other base anywhere in the hierarchy, depth first in declaration order.
    std::vector<const TypeDescriptor*> stack{type};
    while (!stack.empty()) {
        const TypeDescriptor* t = stack.back();
        stack.pop_back();
        const auto& bases = t->Record().bases;
        // Pushed in reverse so that the first declared base is popped first, which keeps the walk
        // in declaration order.
        for (auto it = bases.rbegin(); it != bases.rend(); ++it)
            stack.push_back(it->type);
        if (t != type && !contains(chain, t) && !contains(others, t)) others.push_back(t);
    }
    chain.insert(chain.end(), others.begin(), others.end());
    return chain;
}

std::string TessalSerializerMapping::GetSerializedNameForMember(const TypeDescriptor* containingType,
                                                                std::string_view memberName,
                                                                bool useMappingOfBaseTypes) const {
    if (!_serializeMemberMapping) return std::string(memberName);
    auto lookup = [&](const TypeDescriptor* type) -> const std::string* {
        auto it = _serializeMemberMapping->find(Member{type, std::string(memberName)});
        return it == _serializeMemberMapping->end() ? nullptr : &it->second;
    };
    // The exact type wins over its bases. If only a base maps score to s, a derived type gets s
    // when base mappings are used and score when they are not.
    if (const std::string* key = lookup(containingType)) return *key;
    if (!useMappingOfBaseTypes) return std::string(memberName);
    for (const TypeDescriptor* base : BaseTypesThenInterfaces(containingType))
        if (const std::string* key = lookup(base)) return *key;
    return std::string(memberName);
}

bool TessalSerializerMapping::TryGetMappedValueForMember(const TypeDescriptor* containingType,
                                                         std::string_view memberName,
                                                         const storage::ValueDict& properties,
                                                         storage::Value& value) const {
    // The optional is dereferenced without a test: callers must make sure the map exists, as
    // TryGetValueForMember does.
    auto it = _deserializeMemberMapping->find(Member{containingType, std::string(memberName)});
    if (it == _deserializeMemberMapping->end()) {
        value = storage::Value();
        return false;
    }
    for (const auto& key : it->second) {
        if (const storage::Value* found = properties.Find(key)) {
            value = *found;
            return true;
        }
    }
    value = storage::Value();
    return false;
}

bool TessalSerializerMapping::TryGetValueForMember(const TypeDescriptor* containingType, std::string_view memberName,
                                                   const storage::ValueDict& properties, storage::Value& value,
                                                   bool useMappingOfBaseTypes) const {
    if (_deserializeMemberMapping) {
        // Mapped keys win over the member's own name: with keys s and pts for score, an input
        // holding score 1 and pts 2 gives 2. Bases are tried even when the type has keys of its
        // own, as long as none of those is in the input.
        if (TryGetMappedValueForMember(containingType, memberName, properties, value)) return true;
        if (useMappingOfBaseTypes)
            for (const TypeDescriptor* base : BaseTypesThenInterfaces(containingType))
                if (TryGetMappedValueForMember(base, memberName, properties, value)) return true;
    }
    const storage::Value* found = properties.Find(memberName);
    value = found ? *found : storage::Value();
    return found != nullptr;
}

} // namespace Tessal::Common::Serialization
