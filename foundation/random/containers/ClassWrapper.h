#pragma once
#include <cstddef>
#include <functional>
#include <utility>

namespace VARNOK::Components::Utilities {

// A value boxed in a class, equal to another when the values are equal.
template <class T>
class ClassWrapper {
public:
    T Value{};

    ClassWrapper() = default;
    explicit ClassWrapper(T value) : Value(std::move(value)) {}

    bool Equals(const ClassWrapper& other) const { return Value == other.Value; }
    size_t GetHashCode() const { return std::hash<T>{}(Value); }
    friend bool operator==(const ClassWrapper& a, const ClassWrapper& b) { return a.Equals(b); }
};

} // namespace VARNOK::Components::Utilities

template <class T>
struct std::hash<VARNOK::Components::Utilities::ClassWrapper<T>> {
    size_t operator()(const VARNOK::Components::Utilities::ClassWrapper<T>& w) const { return w.GetHashCode(); }
};
