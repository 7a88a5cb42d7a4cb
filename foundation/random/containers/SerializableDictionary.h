#pragma once
#include "engine/loop/Debug.h"
#include "foundation/random/containers/OrderedMap.h"

#include <stdexcept>
#include <string>
#include <vector>

// A dictionary that the engine's serializer can store: before serialization its
// pairs are copied into two parallel lists, after deserialization they are read
// back from them. The pairs keep their insertion order, which is the order stored.
namespace VARNOK::Components::Utilities {

template <class TKey, class TValue, class Map = OrderedMap<TKey, TValue>>
class SerializableDictionary : public Map {
public:
    std::string ErrorMsgFormat = "There are {0} keys and {1} values after deserialization. Make surethat both key "
                                 "and value types are serializable.";
    // The serialized form; valid between OnBeforeSerialize and OnAfterDeserialize.
    std::vector<TKey> _keys;
    std::vector<TValue> _values;

    SerializableDictionary() = default;

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    // Unequal list lengths or a repeated key fail the load and leave the dictionary empty.
    void OnAfterDeserialize() {
        Map::clear();
        if (_keys.size() != _values.size()) {
            throw std::runtime_error(
                engine::FormatIndexed(ErrorMsgFormat, {std::to_string(_keys.size()), std::to_string(_values.size())}));
        }
        Map loaded;
        for (size_t i = 0; i < _keys.size(); ++i) {
            if (!loaded.emplace(_keys[i], _values[i]).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        }
        static_cast<Map&>(*this) = std::move(loaded);
    }
};

} // namespace VARNOK::Components::Utilities
