/*
 * Gives the serializer tests records whose members are described through Boost.Describe, so they
 * can be walked by reflection and compared with operator==. Everything nests Inner by value, in a
 * vector and behind a shared pointer, so one record covers scalars, containers and nesting
 * together. The PrintTo overload sits in namespace storage because GoogleTest finds it by
 * argument-dependent lookup on Value.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/utilities/time/DateTime.h"
#include "storage/Decimal.h"
#include "storage/Guid.h"
#include "storage/TypeDescriptor.h"
#include "storage/Value.h"
#include "storage/json/text/TessalJson.h"

// Records shared by the serializer tests.
namespace serialtest {

// Each value is a single bit, so Red together with Blue is 5, a number that matches no enumerator.
enum class Color : int32_t { Red = 1, Green = 2, Blue = 4 };
BOOST_DESCRIBE_ENUM(Color, Red, Green, Blue)
STORAGE_FLAGS_ENUM(Color)

enum class Mode : uint8_t { Off = 0, On = 1 };
BOOST_DESCRIBE_ENUM(Mode, Off, On)

struct Inner {
    int32_t value = 0;
    std::string label;
    friend bool operator==(const Inner&, const Inner&) = default;
};
// The empty first list says there are no base classes.
BOOST_DESCRIBE_STRUCT(Inner, (), (value, label))

// One member of each kind the serializer carries.
struct Everything {
    bool flag = false;
    char16_t letter = u'a';
    int8_t tiny = 0;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t number = 0;
    uint32_t unsignedNumber = 0;
    int64_t big = 0;
    uint64_t unsignedBig = 0;
    float single = 0;
    double real = 0;
    storage::Decimal money;
    std::string text;
    DateTime when;
    DateTimeOffset whenOffset;
    storage::Guid id;
    std::vector<uint8_t> blob;
    Color color = Color::Red;
    Mode mode = Mode::Off;
    // Empty by default, as shared is null by default; a test must fill both to cover the present
    // case.
    std::optional<int32_t> maybe;
    std::vector<int32_t> list;
    std::set<std::string> tags;
    std::map<std::string, int32_t> scores;
    std::map<Color, std::string> byColor;
    Inner inner;
    std::vector<Inner> inners;
    std::shared_ptr<Inner> shared;
    storage::Value dynamic;
    friend bool operator==(const Everything&, const Everything&) = default;
};
// A member added to the struct must be added here too: the defaulted comparison picks it up by
// itself, this list does not.
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (flag, letter, tiny, byte, shortValue, ushortValue, number, unsignedNumber, big, unsignedBig,
                       single, real, money, text, when, whenOffset, id, blob, color, mode, maybe, list, tags, scores,
                       byColor, inner, inners, shared, dynamic))

inline bool operator==(const std::shared_ptr<Inner>& a, const std::shared_ptr<Inner>& b) {
    // Compares contents, not addresses: two nulls are equal, a null and a record are not. The null
    // checks come first so that neither pointer is dereferenced when empty.
    return (!a && !b) || (a && b && *a == *b);
}

} // namespace serialtest

namespace storage {
// Test failures show values as compact JSON with their kind.
inline void PrintTo(const Value& value, std::ostream* os) {
    *os << "kind " << static_cast<int>(value.Kind()) << " "
        << Tessal::Common::Serialization::Parsing::TessalJson::Serialize(
               Tessal::Common::Serialization::Parsing::ValueRef::Of(value), nullptr, false);
}
} // namespace storage
