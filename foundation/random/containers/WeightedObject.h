#pragma once
#include <cstdint>
#include <utility>

namespace VARNOK::Common::Utilities {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int32_t Weight() const = 0;
};

// An object with an integer weight; authored lists derive their entry types from it.
template <class T>
class WeightedObject : public IWeighted {
public:
    WeightedObject() = default;
    WeightedObject(T object, int32_t weight) : _weight(weight), _object(std::move(object)) {}

    int32_t Weight() const override { return _weight; }
    const T& Object() const { return _object; }

private:
    int32_t _weight = 1;
    T _object{};
};

} // namespace VARNOK::Common::Utilities
