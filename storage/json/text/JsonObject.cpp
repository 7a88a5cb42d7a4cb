#include "storage/json/text/JsonObject.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/json/text/TessalJson.h"
#include "storage/serialization/InvariantText.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <charconv>
#include <cmath>

namespace Tessal::Common {

using storage::Value;
using storage::ValueKind;
using Tessal::Common::Extensions::StringExtensions;
using Utility::FormatException;
using Utility::InvalidCastException;
using Utility::OverflowException;

namespace {

[[noreturn]] void Overflow() {
    throw OverflowException("Value was either too large or too small for the target type.");
}

// Rounds half to even, as the general conversion of a floating value does.
int64_t RoundToInt64(double v) {
    if (!std::isfinite(v)) Overflow();
    double rounded = std::nearbyint(v);
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) Overflow();
    return static_cast<int64_t>(rounded);
}

template <class I>
I ParseInteger(std::string_view text) {
    text = StringExtensions::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    I value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) Overflow();
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) throw FormatException();
    return value;
}

} // namespace

JsonObject::JsonObject() : _json(std::make_shared<storage::ValueDict>(false)) {}

JsonObject::JsonObject(std::shared_ptr<storage::ValueDict> json) : _json(std::move(json)) {
    if (!_json) _json = std::make_shared<storage::ValueDict>(false);
}

JsonObject JsonObject::FromValue(const Value& json) {
    if (json.IsNull()) return JsonObject();
    if (json.IsDict()) return JsonObject(json.AsDict());
    throw InvalidCastException("Unable to cast the value to a dictionary.");
}

JsonObject JsonObject::Deserialize(std::string_view json) {
    if (json.empty()) return JsonObject();
    return FromValue(Serialization::Parsing::TessalJson::Deserialize(json, false));
}

std::string JsonObject::Serialize() const {
    Serialization::TessalSerializer serializer;
    serializer.serializerFormat = Serialization::TessalSerializerFormat::Json;
    Value dict(_json);
    return Utility::JsonSerializerExtensions::ToJson(serializer, Serialization::Parsing::ValueRef::Of(dict));
}

Value JsonObject::operator[](std::string_view key) const {
    return Member(Value(_json), key);
}

Value JsonObject::Member(const Value& jsonObject, std::string_view key) {
    if (!jsonObject.IsDict()) return {};
    const Value* found = jsonObject.AsDict()->Find(key);
    return found ? *found : Value();
}

void JsonObject::Set(const std::string& key, const Value& value) {
    if (value.Kind() == ValueKind::DateTime) {
        Set(key, value.Get<::DateTime>());
    } else if (CanSerialize(value)) {
        _json->Set(key, value);
    } else {
        _json->Set(key, Value(TextForm(value)));
    }
}

void JsonObject::Set(const std::string& key, const JsonObject& value) {
    _json->Set(key, Value(value._json));
}

void JsonObject::Set(const std::string& key, ::DateTime value) {
    _json->Set(key, Value(Utility::TimeUtility::ToJSON(value)));
}

void JsonObject::Remove(std::string_view key) {
    _json->Remove(key);
}

bool JsonObject::HasKey(std::string_view key) const {
    return _json->Contains(key);
}

bool JsonObject::HasKey(const Value& jsonObject, std::string_view key) {
    return jsonObject.IsDict() && jsonObject.AsDict()->Contains(key);
}

bool JsonObject::CanSerialize() const {
    return CanSerialize(Value(_json));
}

bool JsonObject::CanSerialize(const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Null:
    case ValueKind::Bool:
    case ValueKind::Char:
    case ValueKind::SByte:
    case ValueKind::Byte:
    case ValueKind::Int16:
    case ValueKind::UInt16:
    case ValueKind::Int32:
    case ValueKind::UInt32:
    case ValueKind::Int64:
    case ValueKind::UInt64:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Decimal:
    case ValueKind::String:
    case ValueKind::Bytes: // a list of bytes
        return true;
    case ValueKind::List:
        for (const auto& item : *value.AsList())
            if (!CanSerialize(item)) return false;
        return true;
    case ValueKind::Dict:
        for (const auto& [key, item] : *value.AsDict())
            if (!CanSerialize(item)) return false;
        return true;
    default:
        return false;
    }
}

int64_t JsonObject::ToInt64(const Value& value) {
    return std::visit(
        [&](const auto& v) -> int64_t {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? 1 : 0;
            else if constexpr (std::is_same_v<V, uint64_t>) {
                if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Overflow();
                return static_cast<int64_t>(v);
            } else if constexpr (std::is_integral_v<V>)
                return static_cast<int64_t>(v);
            else if constexpr (std::is_floating_point_v<V>)
                return RoundToInt64(v);
            else if constexpr (std::is_same_v<V, storage::Decimal>)
                return RoundToInt64(v.ToDouble());
            else if constexpr (std::is_same_v<V, std::string>)
                return ParseInteger<int64_t>(v);
            else
                throw InvalidCastException();
        },
        value.Raw());
}

uint64_t JsonObject::ToUInt64(const Value& value) {
    if (value.Kind() == ValueKind::UInt64) return value.Get<uint64_t>();
    if (const std::string* text = value.AsString()) {
        std::string_view trimmed = StringExtensions::Trim(*text);
        if (!trimmed.empty() && trimmed.front() == '-') {
            if (ParseInteger<int64_t>(trimmed) != 0) Overflow();
            return 0;
        }
        return ParseInteger<uint64_t>(trimmed);
    }
    int64_t v = ToInt64(value);
    if (v < 0) Overflow();
    return static_cast<uint64_t>(v);
}

double JsonObject::ToDouble(const Value& value) {
    return std::visit(
        [&](const auto& v) -> double {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? 1.0 : 0.0;
            else if constexpr (std::is_same_v<V, char16_t>)
                throw InvalidCastException("Invalid cast from 'Char' to 'Double'.");
            else if constexpr (std::is_arithmetic_v<V>)
                return static_cast<double>(v);
            else if constexpr (std::is_same_v<V, storage::Decimal>)
                return v.ToDouble();
            else if constexpr (std::is_same_v<V, std::string>) {
                // The float style with group separators, as the general conversion reads text.
                if (auto d = Serialization::InvariantText::ParseDouble(v)) return *d;
                if (Serialization::InvariantText::IsDoubleOverflow(v)) Overflow();
                throw FormatException("Input string was not in a correct format.");
            } else
                throw InvalidCastException();
        },
        value.Raw());
}

bool JsonObject::ToBoolean(const Value& value) {
    if (const bool* b = value.TryGet<bool>()) return *b;
    if (const std::string* text = value.AsString()) {
        std::string_view trimmed = StringExtensions::Trim(*text);
        if (StringExtensions::EqualsIgnoreCase(trimmed, "true")) return true;
        if (StringExtensions::EqualsIgnoreCase(trimmed, "false")) return false;
        throw FormatException("String '" + *text + "' was not recognized as a valid Boolean.");
    }
    if (value.IsNumber()) return ToDouble(value) != 0.0;
    throw InvalidCastException();
}

std::string JsonObject::ToText(const Value& value) {
    if (const std::string* text = value.AsString()) return *text;
    return TextForm(value);
}

::DateTime JsonObject::ToDateTime(const Value& value) {
    if (const ::DateTime* time = value.TryGet<::DateTime>()) return *time;
    const std::string* text = value.AsString();
    if (!text) throw InvalidCastException();
    ::DateTime parsed;
    if (!::DateTime::TryParse(*text, parsed,
                              DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::AssumeUniversal |
                                  DateTimeStyles::AdjustToUniversal))
        throw FormatException("String '" + *text + "' was not recognized as a valid DateTime.");
    return parsed;
}

std::string JsonObject::TextForm(const Value& value) {
    if (auto text =
            Serialization::Parsing::ConversionHelper::ValueAsString(Serialization::Parsing::ValueRef::Of(value)))
        return *text;
    if (value.IsList() || value.IsDict())
        return Serialization::Parsing::TessalJson::Serialize(Serialization::Parsing::ValueRef::Of(value), nullptr);
    if (const storage::TypeDescriptor* type = value.HeldType()) return type->fullName;
    return {};
}

} // namespace Tessal::Common
