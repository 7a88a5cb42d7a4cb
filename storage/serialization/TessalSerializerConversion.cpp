// The reading half of TessalSerializer: a value tree into a typed value.
#include <cmath>
#include <limits>

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TessalSerializer.h"

namespace Tessal::Common::Serialization {

using namespace Tessal::Common::Utility;
using Parsing::ConversionHelper;
using Parsing::ValueRef;
using storage::IntegerRange;
using storage::RangeOf;
using storage::TypeKind;
using storage::ValueKind;
using storage::ValueList;
using Tessal::Common::Extensions::StringExtensions;
namespace Utf8 = Tessal::Common::Utility::Utf8;

namespace {

bool IsValidKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsValidKey(std::string_view key) {
    for (char c : key)
        if (!IsValidKeyCharacter(c)) return false;
    return true;
}

// The value kinds with a standard text conversion (numbers, bool, char, dates, text,
// enumerations) in the value tree.
bool IsBasic(const Value& value) {
    switch (value.Kind()) {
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
    case ValueKind::DateTime:
        return true;
    case ValueKind::Boxed:
        return value.Get<storage::BoxedValue>().type->kind == TypeKind::Enum;
    default:
        return false;
    }
}

// The TypeKind a value of the tree holds, when it is a basic kind or date, GUID, bytes.
std::optional<TypeKind> ScalarKindOf(const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Bool:
        return TypeKind::Bool;
    case ValueKind::Char:
        return TypeKind::Char;
    case ValueKind::SByte:
        return TypeKind::SByte;
    case ValueKind::Byte:
        return TypeKind::Byte;
    case ValueKind::Int16:
        return TypeKind::Int16;
    case ValueKind::UInt16:
        return TypeKind::UInt16;
    case ValueKind::Int32:
        return TypeKind::Int32;
    case ValueKind::UInt32:
        return TypeKind::UInt32;
    case ValueKind::Int64:
        return TypeKind::Int64;
    case ValueKind::UInt64:
        return TypeKind::UInt64;
    case ValueKind::Single:
        return TypeKind::Single;
    case ValueKind::Double:
        return TypeKind::Double;
    case ValueKind::Decimal:
        return TypeKind::Decimal;
    case ValueKind::String:
        return TypeKind::String;
    case ValueKind::DateTime:
        return TypeKind::DateTime;
    case ValueKind::DateTimeOffset:
        return TypeKind::DateTimeOffset;
    case ValueKind::Guid:
        return TypeKind::Guid;
    case ValueKind::Bytes:
        return TypeKind::Bytes;
    default:
        return std::nullopt;
    }
}

const char* KindName(const Value& value) {
    const TypeDescriptor* type = value.HeldType();
    return type ? type->fullName.c_str() : "null";
}

// A number of the tree as an exact integer or a double.
struct Number {
    bool isInteger = true;
    bool negative = false;
    uint64_t magnitude = 0; // integers
    double real = 0;        // floats
    std::optional<storage::Decimal> decimal;
};

std::optional<Number> NumberOf(const Value& value) {
    Number n;
    auto fromSigned = [&](int64_t v) {
        n.negative = v < 0;
        n.magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    };
    switch (value.Kind()) {
    case ValueKind::SByte:
        fromSigned(value.Get<int8_t>());
        break;
    case ValueKind::Byte:
        n.magnitude = value.Get<uint8_t>();
        break;
    case ValueKind::Int16:
        fromSigned(value.Get<int16_t>());
        break;
    case ValueKind::UInt16:
        n.magnitude = value.Get<uint16_t>();
        break;
    case ValueKind::Int32:
        fromSigned(value.Get<int32_t>());
        break;
    case ValueKind::UInt32:
        n.magnitude = value.Get<uint32_t>();
        break;
    case ValueKind::Int64:
        fromSigned(value.Get<int64_t>());
        break;
    case ValueKind::UInt64:
        n.magnitude = value.Get<uint64_t>();
        break;
    case ValueKind::Single:
        n.isInteger = false;
        n.real = value.Get<float>();
        break;
    case ValueKind::Double:
        n.isInteger = false;
        n.real = value.Get<double>();
        break;
    case ValueKind::Decimal:
        n.isInteger = false;
        n.decimal = value.Get<storage::Decimal>();
        break;
    default:
        return std::nullopt;
    }
    return n;
}

[[noreturn]] void ThrowOverflow(const TypeDescriptor& target) {
    throw OverflowException("Value was either too large or too small for " + target.fullName + ".");
}

[[noreturn]] void ThrowInvalidCast(const Value& value, const TypeDescriptor& target) {
    throw InvalidCastException("Invalid cast from '" + std::string(KindName(value)) + "' to '" + target.fullName +
                               "'.");
}

// Stores an exact integer into an integer target, range-checked.
void StoreInteger(const TypeDescriptor& target, void* out, bool negative, uint64_t magnitude) {
    IntegerRange range = RangeOf(target.kind);
    uint64_t minMagnitude = range.min < 0 ? static_cast<uint64_t>(-(range.min + 1)) + 1 : 0;
    if (negative ? magnitude > minMagnitude : magnitude > range.max) ThrowOverflow(target);
    int64_t s = negative
                    ? (magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude))
                    : static_cast<int64_t>(magnitude);
    switch (target.kind) {
    case TypeKind::SByte:
        *static_cast<int8_t*>(out) = static_cast<int8_t>(s);
        break;
    case TypeKind::Byte:
        *static_cast<uint8_t*>(out) = static_cast<uint8_t>(magnitude);
        break;
    case TypeKind::Int16:
        *static_cast<int16_t*>(out) = static_cast<int16_t>(s);
        break;
    case TypeKind::UInt16:
        *static_cast<uint16_t*>(out) = static_cast<uint16_t>(magnitude);
        break;
    case TypeKind::Char:
        *static_cast<char16_t*>(out) = static_cast<char16_t>(magnitude);
        break;
    case TypeKind::Int32:
        *static_cast<int32_t*>(out) = static_cast<int32_t>(s);
        break;
    case TypeKind::UInt32:
        *static_cast<uint32_t*>(out) = static_cast<uint32_t>(magnitude);
        break;
    case TypeKind::Int64:
        *static_cast<int64_t*>(out) = s;
        break;
    case TypeKind::UInt64:
        *static_cast<uint64_t*>(out) = magnitude;
        break;
    default:
        break;
    }
}

bool IsIntegerKind(TypeKind kind) {
    return kind >= TypeKind::SByte && kind <= TypeKind::UInt64;
}

// A double rounded to the nearest integer, halves to even, into an integer target.
void StoreRounded(const TypeDescriptor& target, void* out, double value) {
    if (std::isnan(value) || std::isinf(value)) ThrowOverflow(target);
    double rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    if (std::fabs(rounded) >= 18446744073709551616.0) ThrowOverflow(target);
    bool negative = rounded < 0;
    uint64_t magnitude = static_cast<uint64_t>(std::fabs(rounded));
    StoreInteger(target, out, negative, magnitude);
}

std::string GeneralDateText(const ::DateTime& value) {
    return value.ToString();
}

// The standard text of a basic value (what step 3 stores into a text target).
std::optional<std::string> StandardText(const Value& value) {
    switch (value.Kind()) {
    case ValueKind::DateTime:
        return GeneralDateText(value.Get<::DateTime>());
    case ValueKind::DateTimeOffset:
        return value.Get<::DateTimeOffset>().ToString();
    default:
        break;
    }
    if (IsBasic(value) || value.Kind() == ValueKind::Guid) return ConversionHelper::ValueAsString(ValueRef::Of(value));
    return std::nullopt;
}

} // namespace

// One conversion with the serializer's options.
class ConversionRun {
public:
    explicit ConversionRun(const TessalSerializer& s) : m_s(s), m_mapping(s.mapping.get()) {}

    // ConvertValue(type, value, propertyName): the rules in order, then failure.
    void Convert(const TypeDescriptor& type, const Value& value, void* out, const std::string_view* propertyName) {
        std::exception_ptr cause;
        try {
            if (TryConvert(type, value, out)) return;
        } catch (...) {
            cause = std::current_exception();
        }
        if (m_s.ignoreErrors) {
            AssignDefault(type, out);
            return;
        }
        std::string message;
        if (propertyName) message = "Error assigning " + std::string(*propertyName) + ". ";
        message += "Could not convert " + DisplayValue(value) + " to " + type.fullName;
        throw ConversionException(message, cause);
    }

    static std::string DisplayValue(const Value& value) {
        if (value.IsNull()) return "null";
        if (const std::string* text = value.AsString()) return "\"" + *text + "\"";
        if (auto text = StandardText(value)) return *text;
        const TypeDescriptor* type = value.HeldType();
        return type ? type->fullName : "null";
    }

    static void AssignDefault(const TypeDescriptor& type, void* out) {
        if (type.kind == TypeKind::Dynamic)
            *static_cast<Value*>(out) = Value();
        else if (type.assignDefault)
            type.assignDefault(out);
        else if (type.reset)
            type.reset(out);
    }

private:
    bool TryConvert(const TypeDescriptor& type, const Value& value, void* out) {
        // An optional form converts into its value kind; none stays none.
        if (type.kind == TypeKind::Optional) {
            if (value.IsNull()) {
                type.reset(out);
                return true;
            }
            void* inner = type.emplaceValue(out);
            try {
                if (TryConvert(*type.element, value, inner)) return true;
            } catch (...) {
                type.reset(out);
                throw;
            }
            type.reset(out);
            return false;
        }
        // 1. None into a kind that can be none (for C++ text, collections and plain
        // records: their empty value).
        if (value.IsNull()) {
            switch (type.kind) {
            case TypeKind::Dynamic:
            case TypeKind::Pointer:
            case TypeKind::String:
            case TypeKind::Bytes:
            case TypeKind::List:
            case TypeKind::Set:
            case TypeKind::Map:
            case TypeKind::Record:
                AssignDefault(type, out);
                return true;
            default:
                break;
            }
        }
        // 2. Already an instance of the type.
        if (TryTakeAsIs(type, value, out)) return true;
        // 3. Into text: the standard text of basic values.
        if (type.kind == TypeKind::String) {
            if (auto text = StandardText(value)) {
                *static_cast<std::string*>(out) = std::move(*text);
                return true;
            }
        }
        // 4. From text.
        if (const std::string* text = value.AsString()) {
            switch (type.kind) {
            case TypeKind::Guid: {
                auto guid = storage::Guid::TryParse(*text);
                if (!guid)
                    throw FormatException(
                        "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
                *static_cast<storage::Guid*>(out) = *guid;
                return true;
            }
            case TypeKind::DateTimeOffset:
                *static_cast<::DateTimeOffset*>(out) = m_s.ParseDateTimeOffset(*text);
                return true;
            case TypeKind::DateTime:
                *static_cast<::DateTime*>(out) = ParseUtc(*text);
                return true;
            case TypeKind::Bytes: {
                auto bytes = InvariantText::FromBase64(*text);
                if (!bytes)
                    throw FormatException("The input is not a valid Base-64 string as it contains a non-base 64 "
                                          "character, more than two padding characters, or an illegal character "
                                          "among the padding characters.");
                *static_cast<std::vector<uint8_t>*>(out) = std::move(*bytes);
                return true;
            }
            default:
                break;
            }
        }
        // 5. Sixteen bytes into a GUID.
        if (type.kind == TypeKind::Guid) {
            if (const auto* bytes = value.TryGet<std::vector<uint8_t>>(); bytes && bytes->size() == 16) {
                *static_cast<storage::Guid*>(out) = storage::Guid::FromBytes(bytes->data());
                return true;
            }
        }
        // 6. Enumerations.
        if (type.kind == TypeKind::Enum) {
            ConvertToEnum(type, value, out);
            return true;
        }
        // 7. A list into an array (a C++ vector, bytes included).
        if ((type.kind == TypeKind::List || type.kind == TypeKind::Bytes) && value.IsList()) {
            ConvertToArray(type, *value.AsList(), out);
            return true;
        }
        // 8. A sequence into a sequence type.
        if (IsSequenceType(type) && IsSequence(value)) {
            ConvertToCollection(type, value, out);
            return true;
        }
        // 9. A dictionary into a record.
        if (value.IsDict() && (type.kind == TypeKind::Record ||
                               (type.kind == TypeKind::Pointer && type.element->kind == TypeKind::Record))) {
            ConvertToObject(type, *value.AsDict(), out);
            return true;
        }
        // 10. A date-time into a date-time with offset.
        if (type.kind == TypeKind::DateTimeOffset && value.Kind() == ValueKind::DateTime) {
            *static_cast<::DateTimeOffset*>(out) = ::DateTimeOffset(value.Get<::DateTime>());
            return true;
        }
        // 11. The standard conversions between basic kinds.
        if (IsBasic(value)) return ChangeType(type, value, out);
        return false;
    }

    bool TryTakeAsIs(const TypeDescriptor& type, const Value& value, void* out) {
        if (type.kind == TypeKind::Dynamic) {
            *static_cast<Value*>(out) = value;
            return true;
        }
        if (auto kind = ScalarKindOf(value); kind && *kind == type.kind) {
            type.copyAssign(out, value.HeldObject());
            return true;
        }
        if (value.Kind() == ValueKind::Boxed) {
            const auto& box = value.Get<storage::BoxedValue>();
            if (box.type == &type) {
                type.copyAssign(out, box.object.get());
                return true;
            }
        }
        if (value.IsList() || value.IsDict()) {
            const TypeDescriptor* held = value.HeldType();
            if (held == &type) {
                type.copyAssign(out, value.HeldObject());
                return true;
            }
            // A shared list or dictionary stays shared.
            if (type.kind == TypeKind::Pointer && type.element == held) {
                if (value.IsList())
                    *static_cast<std::shared_ptr<ValueList>*>(out) = value.AsList();
                else
                    *static_cast<std::shared_ptr<ValueDict>*>(out) = value.AsDict();
                return true;
            }
        }
        return false;
    }

    ::DateTime ParseUtc(std::string_view text) const {
        ::DateTime result;
        if (!::DateTime::TryParse(text, result,
                                  DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::AssumeUniversal |
                                      DateTimeStyles::AdjustToUniversal))
            throw FormatException("String was not recognized as a valid DateTime.");
        return ::DateTime::SpecifyKind(result, DateTimeKind::Utc);
    }

    static bool IsSequenceType(const TypeDescriptor& type) {
        switch (type.kind) {
        case TypeKind::String:
        case TypeKind::Bytes:
        case TypeKind::List:
        case TypeKind::Set:
        case TypeKind::Map:
            return true;
        default:
            return false;
        }
    }

    static bool IsSequence(const Value& value) {
        return value.IsList() || value.IsDict() || value.IsString() || value.Kind() == ValueKind::Bytes;
    }

    void ConvertToEnum(const TypeDescriptor& type, const Value& value, void* out) {
        const storage::EnumInfo& info = *type.enumInfo;
        if (const std::string* text = value.AsString()) {
            info.set(out, ParseEnumText(type, *text));
            return;
        }
        int64_t number = 0;
        if (value.Kind() == ValueKind::Boxed && value.Get<storage::BoxedValue>().type->kind == TypeKind::Enum) {
            const auto& box = value.Get<storage::BoxedValue>();
            number = box.type->enumInfo->get(box.object.get());
        } else {
            auto n = NumberOf(value);
            if (!n || !n->isInteger) ThrowInvalidCast(value, type);
            // A value outside the underlying type cannot name a member.
            IntegerRange range = RangeOf(info.underlying);
            uint64_t minMagnitude = range.min < 0 ? static_cast<uint64_t>(-(range.min + 1)) + 1 : 0;
            if (n->negative ? n->magnitude > minMagnitude : n->magnitude > range.max)
                throw FormatException("Enum value not defined");
            number = n->negative ? -static_cast<int64_t>(n->magnitude - 1) - 1 : static_cast<int64_t>(n->magnitude);
        }
        if (!info.FindValue(number)) throw FormatException("Enum value not defined");
        info.set(out, number);
    }

    static int64_t ParseEnumText(const TypeDescriptor& type, std::string_view text) {
        const storage::EnumInfo& info = *type.enumInfo;
        std::string_view trimmed = StringExtensions::Trim(text);
        if (trimmed.empty())
            throw ArgumentException("Must specify valid information for parsing in the string.", "value");
        char first = trimmed.front();
        if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
            // A decimal number is taken as the value, defined or not.
            bool isUnsigned = info.underlying == TypeKind::Byte || info.underlying == TypeKind::UInt16 ||
                              info.underlying == TypeKind::UInt32 || info.underlying == TypeKind::UInt64;
            IntegerRange range = RangeOf(info.underlying);
            if (isUnsigned) {
                auto v = InvariantText::ParseUInt64(trimmed);
                if (!v) throw FormatException("Requested value '" + std::string(text) + "' was not found.");
                if (*v > range.max)
                    throw OverflowException("Value was either too large or too small for " + type.fullName + ".");
                return static_cast<int64_t>(*v);
            }
            auto v = InvariantText::ParseInt64(trimmed);
            if (!v) throw FormatException("Requested value '" + std::string(text) + "' was not found.");
            if (*v < range.min || (*v > 0 && static_cast<uint64_t>(*v) > range.max))
                throw OverflowException("Value was either too large or too small for " + type.fullName + ".");
            return *v;
        }
        uint64_t combined = 0;
        size_t start = 0;
        while (start <= trimmed.size()) {
            size_t comma = trimmed.find(',', start);
            std::string_view part = StringExtensions::Trim(
                trimmed.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            const storage::EnumMember* match = nullptr;
            for (const auto& member : info.members)
                if (storage::EqualsIgnoreCase(member.name, part)) {
                    match = &member;
                    break;
                }
            if (!match) throw ArgumentException("Requested value '" + std::string(part) + "' was not found.", "value");
            combined |= static_cast<uint64_t>(match->value);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return static_cast<int64_t>(combined);
    }

    void ConvertToArray(const TypeDescriptor& type, const ValueList& list, void* out) {
        if (type.kind == TypeKind::Bytes) {
            std::vector<uint8_t> bytes(list.size());
            const TypeDescriptor& byteType = storage::TypeOf<uint8_t>();
            for (size_t i = 0; i < list.size(); ++i)
                Convert(byteType, list[i], &bytes[i], nullptr);
            *static_cast<std::vector<uint8_t>*>(out) = std::move(bytes);
            return;
        }
        type.clear(out);
        if (type.reserve) type.reserve(out, list.size());
        for (const Value& item : list)
            Convert(*type.element, item, type.append(out), nullptr);
    }

    // The items of a sequence value: list items, a text's UTF-16 units, bytes.
    template <class Fn>
    void ForEachItem(const Value& value, Fn&& fn) {
        if (value.IsList()) {
            for (const Value& item : *value.AsList())
                fn(item);
        } else if (const std::string* text = value.AsString()) {
            for (char16_t unit : Utf8::ToUtf16(*text))
                fn(Value(unit));
        } else if (const auto* bytes = value.TryGet<std::vector<uint8_t>>()) {
            for (uint8_t b : *bytes)
                fn(Value(b));
        }
    }

    // A dictionary's entry as an item of a list or set is a key-value pair, which no
    // element kind here can hold: each entry fails as its conversion would.
    void ConvertEntry(const TypeDescriptor& type, const std::string& key, const Value& item, void* out) {
        if (m_s.ignoreErrors) {
            AssignDefault(type, out);
            return;
        }
        throw ConversionException("Could not convert [" + key + ", " + DisplayValue(item) + "] to " + type.fullName,
                                  nullptr);
    }

    void ConvertToCollection(const TypeDescriptor& type, const Value& value, void* out) {
        using Temporary = std::unique_ptr<void, void (*)(void*)>;
        if (value.IsDict() && type.kind == TypeKind::Map) {
            type.clear(out);
            // One key object serves every entry: it is moved into the map each time.
            Temporary k(type.key->create(), type.key->destroy);
            Temporary v(nullptr, type.element->destroy);
            for (const auto& [key, item] : *value.AsDict()) {
                Convert(*type.key, Value(key), k.get(), nullptr);
                if (type.emplaceKey) {
                    void* slot = type.emplaceKey(out, k.get());
                    if (!slot) throw ArgumentException("An item with the same key has already been added. Key: " + key);
                    Convert(*type.element, item, slot, nullptr);
                    continue;
                }
                if (!v) v.reset(type.element->create());
                Convert(*type.element, item, v.get(), nullptr);
                if (!type.emplace(out, k.get(), v.get()))
                    throw ArgumentException("An item with the same key has already been added. Key: " + key);
            }
            return;
        }
        if (type.kind == TypeKind::List) {
            type.clear(out);
            if (value.IsDict()) {
                for (const auto& [key, item] : *value.AsDict())
                    ConvertEntry(*type.element, key, item, type.append(out));
                return;
            }
            if (type.reserve && value.IsList()) type.reserve(out, value.AsList()->size());
            ForEachItem(value, [&](const Value& item) { Convert(*type.element, item, type.append(out), nullptr); });
            return;
        }
        if (type.kind == TypeKind::Set) {
            type.clear(out);
            Temporary element(type.element->create(), type.element->destroy);
            auto insert = [&] { type.insert(out, element.get()); }; // a set drops duplicates silently
            if (value.IsDict()) {
                for (const auto& [key, item] : *value.AsDict()) {
                    ConvertEntry(*type.element, key, item, element.get());
                    insert();
                }
                return;
            }
            ForEachItem(value, [&](const Value& item) {
                Convert(*type.element, item, element.get(), nullptr);
                insert();
            });
            return;
        }
        throw NotSupportedException("No suitable collection initializer found in " + type.fullName);
    }

    const ValueDict& SanitizeKeys(const ValueDict& dictionary, std::shared_ptr<ValueDict>& rebuilt) {
        bool valid = true;
        for (const auto& entry : dictionary)
            if (!IsValidKey(entry.first)) {
                valid = false;
                break;
            }
        if (valid) return dictionary;
        rebuilt = std::make_shared<ValueDict>(m_s.ignoreCase);
        for (const auto& [key, value] : dictionary) {
            rebuilt->Set(key, value);
            if (!IsValidKey(key)) {
                std::string clean;
                for (char c : key)
                    if (IsValidKeyCharacter(c)) clean.push_back(c);
                rebuilt->Set(std::move(clean), value);
            }
        }
        return *rebuilt;
    }

    // The member's value, or none. Members are usually stored in declaration order,
    // so the lookup starts after the previous member's entry.
    const Value* TryGetValueForMember(const TypeDescriptor& type, std::string_view name, const ValueDict& properties,
                                      Value& mapped, bool useMappingOfBaseTypes, size_t& hint) {
        if (m_mapping)
            return m_mapping->TryGetValueForMember(&type, name, properties, mapped, useMappingOfBaseTypes) ? &mapped
                                                                                                           : nullptr;
        return properties.Find(name, hint);
    }

    // Builds the object: its parameterless constructor, else the first declared
    // constructor whose arguments all convert.
    std::shared_ptr<void> Construct(const TypeDescriptor& type, const ValueDict& properties) {
        if (type.makeShared) return type.makeShared();
        for (const auto& constructor : type.Record().constructors) {
            try {
                std::vector<std::shared_ptr<void>> arguments;
                std::vector<void*> pointers;
                for (size_t i = 0; i < constructor.parameterNames.size(); ++i) {
                    const TypeDescriptor& parameter = *constructor.parameterTypes[i];
                    std::shared_ptr<void> argument(parameter.create(), parameter.destroy);
                    const Value* given = properties.Find(constructor.parameterNames[i]);
                    Convert(parameter, given ? *given : Value(), argument.get(), nullptr);
                    pointers.push_back(argument.get());
                    arguments.push_back(std::move(argument));
                }
                return constructor.invoke(pointers.data());
            } catch (...) {
                // Any failure moves on to the next constructor.
            }
        }
        throw NotSupportedException("No suitable constructor for " + type.fullName);
    }

    void ConvertToObject(const TypeDescriptor& slot, const ValueDict& given, void* out) {
        bool isPointer = slot.kind == TypeKind::Pointer;
        const TypeDescriptor* type = isPointer ? slot.element : &slot;
        // A binding picks the type to build; a plain record slot can only hold its own type.
        if (m_mapping && isPointer) type = m_mapping->GetConcreteType(type);
        if (type->isAbstract) throw NotSupportedException("No suitable constructor for " + type->fullName);
        std::shared_ptr<ValueDict> rebuilt;
        const ValueDict& properties = SanitizeKeys(given, rebuilt);

        std::shared_ptr<void> object;
        void* target = out;
        if (isPointer || !type->assignDefault) {
            object = Construct(*type, properties);
            target = object.get();
        } else {
            type->assignDefault(out);
        }
        const storage::RecordInfo& record = type->Record();
        Value mapped;
        size_t hint = 0;
        for (const auto& field : record.fields) {
            if (!field.isPublic || field.isStatic || field.attributes.nonSerialized) continue;
            if (const Value* found = TryGetValueForMember(*type, field.name, properties, mapped, false, hint))
                Convert(*field.type, *found, field.Address(target), &field.name);
        }
        for (const auto& property : record.properties) {
            if (!property.isPublic || !property.CanWrite()) continue;
            const Value* found = TryGetValueForMember(*type, property.name, properties, mapped, true, hint);
            if (!found) continue;
            std::shared_ptr<void> temporary(property.type->create(), property.type->destroy);
            Convert(*property.type, *found, temporary.get(), &property.name);
            property.Set(target, temporary.get());
        }
        if (isPointer)
            slot.assignShared(out, object, *type);
        else if (object)
            type->moveAssign(out, object.get());
    }

    // Convert.ChangeType between the basic kinds.
    bool ChangeType(const TypeDescriptor& type, const Value& value, void* out) {
        const BasicSource source(value);
        switch (type.kind) {
        case TypeKind::Bool:
            ChangeToBool(type, source, out);
            return true;
        case TypeKind::Char:
            ChangeToChar(type, source, out);
            return true;
        case TypeKind::Single:
        case TypeKind::Double:
            ChangeToReal(type, source, out);
            return true;
        case TypeKind::Decimal:
            ChangeToDecimal(type, source, out);
            return true;
        case TypeKind::DateTime:
            ChangeToDateTime(type, source, out);
            return true;
        default:
            break;
        }
        if (IsIntegerKind(type.kind)) {
            ChangeToInteger(type, source, out);
            return true;
        }
        // Records, GUIDs, collections, dates with offset: no standard conversion.
        return false;
    }

    // The value as the basic conversions read it. Casts that fail name the value as given.
    struct BasicSource {
        explicit BasicSource(const Value& from)
            : given(from), value(Unboxed(from)), text(value.AsString()), number(NumberOf(value)),
              isBool(value.Kind() == ValueKind::Bool), isChar(value.Kind() == ValueKind::Char) {}
        BasicSource(const BasicSource&) = delete;
        BasicSource& operator=(const BasicSource&) = delete;

        const Value& given;
        Value value;
        const std::string* text; // into value
        std::optional<Number> number;
        bool isBool;
        bool isChar;
    };

    // An enumeration converts as its underlying number.
    static Value Unboxed(const Value& value) {
        if (value.Kind() != ValueKind::Boxed) return value;
        const auto& box = value.Get<storage::BoxedValue>();
        int64_t number = box.type->enumInfo->get(box.object.get());
        return Value(number);
    }

    static void ChangeToBool(const TypeDescriptor& type, const BasicSource& source, void* out) {
        bool& result = *static_cast<bool*>(out);
        const auto& number = source.number;
        if (source.isBool)
            result = source.value.Get<bool>();
        else if (number)
            result = number->isInteger ? number->magnitude != 0
                     : number->decimal ? number->decimal->Coefficient() != 0
                                       : number->real != 0;
        else if (source.text) {
            const std::string_view t = StringExtensions::Trim(*source.text);
            if (storage::EqualsIgnoreCase(t, "True"))
                result = true;
            else if (storage::EqualsIgnoreCase(t, "False"))
                result = false;
            else
                throw FormatException("String '" + *source.text + "' was not recognized as a valid Boolean.");
        } else
            ThrowInvalidCast(source.given, type);
    }

    static void ChangeToChar(const TypeDescriptor& type, const BasicSource& source, void* out) {
        if (source.isChar)
            *static_cast<char16_t*>(out) = source.value.Get<char16_t>();
        else if (source.number && source.number->isInteger)
            StoreInteger(type, out, source.number->negative, source.number->magnitude);
        else if (source.text) {
            std::u16string units = Utf8::ToUtf16(*source.text);
            if (units.size() != 1) throw FormatException("String must be exactly one character long.");
            *static_cast<char16_t*>(out) = units[0];
        } else
            ThrowInvalidCast(source.given, type);
    }

    static void ChangeToReal(const TypeDescriptor& type, const BasicSource& source, void* out) {
        const auto& number = source.number;
        double result = 0;
        if (source.isBool)
            result = source.value.Get<bool>() ? 1 : 0;
        else if (number) {
            if (number->isInteger)
                result =
                    number->negative ? -static_cast<double>(number->magnitude) : static_cast<double>(number->magnitude);
            else
                result = number->decimal ? number->decimal->ToDouble() : number->real;
        } else if (source.text) {
            auto parsed = InvariantText::ParseDouble(*source.text);
            if (!parsed) {
                if (InvariantText::IsDoubleOverflow(*source.text)) ThrowOverflow(type);
                throw FormatException();
            }
            result = *parsed;
        } else
            ThrowInvalidCast(source.given, type);
        if (type.kind == TypeKind::Single)
            *static_cast<float*>(out) = static_cast<float>(result);
        else
            *static_cast<double*>(out) = result;
    }

    static void ChangeToDecimal(const TypeDescriptor& type, const BasicSource& source, void* out) {
        const auto& number = source.number;
        storage::Decimal& result = *static_cast<storage::Decimal*>(out);
        if (source.isBool)
            result = storage::Decimal::FromInt64(source.value.Get<bool>() ? 1 : 0);
        else if (number && number->isInteger) {
            result = number->negative ? storage::Decimal::FromInt64(-static_cast<int64_t>(number->magnitude - 1) - 1)
                                      : storage::Decimal::FromUInt64(number->magnitude);
        } else if (number && number->decimal) {
            result = *number->decimal;
        } else if (number) {
            auto d = storage::Decimal::FromDouble(number->real);
            if (!d) ThrowOverflow(type);
            result = *d;
        } else if (source.text) {
            auto d = storage::Decimal::Parse(*source.text);
            if (!d) throw FormatException();
            result = *d;
        } else
            ThrowInvalidCast(source.given, type);
    }

    static void ChangeToDateTime(const TypeDescriptor& type, const BasicSource& source, void* out) {
        if (!source.text) ThrowInvalidCast(source.given, type);
        ::DateTime result;
        if (!::DateTime::TryParse(*source.text, result, DateTimeStyles::None))
            throw FormatException("String was not recognized as a valid DateTime.");
        *static_cast<::DateTime*>(out) = result;
    }

    static void ChangeToInteger(const TypeDescriptor& type, const BasicSource& source, void* out) {
        const auto& number = source.number;
        if (source.isBool)
            StoreInteger(type, out, false, source.value.Get<bool>() ? 1 : 0);
        else if (source.isChar)
            StoreInteger(type, out, false, source.value.Get<char16_t>());
        else if (number && number->isInteger)
            StoreInteger(type, out, number->negative, number->magnitude);
        else if (number && number->decimal)
            StoreDecimalInteger(type, *number->decimal, out);
        else if (number)
            StoreRounded(type, out, number->real);
        else if (source.text)
            StoreTextInteger(type, *source.text, out);
        else
            ThrowInvalidCast(source.given, type);
    }

    // Halves to even, then range-checked.
    static void StoreDecimalInteger(const TypeDescriptor& type, const storage::Decimal& decimal, void* out) {
        auto whole = decimal.IsNegative() ? decimal.ToInt64() : std::optional<int64_t>();
        if (decimal.IsNegative()) {
            if (!whole) ThrowOverflow(type);
            StoreInteger(type, out, *whole < 0,
                         *whole < 0 ? static_cast<uint64_t>(-(*whole + 1)) + 1 : static_cast<uint64_t>(*whole));
        } else {
            auto u = decimal.ToUInt64();
            if (!u) ThrowOverflow(type);
            StoreInteger(type, out, false, *u);
        }
    }

    static void StoreTextInteger(const TypeDescriptor& type, const std::string& text, void* out) {
        if (type.kind == TypeKind::UInt64) {
            auto v = InvariantText::ParseUInt64(text);
            if (!v) ThrowTextNumber(type, text);
            StoreInteger(type, out, false, *v);
        } else {
            auto v = InvariantText::ParseInt64(text);
            if (!v) ThrowTextNumber(type, text);
            StoreInteger(type, out, *v < 0, *v < 0 ? static_cast<uint64_t>(-(*v + 1)) + 1 : static_cast<uint64_t>(*v));
        }
    }

    // A number text that does not parse: an overflow when it is a well-formed
    // integer too large for 64 bits, a format error otherwise.
    [[noreturn]] static void ThrowTextNumber(const TypeDescriptor& type, std::string_view text) {
        std::string_view t = StringExtensions::Trim(text);
        if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
        bool digits = !t.empty();
        for (char c : t)
            if (c < '0' || c > '9') digits = false;
        if (digits) ThrowOverflow(type);
        throw FormatException();
    }

    const TessalSerializer& m_s;
    const TessalSerializerMapping* m_mapping;
};

void TessalSerializer::ConvertValue(const TypeDescriptor& type, const Value& value, void* result) {
    ConversionRun(*this).Convert(type, value, result, nullptr);
}

::DateTimeOffset TessalSerializer::ParseDateTimeOffset(std::string_view stringValue) const {
    std::string_view text = StringExtensions::Trim(stringValue);
    int64_t offsetMinutes = 0;
    auto endsWithIgnoreCase = [&](std::string_view suffix) {
        return text.size() >= suffix.size() &&
               storage::EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
    };
    if (endsWithIgnoreCase("GMT")) {
        text.remove_suffix(3);
    } else if (endsWithIgnoreCase("Z")) {
        text.remove_suffix(1);
    } else {
        // [+-](0?\d|1[0-4])(:[0-5]\d)?$ at its leftmost match.
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        for (size_t p = 0; p < text.size(); ++p) {
            if (text[p] != '+' && text[p] != '-') continue;
            std::string_view rest = text.substr(p + 1);
            size_t hourDigits = 0;
            while (hourDigits < rest.size() && hourDigits < 2 && isDigit(rest[hourDigits]))
                ++hourDigits;
            if (hourDigits == 0) continue;
            int hours = std::stoi(std::string(rest.substr(0, hourDigits)));
            if (hours > 14 && hourDigits == 2) {
                // "15" to "19" fail the 1[0-4] branch; a single digit may still match.
                continue;
            }
            std::string_view after = rest.substr(hourDigits);
            int minutes = 0;
            bool matches = false, hasMinutes = false;
            if (after.empty())
                matches = true;
            else if (after.size() == 3 && after[0] == ':' && after[1] >= '0' && after[1] <= '5' && isDigit(after[2])) {
                matches = hasMinutes = true;
                minutes = (after[1] - '0') * 10 + (after[2] - '0');
            }
            if (!matches) continue;
            // A bare hour is a zone only after a time of day; otherwise it is part of a date.
            if (!hasMinutes && text.substr(0, p).find(':') == std::string_view::npos) break;
            offsetMinutes = hours * 60 + minutes;
            if (text[p] == '-') offsetMinutes = -offsetMinutes;
            text = text.substr(0, p);
            break;
        }
    }
    ::DateTime clock;
    if (!::DateTime::TryParse(text, clock,
                              DateTimeStyles::AllowWhiteSpaces | DateTimeStyles::AssumeUniversal |
                                  DateTimeStyles::AdjustToUniversal))
        throw FormatException("String was not recognized as a valid DateTime.");
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60)
        throw ArgumentOutOfRangeException("offset", "Offset must be within plus or minus 14 hours.");
    return ::DateTimeOffset(::DateTime::SpecifyKind(clock, DateTimeKind::Unspecified),
                            TimeSpan(offsetMinutes * TimeSpan::TicksPerMinute));
}

} // namespace Tessal::Common::Serialization
