#pragma once
#include "engine/resources/ScriptableObject.h"
#include "foundation/Event.h"
#include "foundation/logging/Log.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Fills the public static fields of an accessor class with the loaded assets whose
// names equal the field names. An accessor lists the asset types it takes in a
// TypeListAttribute and describes its static fields (shared pointers to assets)
// with Boost.Describe:
//
//   struct Themes {
//       using TypeList = TypeListAttribute<Theme>;
//       static inline std::shared_ptr<Theme> Night;
//       static inline std::shared_ptr<Theme> Day;
//       BOOST_DESCRIBE_CLASS(Themes, (), (Night, Day), (), ())
//   };
//   ScriptablesAccessor::UpdateFields<Themes>();
//
// Failures are logged on the Utilities category and leave the field empty.
// Main thread only.
namespace VARNOK::Components::Utilities::Scriptables {

// On an accessor class: the asset types whose fields UpdateFields fills, in order.
template <class... Listed>
class TypeListAttribute : public Attribute {
public:
    TypeListAttribute() : Types{&TypeOf<Listed>()...} {}
    std::vector<const TypeInfo*> Types;
};

// Editor-only attributes: choosing assets in a field, and rules for asset classes.
class ScriptablesPopupAttribute : public Attribute {
public:
    explicit ScriptablesPopupAttribute(const TypeInfo* type) : Type(type) {}
    const TypeInfo* Type;
    std::string Namespace;
    std::string PathContains;
    bool HasNoneOption = true;
};
class ScriptablesSafeDeleteAttribute : public Attribute {
public:
    bool IsEnabled = true;
};
class ScriptablesUniqueNameAttribute : public Attribute {
public:
    bool IsEnabled = true;
};

namespace detail {
template <class T>
struct AssetPointer : std::false_type {};
template <class T>
struct AssetPointer<std::shared_ptr<T>> : std::true_type {
    using Asset = T;
};
template <class C>
concept CarriesTypeList = requires {
    typename C::TypeList;
};
template <class L>
struct TypeListOf;
template <class... Types>
struct TypeListOf<TypeListAttribute<Types...>> {
    using List = boost::mp11::mp_list<Types...>;
};
} // namespace detail

// One static field of an accessor: its name and where it lives.
template <class P>
struct StaticField {
    std::string_view name;
    std::shared_ptr<P>* value;
};

class ScriptablesAccessor {
public:
    // Public, static and declared on the class only.
    static constexpr BindingFlags PublicStaticFields =
        BindingFlags::Public | BindingFlags::Static | BindingFlags::DeclaredOnly;

    // Raised with each listed type once its fields are filled.
    static Event<const TypeInfo&>& OnUpdatedFields() {
        static Event<const TypeInfo&> event;
        return event;
    }

    template <class C>
    static constexpr bool CanUpdateFields() {
        return detail::CarriesTypeList<C>;
    }

    template <class C>
    static void UpdateFields() {
        if constexpr (detail::CarriesTypeList<C>) {
            using Types = typename detail::TypeListOf<typename C::TypeList>::List;
            boost::mp11::mp_for_each<boost::mp11::mp_transform<boost::mp11::mp_identity, Types>>([](auto listed) {
                using L = typename decltype(listed)::type;
                PopulateFieldsOfType<L, C>([](const std::shared_ptr<L>& asset, std::string_view fieldName) {
                    return asset && asset->name() == fieldName;
                });
                OnUpdatedFields().Invoke(TypeOf<L>());
            });
        }
    }

    // Fills C's public static fields whose type holds an L (or a class derived from
    // it), each with the first loaded L that the comparator accepts for the field.
    template <class L, class C>
    static void
    PopulateFieldsOfType(const std::function<bool(const std::shared_ptr<L>&, std::string_view fieldName)>& comparator) {
        using Fields = boost::describe::describe_members<C, boost::describe::mod_public | boost::describe::mod_static>;
        std::vector<std::shared_ptr<L>> loaded;
        bool gathered = false;
        boost::mp11::mp_for_each<Fields>([&](auto field) {
            using Stored = std::remove_pointer_t<decltype(field.pointer)>;
            if constexpr (detail::AssetPointer<Stored>::value) {
                using P = typename detail::AssetPointer<Stored>::Asset;
                if constexpr (std::is_base_of_v<L, P>) {
                    if (!gathered) {
                        loaded = engine::ScriptableObject::FindObjectsOfTypeAll<L>();
                        gathered = true;
                    }
                    std::shared_ptr<L> match;
                    for (const std::shared_ptr<L>& candidate : loaded)
                        if (comparator(candidate, field.name)) {
                            match = candidate;
                            break;
                        }
                    PopulateFieldOfType<L>(StaticField<P>{field.name, field.pointer}, match);
                }
            }
        });
    }

    // Clears the field, then stores the asset when the field's type can hold it.
    template <class L, class P>
    static void PopulateFieldOfType(StaticField<P> field, const std::shared_ptr<L>& asset) {
        field.value->reset();
        if (!asset) return;
        if (auto typed = std::dynamic_pointer_cast<P>(asset)) {
            *field.value = std::move(typed);
            return;
        }
        Log::Utilities().LogErrorFormat(
            "Cannot assign asset with name '{0}' of type '{1}' to field '{2}' with type '{3}'", asset->name(),
            FullNameOf(typeid(*asset)), field.name, TypeOf<P>().FullName());
    }

private:
    static std::string FullNameOf(const std::type_info& type) {
        std::string simple, full, module, definitionSimple, definitionFull;
        TypeRegistry::SplitName(TypeRegistry::Demangle(type), simple, full, module, definitionSimple, definitionFull);
        return full;
    }
};

} // namespace VARNOK::Components::Utilities::Scriptables
