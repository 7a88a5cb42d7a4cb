#pragma once
#include "engine/scene/Census.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A component names its references into its own tree once:
//
//     ENGINE_REFERENCES(MyPopup, _icon, _buttons, _parts);   // in the class
//     ENGINE_REMAP_REFERENCES(MyPopup, UIPopup)               // in its source
//
// describes those members and overrides OnInstantiated to point each of them (a
// Ref, a vector, array or optional of them, or a described struct holding them) at
// the copy when it pointed into the copied tree. Those reaching outside stay. A
// shared resource the steps use (a clip, a material) may be listed too: a copy shares
// it, and the census (engine/scene/Census.h) tells whether it was ever set.
namespace engine {

template <class T>
void RemapReferences(const CloneMap& map, T& value);
template <class T>
bool VisitReference(ReferenceVisitor& visitor, std::string_view name, const T& value);

namespace detail {
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool kIsSequence = false;
template <class T, class A>
inline constexpr bool kIsSequence<std::vector<T, A>> = true;
template <class T, std::size_t N>
inline constexpr bool kIsSequence<std::array<T, N>> = true;
template <class T>
inline constexpr bool kDependentFalse = false;
} // namespace detail

template <class T>
void RemapReferences(const CloneMap& map, T& value) {
    if constexpr (detail::kIsRef<T>) {
        map.Remap(value);
    } else if constexpr (detail::kIsShared<T>) {
        (void)map; // shared with the template
    } else if constexpr (detail::kIsOptional<T>) {
        if (value) RemapReferences(map, *value);
    } else if constexpr (detail::kIsSequence<T>) {
        for (auto& element : value)
            RemapReferences(map, element);
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
        boost::mp11::mp_for_each<Members>([&](auto member) { RemapReferences(map, value.*member.pointer); });
    } else {
        static_assert(detail::kDependentFalse<T>, "a listed reference is a Ref, a container of them or described");
    }
}

// Whether the value holds something, telling the visitor each listed name below it: a
// sequence by its own name (set when an element is) and a described struct by its
// fields ("_rows[].label" for the fields of a sequence's structs).
template <class T>
bool VisitReference(ReferenceVisitor& visitor, std::string_view name, const T& value) {
    if constexpr (detail::kIsRef<T> || detail::kIsShared<T>) {
        const bool set = value != nullptr;
        visitor.Reference(name, set);
        return set;
    } else if constexpr (detail::kIsOptional<T>) {
        if (value) return VisitReference(visitor, name, *value);
        visitor.Reference(name, false);
        return false;
    } else if constexpr (detail::kIsSequence<T>) {
        using Element = typename T::value_type;
        bool any = false;
        if constexpr (boost::describe::has_describe_members<Element>::value) {
            const std::string inner = std::string(name) + "[]";
            for (const auto& element : value)
                any = VisitReference(visitor, inner, element) || any;
        } else {
            for (const auto& element : value)
                any = any || (element != nullptr);
        }
        visitor.Reference(name, any);
        return any;
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
        bool any = false;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            any = VisitReference(visitor, std::string(name) + "." + member.name, value.*member.pointer) || any;
        });
        return any;
    } else {
        static_assert(detail::kDependentFalse<T>, "a listed reference is a Ref, a container of them or described");
    }
}

template <class T>
void VisitListedReferences(ReferenceVisitor& visitor, const T& component) {
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { VisitReference(visitor, member.name, component.*member.pointer); });
}

} // namespace engine

// In the class: describes the listed members and declares the overrides.
#define ENGINE_REFERENCES(Class, ...)                                                                                  \
    BOOST_DESCRIBE_CLASS(Class, (), (), (), (__VA_ARGS__))                                                             \
    void OnInstantiated(const engine::CloneMap& map) override;                                                         \
    void VisitReferences(engine::ReferenceVisitor& visitor) const override

// In the source, where the referenced types are complete: the override, after the base's.
// A component that cannot be copied is made anew in a copy, so its references (and
// every value of its template) would never reach it: it must stay copyable.
#define ENGINE_REMAP_REFERENCES(Class, Base)                                                                           \
    static_assert(std::is_copy_constructible_v<Class>, #Class " is copied with its template's values");                \
    ENGINE_REMAP_BASE_REFERENCES(Class, Base)

// The same for a class copied only as a part of its derived classes (abstract, or
// with a protected copy): each concrete class's own remap checks that it copies.
#define ENGINE_REMAP_BASE_REFERENCES(Class, Base)                                                                      \
    void Class::OnInstantiated(const engine::CloneMap& map) {                                                          \
        Base::OnInstantiated(map);                                                                                     \
        engine::RemapReferences(map, *this);                                                                           \
    }                                                                                                                  \
    void Class::VisitReferences(engine::ReferenceVisitor& visitor) const {                                             \
        Base::VisitReferences(visitor);                                                                                \
        engine::VisitListedReferences(visitor, *this);                                                                 \
    }
