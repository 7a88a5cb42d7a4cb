#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/Exceptions.h"
#include "storage/TypeDescriptor.h"
#include "storage/Value.h"

// Member renames and abstract-to-concrete bindings for one TessalSerializer, set up
// in code without marking the records. A member may accept several keys on reading
// (tried in registration order, then its own name) and have one key it is written
// under. Register everything before the mapping is handed to serializers; lookups
// only read.
namespace Tessal::Common::Serialization {

using storage::TypeDescriptor;
using storage::TypeOf;

class TessalSerializerMapping {
public:
    struct Member {
        const TypeDescriptor* type = nullptr;
        std::string name;
        friend bool operator==(const Member&, const Member&) = default;
        friend auto operator<=>(const Member& a, const Member& b) {
            if (a.type != b.type) return std::less<const TypeDescriptor*>{}(a.type, b.type) ? -1 : 1;
            return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
        }
    };

    template <class Abstract>
    class MapFrom {
    public:
        explicit MapFrom(TessalSerializerMapping& mapping) : _mapping(mapping) {}
        template <class Concrete>
        TessalSerializerMapping& To() {
            return _mapping.Map(&TypeOf<Abstract>(), &TypeOf<Concrete>());
        }

    private:
        TessalSerializerMapping& _mapping;
    };

    // Registers `serializedPropertyName` as an accepted key of the member, and as its
    // written key when `useWhenSerializing`.
    TessalSerializerMapping& Map(const TypeDescriptor* containingType, std::string_view memberName,
                                 std::string_view serializedPropertyName, bool useWhenSerializing = false);
    // The same with the member designated by a pointer to a described field or getter
    // of T (also one T inherits): Map<Record>(&Record::score, "s").
    template <class T, class P>
    TessalSerializerMapping& Map(P memberExpression, std::string_view serializedPropertyName,
                                 bool useWhenSerializing = false);
    // Binds an abstract type to the type built in its place.
    TessalSerializerMapping& Map(const TypeDescriptor* fromAbstractType, const TypeDescriptor* toConcreteType);
    template <class Abstract>
    MapFrom<Abstract> Map() {
        return MapFrom<Abstract>(*this);
    }

    const TypeDescriptor* GetConcreteType(const TypeDescriptor* abstractType) const;
    std::string GetSerializedNameForMember(const TypeDescriptor* containingType, std::string_view memberName,
                                           bool useMappingOfBaseTypes) const;
    bool TryGetValueForMember(const TypeDescriptor* containingType, std::string_view memberName,
                              const storage::ValueDict& properties, storage::Value& value,
                              bool useMappingOfBaseTypes) const;

private:
    bool TryGetMappedValueForMember(const TypeDescriptor* containingType, std::string_view memberName,
                                    const storage::ValueDict& properties, storage::Value& value) const;
    // Bases nearest first along the first-base chain, then every other base (the
    // C++ stand-in for interfaces) in declaration order.
    static std::vector<const TypeDescriptor*> BaseTypesThenInterfaces(const TypeDescriptor* type);

    std::optional<std::map<Member, std::vector<std::string>>> _deserializeMemberMapping;
    std::optional<std::map<Member, std::string>> _serializeMemberMapping;
    std::optional<std::map<const TypeDescriptor*, const TypeDescriptor*>> _bindings;
};

template <class T, class P>
TessalSerializerMapping& TessalSerializerMapping::Map(P memberExpression, std::string_view serializedPropertyName,
                                                      bool useWhenSerializing) {
    namespace bd = boost::describe;
    std::string_view name;
    auto match = [&](auto D) {
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(decltype(D)::pointer)>, P>)
            if (name.empty() && decltype(D)::pointer == memberExpression) name = D.name;
    };
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access | bd::mod_inherited>>(match);
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access | bd::mod_inherited | bd::mod_function>>(match);
    if (name.empty())
        throw Tessal::Common::Utility::ArgumentException("Parameter must be a member expression", "memberExpression");
    return Map(&TypeOf<T>(), name, serializedPropertyName, useWhenSerializing);
}

} // namespace Tessal::Common::Serialization
