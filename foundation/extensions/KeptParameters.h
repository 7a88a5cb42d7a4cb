#pragma once
#include "foundation/random/containers/OrderedMap.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// An analytics event's parameters kept from one event to the next: each value is
// written over the last in place, so an event logged mid-run takes nothing from the
// heap once its texts fit. Keys are fixed when made. Main thread, like its events.
class KeptParameters {
public:
    static constexpr size_t kRoom = 32;

    KeptParameters(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            std::string value;
            value.reserve(kRoom);
            m_parameters.try_emplace(key, std::move(value));
        }
    }

    void Set(std::string_view key, std::string_view value) { Text(key).assign(value); }
    void Set(std::string_view key, int32_t value) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Text(key).assign(digits, static_cast<size_t>(end - digits));
    }
    // The key's value, for a text built in place.
    std::string& Text(std::string_view key) { return m_parameters.find(key)->second; }

    const OrderedMap<std::string, std::string>& parameters() const { return m_parameters; }

private:
    OrderedMap<std::string, std::string> m_parameters;
};
