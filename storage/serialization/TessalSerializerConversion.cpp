// The reading half of TessalSerializer: a value tree into a typed value.
#include <cmath>
#include <limits>

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/BasicConversion.h"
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

// Only ASCII letters, digits and underscore count, whatever the locale. Each byte of a non-ASCII
// UTF-8 character falls outside these ranges, so SanitizeKeys drops such a character whole.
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
    // DateTimeOffset, Guid and Bytes count as not basic, so step 11 of TryConvert never passes
    // them to BasicConversion; they convert only through the earlier steps. A boxed value counts
    // only when it holds an enumeration.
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
    // TryTakeAsIs compares the result with the target's kind, and a match lets copyAssign copy the
    // held object as it is. Each pair therefore has to name kinds with the same C++ type behind
    // them. Lists, dictionaries and boxed values give nullopt and are matched there by descriptor.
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
    // Borrows the serializer and its mapping, so both have to outlive the run. ConvertValue
    // creates a run for a single call, and nested values recurse inside it.
    explicit ConversionRun(const TessalSerializer& s) : m_s(s), m_mapping(s.mapping.get()) {}

    // ConvertValue(type, value, propertyName): the rules in order, then failure.
    void Convert(const TypeDescriptor& type, const Value& value, void* out, const std::string_view* propertyName) {
        // Stays empty when TryConvert returns false because no rule fits, and holds the exception
        // when a rule fitted but failed. Both cases end the same way below, apart from the cause.
        std::exception_ptr cause;
        try {
            if (TryConvert(type, value, out)) return;
        } catch (...) {
            cause = std::current_exception();
        }
        // Nested values pass through Convert themselves, so only the innermost failing value is
        // replaced: [1, "x", 3] into a list of int gives [1, 0, 3], and the list as a whole does
        // not fail.
        if (m_s.ignoreErrors) {
            AssignDefault(type, out);
            return;
        }
        std::string message;
        if (propertyName) message = "Error assigning " + std::string(*propertyName) + ". ";
        message += "Could not convert " + DisplayValue(value) + " to " + type.fullName;
        // Each enclosing Convert catches this exception and wraps it again. A bad City inside an
        // Address is reported as "Error assigning Address. ...", with the "Error assigning City.
        // ..." exception as its cause.
        throw ConversionException(message, cause);
    }

    static std::string DisplayValue(const Value& value) {
        // Text is quoted so that a message tells "12" from the number 12. Lists and dictionaries
        // have no standard text and show their type name instead of their content.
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
    // Tries the conversions in a fixed order and stops at the first that applies. False means no
    // rule fitted; an exception means the chosen rule could not convert the value, and no later
    // rule is tried. Steps rely on earlier ones having taken their special cases, so moving one
    // can change results.
    bool TryConvert(const TypeDescriptor& type, const Value& value, void* out) {
        // An optional form converts into its value kind; none stays none.
        if (type.kind == TypeKind::Optional) {
            if (value.IsNull()) {
                type.reset(out);
                return true;
            }
            // The inner value is created first and converted in place. Whether that returns false
            // or throws, the optional is reset, so it is not left holding a half-converted value.
            // Calling TryConvert instead of Convert leaves the failure to be handled once, by the
            // caller, under the optional's own type name.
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
            // A null for a number, bool, GUID or date matches no later step either, so it ends as
            // a conversion failure, or as the default value under ignoreErrors.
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
            // Text into text never gets here, as step 2 has copied it. Bytes and lists have no
            // standard text and go on to step 8, where ConvertToCollection refuses a text target.
            if (auto text = StandardText(value)) {
                *static_cast<std::string*>(out) = std::move(*text);
                return true;
            }
        }
        // 4. From text.
        if (const std::string* text = value.AsString()) {
            // Text for an enumeration, number or bool falls through to steps 6 and 11. Base-64 has
            // to be settled here: at step 8, text into bytes would reach ConvertToCollection,
            // which has no branch for a byte target.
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
            // FromBytes gets only a pointer, so the length is checked first. Bytes of another
            // length match no later step and fail.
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
        if (IsBasic(value)) return BasicConversion::ChangeType(type, value, out);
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
            // Descriptors are compared by address, so a boxed object matches only the very type it
            // was boxed with. A boxed enumeration of the same type is copied here, without the
            // check for a declared member that ConvertToEnum makes.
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
                // Only the shared_ptr is copied, so the result and the value tree hold the same
                // container, and a change made through one shows in the other. A plain container
                // slot gets a copy in the branch above.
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
        // Text without a zone is taken as UTC, and text with one is moved to UTC: 10:00+02:00
        // becomes 08:00. ParseDateTimeOffset differs, keeping the clock at 10:00 and storing the
        // offset beside it.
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
            // Numeric text need not name a member, while the numbers handled below must.
            info.set(out, ParseEnumText(type, *text));
            return;
        }
        int64_t number = 0;
        // An enumeration of another type is carried over by its number, which then has to name a
        // member of this one. The same type was already copied in step 2.
        if (value.Kind() == ValueKind::Boxed && value.Get<storage::BoxedValue>().type->kind == TypeKind::Enum) {
            const auto& box = value.Get<storage::BoxedValue>();
            number = box.type->enumInfo->get(box.object.get());
        } else {
            auto n = BasicConversion::NumberOf(value);
            if (!n || !n->isInteger) BasicConversion::ThrowInvalidCast(value, type);
            // A value outside the underlying type cannot name a member.
            IntegerRange range = RangeOf(info.underlying);
            // The lower bound becomes a magnitude without being negated directly, which would
            // overflow for the smallest int64. For a signed byte, min -128 gives -(-127) + 1 =
            // 128, so a negative number of magnitude 128 passes and 129 is refused.
            uint64_t minMagnitude = range.min < 0 ? static_cast<uint64_t>(-(range.min + 1)) + 1 : 0;
            if (n->negative ? n->magnitude > minMagnitude : n->magnitude > range.max)
                throw FormatException("Enum value not defined");
            // The same care in reverse: magnitude 5 becomes -4 - 1 = -5, and magnitude 2^63
            // becomes the smallest int64 with no step overflowing. An unsigned value above the
            // int64 maximum keeps its bits and turns negative.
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
                // The parse is 64 bits wide, so the limit of the underlying type is checked
                // separately: "300" for a byte enumeration parses and then fails here. What passes
                // is returned as int64 with the same bits.
                if (*v > range.max)
                    throw OverflowException("Value was either too large or too small for " + type.fullName + ".");
                return static_cast<int64_t>(*v);
            }
            auto v = InvariantText::ParseInt64(trimmed);
            if (!v) throw FormatException("Requested value '" + std::string(text) + "' was not found.");
            // range.max is unsigned, so it is compared only when v is positive; a negative v cast
            // to uint64 would look huge and be refused.
            if (*v < range.min || (*v > 0 && static_cast<uint64_t>(*v) > range.max))
                throw OverflowException("Value was either too large or too small for " + type.fullName + ".");
            return *v;
        }
        uint64_t combined = 0;
        size_t start = 0;
        // Values of the named members are ORed: "Read, Write" with values 1 and 2 gives 3, whether
        // or not 3 is itself a member. Because of <=, the loop still runs when a trailing comma
        // leaves start at the end, so "Read," ends in an empty part and an error instead of
        // passing as Read.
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
            // The bytes are built aside and moved in at the end, so a failing item leaves out as
            // it was. The list branch below clears out first and fills it in place.
            std::vector<uint8_t> bytes(list.size());
            const TypeDescriptor& byteType = storage::TypeOf<uint8_t>();
            for (size_t i = 0; i < list.size(); ++i)
                Convert(byteType, list[i], &bytes[i], nullptr);
            *static_cast<std::vector<uint8_t>*>(out) = std::move(bytes);
            return;
        }
        // Each item is converted into the slot append has just returned, before the next append,
        // so no slot address is used after the container has grown.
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
            // A character outside the basic plane becomes two items, one for each surrogate.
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
        // With ignoreErrors, a dictionary of three entries gives a list of three default items but
        // a set of one, as the equal defaults collapse. An empty dictionary never gets here and
        // gives an empty collection.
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
            // Created only on first need: a map with emplaceKey has its items converted straight
            // into their slots and never uses it.
            Temporary v(nullptr, type.element->destroy);
            for (const auto& [key, item] : *value.AsDict()) {
                Convert(*type.key, Value(key), k.get(), nullptr);
                if (type.emplaceKey) {
                    void* slot = type.emplaceKey(out, k.get());
                    // Dictionary keys differ as text but may convert to equal keys, for instance
                    // under ignoreErrors, where keys that cannot be converted become the same
                    // default. The exception fails the whole map in the enclosing Convert, not
                    // just this entry.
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
            // An element is converted outside the set and inserted once complete, because its
            // place in the set depends on its value.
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
        // Reached by pairs that step 8 lets through although the target cannot be filled from
        // them, such as a Map from a list or text from a dictionary. Convert then treats it like
        // any other failed conversion.
        throw NotSupportedException("No suitable collection initializer found in " + type.fullName);
    }

    // Returns the dictionary itself when all keys are valid. Otherwise it fills rebuilt, which the
    // caller has to keep alive while it uses the returned reference or a value found through it.
    // The original keys stay beside the cleaned ones, so a mapping can still look for "first-name"
    // while a member called firstname finds its value too.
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
        // With a mapping, the lookup is left to it entirely and hint is not used. The returned
        // pointer then refers to mapped, which the next lookup may overwrite, so the value has to
        // be converted before that.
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
                // This vector owns the argument objects, while pointers only lists their addresses
                // for invoke, so both have to live until the call returns.
                std::vector<std::shared_ptr<void>> arguments;
                std::vector<void*> pointers;
                for (size_t i = 0; i < constructor.parameterNames.size(); ++i) {
                    const TypeDescriptor& parameter = *constructor.parameterTypes[i];
                    std::shared_ptr<void> argument(parameter.create(), parameter.destroy);
                    // Parameters are looked up by their own names, without the mapping. One with
                    // no entry is converted from null: a string gets its empty value, but an int
                    // fails and sends the search to the next constructor. With ignoreErrors,
                    // Convert supplies defaults instead of throwing, so the first constructor is
                    // taken unless building the object throws.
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

    // Works in three stages: choose the type and get an object, convert the entries for its
    // fields, then those for its writable properties. The loops run over members rather than keys,
    // so a key that no member asks for is simply never looked up.
    void ConvertToObject(const TypeDescriptor& slot, const ValueDict& given, void* out) {
        bool isPointer = slot.kind == TypeKind::Pointer;
        const TypeDescriptor* type = isPointer ? slot.element : &slot;
        // A binding picks the type to build; a plain record slot can only hold its own type.
        if (m_mapping && isPointer) type = m_mapping->GetConcreteType(type);
        // Checked after the binding, so an abstract record is acceptable in a pointer slot as long
        // as the mapping names a concrete type for it.
        if (type->isAbstract) throw NotSupportedException("No suitable constructor for " + type->fullName);
        std::shared_ptr<ValueDict> rebuilt;
        const ValueDict& properties = SanitizeKeys(given, rebuilt);

        std::shared_ptr<void> object;
        void* target = out;
        // A plain slot with an assignDefault hook is reset and filled in place. A pointer slot, or
        // a type without that hook, gets a separate object that is handed over at the end, so
        // there a failing member leaves out untouched.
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
            // Fields pass false for useMappingOfBaseTypes, while the property loop below passes
            // true. The field name goes along for the "Error assigning" message, and with
            // ignoreErrors a bad entry costs only this field.
            if (const Value* found = TryGetValueForMember(*type, field.name, properties, mapped, false, hint))
                Convert(*field.type, *found, field.Address(target), &field.name);
        }
        for (const auto& property : record.properties) {
            if (!property.isPublic || !property.CanWrite()) continue;
            const Value* found = TryGetValueForMember(*type, property.name, properties, mapped, true, hint);
            if (!found) continue;
            // A property is written through its setter and offers no address to convert into, so
            // the value is completed in a temporary first. If the conversion throws, the setter is
            // not called.
            std::shared_ptr<void> temporary(property.type->create(), property.type->destroy);
            Convert(*property.type, *found, temporary.get(), &property.name);
            property.Set(target, temporary.get());
        }
        if (isPointer)
            slot.assignShared(out, object, *type);
        else if (object)
            type->moveAssign(out, object.get());
    }

    const TessalSerializer& m_s;
    const TessalSerializerMapping* m_mapping;
};

void TessalSerializer::ConvertValue(const TypeDescriptor& type, const Value& value, void* result) {
    ConversionRun(*this).Convert(type, value, result, nullptr);
}

::DateTimeOffset TessalSerializer::ParseDateTimeOffset(std::string_view stringValue) const {
    // The zone suffix is split off first and the rest is parsed as a plain clock reading, so the
    // two are joined at the end without shifting: "2024-03-01T10:00+05:30" gives 10:00 with an
    // offset of 330 minutes.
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
        // In "2024-03-01" the first minus is followed by "03-01", which does not match. The second
        // is followed by "01", which does, but no colon stands before it, so the search stops and
        // the text stays whole.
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
    // The pattern limits hours and minutes separately, so their sum can still be too large: +14:30
    // gives 870 minutes, above the limit of 840, and is refused here.
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60)
        throw ArgumentOutOfRangeException("offset", "Offset must be within plus or minus 14 hours.");
    // The reading belongs to the given offset and not to UTC, so the UTC kind left by the parse is
    // replaced before the two are paired.
    return ::DateTimeOffset(::DateTime::SpecifyKind(clock, DateTimeKind::Unspecified),
                            TimeSpan(offsetMinutes * TimeSpan::TicksPerMinute));
}

} // namespace Tessal::Common::Serialization
