/*
 * Works on references made of a type descriptor and an object pointer, turning them into boxed
 * values, text or key/value pairs. Each conversion first resolves the reference down to the object
 * really held, then picks a cast by the descriptor's kind. KeyValuePairs is a cursor whose
 * MoveNext steps through a map's entries, or through a record's fields and then its properties;
 * its key and value are meaningful only after MoveNext returned true. ValueAsDictionary drains
 * that cursor and copies each value through ToValue.
 */
#include "storage/serialization/ConversionHelper.h"

#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"
#include "storage/serialization/TessalSerializerMapping.h"

namespace Tessal::Common::Serialization::Parsing {

using storage::TypeKind;
using storage::Value;
using storage::ValueKind;
namespace Utf8 = Tessal::Common::Utility::Utf8;

// Peels holders one layer per round, because they nest: an optional holding a dynamic value that
// holds an Int32 takes two rounds and ends at the integer's own type and address. An empty holder
// at any depth gives a reference without a type.
ValueRef ResolveHeld(ValueRef value) {
    while (value.type) {
        switch (value.type->kind) {
        case TypeKind::Optional: {
            if (!value.type->hasValue(value.object)) return {};
            value = {value.type->element, value.type->value(const_cast<void*>(value.object))};
            break;
        }
        case TypeKind::Pointer: {
            if (!value.type->value(const_cast<void*>(value.object))) return {};
            // Type and address must be replaced together. The object may be of a class derived
            // from the declared one, and with multiple inheritance its full object can start at a
            // different address.
            const TypeDescriptor* dynamic = value.type->dynamicType(value.object);
            value = {dynamic, value.type->mostDerived(value.object)};
            break;
        }
        case TypeKind::Dynamic: {
            const auto& v = *static_cast<const Value*>(value.object);
            if (v.IsNull()) return {};
            value = {v.HeldType(), v.HeldObject()};
            break;
        }
        default:
            return value;
        }
    }
    return value;
}

// Gives a Value that doesn't depend on the referenced object's lifetime for scalars, lists,
// dictionaries and boxed objects. A dynamic value is copied before resolving, and a reference that
// resolves to none becomes a default Value.
Value ToValue(ValueRef value) {
    if (value.type && value.type->kind == TypeKind::Dynamic) return *static_cast<const Value*>(value.object);
    value = Resolve(value);
    if (value.IsNone()) return Value();
    const void* p = value.object;
    switch (value.type->kind) {
    case TypeKind::Bool:
        return *static_cast<const bool*>(p);
    case TypeKind::Char:
        return *static_cast<const char16_t*>(p);
    case TypeKind::SByte:
        return *static_cast<const int8_t*>(p);
    case TypeKind::Byte:
        return *static_cast<const uint8_t*>(p);
    case TypeKind::Int16:
        return *static_cast<const int16_t*>(p);
    case TypeKind::UInt16:
        return *static_cast<const uint16_t*>(p);
    case TypeKind::Int32:
        return *static_cast<const int32_t*>(p);
    case TypeKind::UInt32:
        return *static_cast<const uint32_t*>(p);
    case TypeKind::Int64:
        return *static_cast<const int64_t*>(p);
    case TypeKind::UInt64:
        return *static_cast<const uint64_t*>(p);
    case TypeKind::Single:
        return *static_cast<const float*>(p);
    case TypeKind::Double:
        return *static_cast<const double*>(p);
    case TypeKind::Decimal:
        return *static_cast<const storage::Decimal*>(p);
    case TypeKind::String:
        return *static_cast<const std::string*>(p);
    case TypeKind::DateTime:
        return *static_cast<const ::DateTime*>(p);
    case TypeKind::DateTimeOffset:
        return *static_cast<const ::DateTimeOffset*>(p);
    case TypeKind::Guid:
        return *static_cast<const storage::Guid*>(p);
    case TypeKind::Bytes:
        return *static_cast<const std::vector<uint8_t>*>(p);
    // Enumerations also leave the switch here, so they are boxed under their own type instead of
    // becoming plain numbers.
    default:
        break;
    }
    // Descriptors are compared by address, which relies on one descriptor object per type. These
    // two containers are held directly as a list or dictionary, not in a typed box.
    if (value.type == &storage::TypeOf<storage::ValueList>())
        return Value(std::make_shared<storage::ValueList>(*static_cast<const storage::ValueList*>(p)));
    if (value.type == &storage::TypeOf<storage::ValueDict>())
        return Value(std::make_shared<storage::ValueDict>(*static_cast<const storage::ValueDict*>(p)));
    // Copy the typed object into a box of its own.
    std::shared_ptr<void> copy(value.type->create(), value.type->destroy);
    // The shared_ptr owns the new object already, so it is destroyed with its type's own function
    // even if this assignment throws.
    value.type->copyAssign(copy.get(), p);
    Value boxed;
    boxed.Raw() = storage::BoxedValue{std::move(copy), value.type};
    return boxed;
}

// An exact member wins, so a named combination keeps its own name. Otherwise flags are split: with
// Read=1 and Write=2, value 3 takes Write, then Read, and gives "Read, Write". Zero without a
// member skips the split and gives "0".
std::string EnumToString(const storage::EnumInfo& info, int64_t value) {
    if (const auto* member = info.FindValue(value)) return std::string(member->name);
    if (info.flags && value != 0) {
        // Largest members first, as far as they cover the value; any bits left over
        // mean the value is written as its number.
        uint64_t remaining = static_cast<uint64_t>(value);
        std::vector<const storage::EnumMember*> used;
        std::vector<const storage::EnumMember*> sorted;
        for (const auto& m : info.members)
            sorted.push_back(&m);
        // Compared as unsigned, so a member using the top bit sorts first instead of last. Stable
        // order lets the first declared of two equal members supply the name.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
            return static_cast<uint64_t>(a->value) > static_cast<uint64_t>(b->value);
        });
        for (const auto* m : sorted) {
            auto bits = static_cast<uint64_t>(m->value);
            // A zero member would pass the test below for every value and add its name to the
            // text.
            if (bits == 0) continue;
            // All bits of the member must still be uncovered. With A=3 and B=6, value 7 takes B,
            // leaving 1; A no longer fits, so the result is "7".
            if ((remaining & bits) == bits) {
                remaining &= ~bits;
                used.push_back(m);
            }
        }
        if (remaining == 0) {
            std::string text;
            // Members were taken largest first; walking backwards lists them in ascending order.
            for (auto it = used.rbegin(); it != used.rend(); ++it) {
                if (!text.empty()) text += ", ";
                text += (*it)->name;
            }
            return text;
        }
    }
    // The value travels as int64_t, so an unsigned 64-bit enumeration with all bits set arrives as
    // -1 and must be cast back to print 18446744073709551615.
    bool isUnsigned = info.underlying == TypeKind::Byte || info.underlying == TypeKind::UInt16 ||
                      info.underlying == TypeKind::UInt32 || info.underlying == TypeKind::UInt64;
    return isUnsigned ? std::to_string(static_cast<uint64_t>(value)) : std::to_string(value);
}

// No text comes back in two cases: the reference resolves to none, or its kind has no text form,
// such as a record or a map.
std::optional<std::string> ConversionHelper::ValueAsString(ValueRef ref) {
    ValueRef value = Resolve(ref);
    if (value.IsNone()) return std::nullopt;
    const void* p = value.object;
    // Asked first; kinds it gives no text for go on to the switch.
    if (std::optional<std::string> text = storage::IntegerText(value.type->kind, p)) return text;
    switch (value.type->kind) {
    case TypeKind::String:
        return *static_cast<const std::string*>(p);
    case TypeKind::DateTimeOffset:
        return static_cast<const ::DateTimeOffset*>(p)->ToString("o");
    case TypeKind::DateTime:
        // Moved to UTC before formatting, while a DateTimeOffset above is formatted with the
        // offset it carries.
        return static_cast<const ::DateTime*>(p)->ToUniversalTime().ToString("o");
    case TypeKind::Bytes:
        return InvariantText::ToBase64(*static_cast<const std::vector<uint8_t>*>(p));
    case TypeKind::Bool:
        return *static_cast<const bool*>(p) ? "True" : "False";
    case TypeKind::Char: {
        std::string text;
        Utf8::Append(text, *static_cast<const char16_t*>(p));
        return text;
    }
    case TypeKind::Single:
        return InvariantText::FormatSingle(*static_cast<const float*>(p));
    case TypeKind::Double:
        return InvariantText::FormatDouble(*static_cast<const double*>(p));
    case TypeKind::Decimal:
        return static_cast<const storage::Decimal*>(p)->ToString();
    case TypeKind::Enum:
        return EnumToString(*value.type->enumInfo, value.type->enumInfo->get(p));
    case TypeKind::Guid:
        return static_cast<const storage::Guid*>(p)->ToString();
    case TypeKind::List:
    case TypeKind::Set: {
        // A sequence of characters reads as the text of those characters.
        if (value.type->element->kind != TypeKind::Char) return std::nullopt;
        // Units are gathered before converting because a character beyond the basic plane spans
        // two of them and can't be encoded from one alone.
        std::u16string units;
        storage::ForEachElement(*value.type, p,
                                [&](const void* item) { units.push_back(*static_cast<const char16_t*>(item)); });
        return Utf8::FromUtf16(units);
    }
    default:
        return std::nullopt;
    }
}

bool ConversionHelper::KeyValuePairs::NextMapEntry() {
    if (m_index >= m_entries.size()) return false;
    auto [key, value] = m_entries[m_index++];
    const TypeDescriptor* keyType = m_record.type->key;
    if (keyType->kind == TypeKind::String) {
        // Views the map's own key without copying, so the map must stay alive and unchanged while
        // the key is in use.
        m_keyView = *static_cast<const std::string*>(key);
    } else {
        auto text = ValueAsString(ValueRef{keyType, key});
        // A key without a text form is represented by its type's full name.
        m_key = text ? *text : keyType->fullName;
        // Taken again after each assignment, since assigning to m_key can move its buffer.
        m_keyView = m_key;
    }
    m_value = {m_record.type->element, value};
    return true;
}

// Returns the next public, non-static, serializable field that holds something. The index moves on
// before the checks, so the next call resumes after the field returned or skipped.
bool ConversionHelper::KeyValuePairs::NextField() {
    const auto& fields = m_info->fields;
    while (m_index < fields.size()) {
        const auto& field = fields[m_index++];
        if (!field.isPublic || field.isStatic || field.attributes.nonSerialized) continue;
        ValueRef value{field.type, field.Address(m_record.object)};
        // CanBeNone spares kinds that always hold a value the cost of resolving.
        if (field.type->CanBeNone() && Resolve(value).IsNone()) continue;
        if (m_mapping) {
            m_key = m_mapping->GetSerializedNameForMember(m_record.type, field.name, false);
            m_keyView = m_key;
        } else {
            m_keyView = field.name;
        }
        m_value = value;
        return true;
    }
    return false;
}

bool ConversionHelper::KeyValuePairs::NextProperty() {
    const auto& properties = m_info->properties;
    while (m_index < properties.size()) {
        const auto& property = properties[m_index++];
        if (!property.isPublic || !property.CanRead()) continue;
        // A property has no address to point at, so its getter fills a fresh object of the
        // property's type. One that is skipped below is destroyed at the end of its round.
        std::shared_ptr<void> temporary(property.type->create(), property.type->destroy);
        property.Get(m_record.object, temporary.get());
        ValueRef value{property.type, temporary.get()};
        if (Resolve(value).IsNone()) continue;
        if (m_mapping) {
            m_key = m_mapping->GetSerializedNameForMember(m_record.type, property.name, true);
            m_keyView = m_key;
        } else {
            m_keyView = property.name;
        }
        // Keeps the object behind m_value alive after returning. Moving the pointer doesn't move
        // the object, so `value` stays correct; the previous property's object is released here,
        // which ends the life of any reference to it.
        m_temporary = std::move(temporary);
        m_value = value;
        return true;
    }
    return false;
}

// Resolving waits for the first call, so a none object throws here and not when the cursor is
// built. Once Done is reached, further calls keep returning false.
bool ConversionHelper::KeyValuePairs::MoveNext() {
    if (m_source == Source::Unstarted) {
        m_record = Resolve(m_obj);
        if (m_record.IsNone()) throw Utility::ArgumentNullException("obj");
        m_index = 0;
        if (m_record.type->kind == TypeKind::Map) {
            m_source = Source::Map;
            m_record.type->forEach(
                m_record.object,
                [](void* ctx, const void* key, const void* value) {
                    // The lambda captures nothing, so the vector arrives through ctx. Only
                    // addresses are collected, which is why the map must not change during the
                    // walk.
                    static_cast<std::vector<std::pair<const void*, const void*>>*>(ctx)->emplace_back(key, value);
                },
                &m_entries);
        } else if (m_record.type->IsRecord()) {
            m_source = Source::Fields;
            m_info = &m_record.type->Record();
        } else {
            // Neither a dictionary nor a record: nothing to enumerate.
            m_source = Source::Done;
        }
    }
    switch (m_source) {
    case Source::Map:
        if (NextMapEntry()) return true;
        m_source = Source::Done;
        return false;
    case Source::Fields:
        if (NextField()) return true;
        m_source = Source::Properties;
        // Fields and properties share one index, so it restarts before the properties.
        m_index = 0;
        // Continuing within the same call keeps a record without usable fields from ending the
        // walk before its properties.
        [[fallthrough]];
    case Source::Properties:
        if (NextProperty()) return true;
        m_source = Source::Done;
        return false;
    default:
        return false;
    }
}

// None gives a null pointer, so the cursor's exception isn't reached. A value that is neither map
// nor record, such as a number, gives an empty dictionary.
std::shared_ptr<storage::ValueDict> ConversionHelper::ValueAsDictionary(ValueRef obj,
                                                                        const TessalSerializerMapping* mapping) {
    if (Resolve(obj).IsNone()) return nullptr;
    auto dictionary = std::make_shared<storage::ValueDict>(false);
    KeyValuePairs pairs(obj, mapping);
    // Key and value are both copied out before the next step, which may overwrite the key buffer
    // and release a property's temporary object.
    while (pairs.MoveNext())
        dictionary->Add(std::string(pairs.Key()), ToValue(pairs.Value()));
    return dictionary;
}

} // namespace Tessal::Common::Serialization::Parsing
