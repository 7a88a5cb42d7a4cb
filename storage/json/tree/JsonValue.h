#pragma once
#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One value of the in-house JSON data tree: null, a flag, a number, a text, an
// object (`JsonDict`) or an array (`JsonList`). Objects and arrays are shared, so a
// tree handed around is the same tree everywhere, as callers expect of a data tree
// they fill in place. A caller may also store a value of any other kind
// (`JsonValue::Other`); the text writer has no JSON form for it.
//
// The parser yields 64-bit integers, 32-bit integers (hexadecimal numbers of up to
// eight digits), 64-bit floats, texts, flags and null. Narrower numbers stored by
// callers keep their value: signed integers up to 32 bits and unsigned up to 16 bits
// are 32-bit integers, unsigned 32-bit ones 64-bit integers, floats 64-bit floats.
namespace VARNOK::Components::Json {

class JsonDict;
class JsonList;
using JsonDictPtr = std::shared_ptr<JsonDict>;
using JsonListPtr = std::shared_ptr<JsonList>;

enum class JsonValueKind : uint8_t { Null, Bool, Int32, Int64, UInt64, Double, String, Dict, List, Other };

class JsonValue {
public:
    JsonValue() noexcept {}
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) noexcept : m_kind(JsonValueKind::Bool) { m_flag = value; }
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char> && !std::is_same_v<I, char8_t> &&
             !std::is_same_v<I, char16_t> && !std::is_same_v<I, char32_t> && !std::is_same_v<I, wchar_t>)
        JsonValue(I value)
    noexcept {
        if constexpr (std::is_signed_v<I> ? sizeof(I) <= 4 : sizeof(I) <= 2) {
            m_kind = JsonValueKind::Int32;
            m_int32 = static_cast<int32_t>(value);
        } else if constexpr (std::is_signed_v<I> || sizeof(I) <= 4) {
            m_kind = JsonValueKind::Int64;
            m_int64 = static_cast<int64_t>(value);
        } else {
            m_kind = JsonValueKind::UInt64;
            m_uint64 = static_cast<uint64_t>(value);
        }
    }
    JsonValue(float value) noexcept : JsonValue(static_cast<double>(value)) {}
    JsonValue(double value) noexcept : m_kind(JsonValueKind::Double) { m_real = value; }
    JsonValue(std::string value) noexcept : m_kind(JsonValueKind::String) {
        new (&m_text) std::string(std::move(value));
    }
    JsonValue(std::string_view value) { EmplaceText(value); }
    JsonValue(const char* value) { EmplaceText(value); }
    JsonValue(JsonDictPtr value) noexcept;
    JsonValue(JsonListPtr value) noexcept;

    JsonValue(const JsonValue& other) { CopyFrom(other); }
    JsonValue(JsonValue&& other) noexcept { MoveFrom(other); }
    // Through a temporary, so that a value may be assigned one it holds itself
    // (an element of its own array).
    JsonValue& operator=(const JsonValue& other) {
        if (this != &other) {
            JsonValue copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this != &other) {
            JsonValue taken(std::move(other));
            Reset();
            MoveFrom(taken);
        }
        return *this;
    }
    ~JsonValue() {
        if (HoldsResources()) Release();
    }

    // A value of a kind that has no JSON form.
    static JsonValue Other(std::any value);

    JsonValueKind Kind() const { return m_kind; }
    bool IsNull() const { return Kind() == JsonValueKind::Null; }
    bool IsBool() const { return Kind() == JsonValueKind::Bool; }
    bool IsString() const { return Kind() == JsonValueKind::String; }
    bool IsDict() const { return Kind() == JsonValueKind::Dict; }
    bool IsList() const { return Kind() == JsonValueKind::List; }
    // Any of the number kinds.
    bool IsNumber() const;

    // Pointers to the held value, none when the value is of another kind.
    const bool* AsBool() const { return m_kind == JsonValueKind::Bool ? &m_flag : nullptr; }
    const int32_t* AsInt32() const { return m_kind == JsonValueKind::Int32 ? &m_int32 : nullptr; }
    const int64_t* AsInt64() const { return m_kind == JsonValueKind::Int64 ? &m_int64 : nullptr; }
    const uint64_t* AsUInt64() const { return m_kind == JsonValueKind::UInt64 ? &m_uint64 : nullptr; }
    const double* AsDouble() const { return m_kind == JsonValueKind::Double ? &m_real : nullptr; }
    const std::string* AsString() const { return m_kind == JsonValueKind::String ? &m_text : nullptr; }
    std::string* AsString() { return m_kind == JsonValueKind::String ? &m_text : nullptr; }
    const std::any* AsOther() const { return m_kind == JsonValueKind::Other ? &m_other : nullptr; }
    // The object or array; empty when the value is of another kind.
    JsonDictPtr AsDict() const;
    JsonListPtr AsList() const;
    const JsonDict* DictOrNull() const { return m_kind == JsonValueKind::Dict ? m_dict.get() : nullptr; }
    const JsonList* ListOrNull() const { return m_kind == JsonValueKind::List ? m_list.get() : nullptr; }

    // The value's text form, as error messages and comma-split lists show it:
    // "True"/"False", numbers in the invariant culture, texts as they are, empty for
    // null, the type name for objects, arrays and other values.
    std::string TextForm() const;

private:
    // The kinds from String on own what they hold; the others are plain bytes.
    bool HoldsResources() const { return m_kind >= JsonValueKind::String; }
    template <class Text>
    void EmplaceText(const Text& text) {
        new (&m_text) std::string(text);
        m_kind = JsonValueKind::String;
    }
    void CopyFrom(const JsonValue& other) {
        if (other.HoldsResources()) return CopyResources(other);
        m_bits = other.m_bits;
        m_kind = other.m_kind;
    }
    // Leaves `other` of its kind, holding what a moved-from member holds.
    void MoveFrom(JsonValue& other) noexcept {
        if (other.HoldsResources()) return MoveResources(other);
        m_bits = other.m_bits;
        m_kind = other.m_kind;
    }
    void Reset() noexcept {
        if (HoldsResources()) Release();
        m_kind = JsonValueKind::Null;
    }
    void CopyResources(const JsonValue& other);
    void MoveResources(JsonValue& other) noexcept;
    template <class Source>
    void AdoptResources(Source&& other);
    void Release() noexcept;

    // A tagged union rather than a std::variant: the tree's values are built,
    // moved and destroyed by the million, and the plain kinds then cost a copy of
    // their bytes and nothing at all.
    union {
        uint64_t m_bits = 0; // the bytes of the plain kinds, copied as one
        bool m_flag;
        int32_t m_int32;
        int64_t m_int64;
        uint64_t m_uint64;
        double m_real;
        std::string m_text;
        JsonDictPtr m_dict;
        JsonListPtr m_list;
        std::any m_other;
    };
    JsonValueKind m_kind = JsonValueKind::Null;
};

// The general conversion of tree values to numbers and characters (invariant
// culture): numbers convert with a range check, floating-point values round to the
// nearest integer with ties to even; a flag gives 1 or 0; null gives 0; a text is
// parsed. Raises InvalidCastException when the kinds cannot convert (an object, a
// flag to a character), FormatException for a text that is no number and
// OverflowException for a value outside the target's range.
// Made for the eight integer widths, float and double (in the source); a character
// converts on its own.
template <class T>
T ConvertTo(const JsonValue& value);

template <>
char16_t ConvertTo<char16_t>(const JsonValue& value);

namespace Internal {
// Invariant-culture number texts shared by the parser, the writer and the mapper.
// Round-trip form of a double: 15 significant digits when they read back the same,
// else 17; plain notation for exponents from -5 to the digit count, otherwise
// "1E+20"-style.
std::string FormatRoundTrip(double value);
void AppendRoundTrip(std::string& out, double value);
// The same written at `to`, which has room for kRoundTripRoom characters; returns
// the end of the text.
constexpr size_t kRoundTripRoom = 32;
char* WriteRoundTrip(char* to, double value);
// An integer in decimal at `to`, which has room for kIntegerRoom characters;
// returns the end of the text.
constexpr size_t kIntegerRoom = 20;
char* WriteInteger(char* to, int64_t value);
// Whole texts in the invariant form, blanks around them allowed; FormatException
// or OverflowException otherwise.
int64_t ParseInt64(std::string_view text);
uint64_t ParseUInt64(std::string_view text);
double ParseDouble(std::string_view text);
} // namespace Internal

} // namespace VARNOK::Components::Json

// Tree values in described records are taken as they are by the JSON mapper.
namespace storage {
struct TypeDescriptor;
template <class T>
struct ExternalType;
template <>
struct ExternalType<VARNOK::Components::Json::JsonValue> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
template <>
struct ExternalType<VARNOK::Components::Json::JsonDictPtr> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
template <>
struct ExternalType<VARNOK::Components::Json::JsonListPtr> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
template <>
struct ExternalType<VARNOK::Components::Json::JsonDict> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
template <>
struct ExternalType<VARNOK::Components::Json::JsonList> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
} // namespace storage
