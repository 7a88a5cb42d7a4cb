/*
 * Turns JSON trees into typed objects and back by walking type descriptors. RecursiveReadValue
 * picks a reading step by the kind of the slot and writes into memory that already exists;
 * RecursiveWriteValue picks a writing step and returns a new value. Both pass one JsonContext
 * along, which carries the custom serializers, the object store and the lists of work put off
 * during the walk, such as references by key, file fields and callbacks. ReadReference looks
 * objects up in that store, so they must have been read and registered before it runs.
 */
#include "storage/json/reflection/JsonReflectionParser.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <unordered_set>

#include "engine/loop/Debug.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/Log.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/Decimal.h"
#include "storage/Guid.h"
#include "storage/io/Utf8.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/ISerializationCallbackReceiver.h"
#include "storage/json/tree/JsonList.h"

namespace VARNOK::Components::Json::Internal {

using storage::TypeDescriptor;
using storage::TypeKind;
using Tessal::Common::Extensions::StringExtensions;
namespace Utf8 = Tessal::Common::Utility::Utf8;

namespace {

// Strips optional and pointer layers in any nesting: an optional of a shared pointer to a record
// gives the record. A list stays a list; its element is not looked at.
const TypeDescriptor& Target(const TypeDescriptor& type) {
    const TypeDescriptor* t = &type;
    while (t->kind == TypeKind::Optional || t->kind == TypeKind::Pointer)
        t = t->element;
    return *t;
}

// Compares the C++ type, which tells apart the several JSON tree types that share the kind
// Dynamic. A descriptor without typeInfo matches nothing.
template <class T>
bool Is(const TypeDescriptor& type) {
    return type.typeInfo && *type.typeInfo == typeid(T);
}

// Bytes count as a list, so a custom serializer for them is called through its list operations.
bool IsListKind(const TypeDescriptor& type) {
    return type.kind == TypeKind::List || type.kind == TypeKind::Set || type.kind == TypeKind::Bytes;
}

// These are the kinds StoreConverted can write, and the two lists must stay in step. UInt64 and
// Decimal are in neither, so reading one ends in CannotTranslate unless a custom serializer takes
// it.
bool IsNumericKind(TypeKind kind) {
    switch (kind) {
    case TypeKind::Int32:
    case TypeKind::Int16:
    case TypeKind::UInt32:
    case TypeKind::UInt16:
    case TypeKind::SByte:
    case TypeKind::Byte:
    case TypeKind::Char:
    case TypeKind::Int64:
    case TypeKind::Single:
    case TypeKind::Double:
        return true;
    default:
        return false;
    }
}

// Being noreturn, it lets callers such as ReadMap use a pointer right after the check that calls
// this.
[[noreturn]] void CannotTranslate(const JsonValue& value, const std::string& to) {
    throw FormatException("Cannot translate value " + value.TextForm() + " to a " + to);
}

// The source of a list: the array itself, or one text split at every comma with
// each piece trimmed.
struct ListSource {
    // Borrowed from the value, which must outlive this object. Null means that the elements are in
    // `pieces`.
    const JsonList* list = nullptr;
    std::vector<JsonValue> pieces;

    // The text "a, b,,c" gives the four pieces "a", "b", "" and "c". An empty text still gives one
    // empty piece, not an empty list, and a single number reads as a list of one text.
    explicit ListSource(const JsonValue& value) : list(value.ListOrNull()) {
        if (list) return;
        std::string text = value.TextForm();
        size_t start = 0;
        for (;;) {
            size_t comma = text.find(',', start);
            std::string_view piece(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
            pieces.emplace_back(std::string(StringExtensions::Trim(piece)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    size_t size() const { return list ? list->size() : pieces.size(); }
    const JsonValue& operator[](size_t i) const { return list ? (*list)[i] : pieces[i]; }
};

// Puts a null into a slot: none for what can be none, the zero value otherwise.
void SetNull(const TypeDescriptor& type, void* out) {
    // The tests go from the kinds with a none state to the general default. A type that fits no
    // branch and has no assignDefault keeps what the slot held.
    if (type.kind == TypeKind::Optional || type.kind == TypeKind::Pointer) {
        type.reset(out);
    } else if (Is<JsonValue>(type)) {
        *static_cast<JsonValue*>(out) = JsonValue();
    } else if (Is<JsonDictPtr>(type)) {
        static_cast<JsonDictPtr*>(out)->reset();
    } else if (Is<JsonListPtr>(type)) {
        static_cast<JsonListPtr*>(out)->reset();
    } else if (type.assignDefault) {
        type.assignDefault(out);
    }
}

// The general conversion, where kinds that cannot convert give zero.
template <class T>
T ConvertOrZero(const JsonValue& value) {
    // Only a failed cast becomes zero. Other exceptions of ConvertTo, such as one for malformed
    // text, pass through to the caller.
    try {
        return ConvertTo<T>(value);
    } catch (const InvalidCastException&) {
        return T{};
    }
}

// `out` must point at the C++ type that belongs to `kind`, since the casts are unchecked. Int32,
// Int64 and Double take the value's own number when it has one and convert otherwise. A kind
// outside the list writes nothing, so callers test with IsNumericKind first.
void StoreConverted(TypeKind kind, const JsonValue& value, void* out) {
    switch (kind) {
    case TypeKind::Int32:
        *static_cast<int32_t*>(out) = value.AsInt32() ? *value.AsInt32() : ConvertOrZero<int32_t>(value);
        return;
    case TypeKind::Int16:
        *static_cast<int16_t*>(out) = ConvertOrZero<int16_t>(value);
        return;
    case TypeKind::UInt32:
        *static_cast<uint32_t*>(out) = ConvertOrZero<uint32_t>(value);
        return;
    case TypeKind::UInt16:
        *static_cast<uint16_t*>(out) = ConvertOrZero<uint16_t>(value);
        return;
    case TypeKind::SByte:
        *static_cast<int8_t*>(out) = ConvertOrZero<int8_t>(value);
        return;
    case TypeKind::Byte:
        *static_cast<uint8_t*>(out) = ConvertOrZero<uint8_t>(value);
        return;
    case TypeKind::Char:
        *static_cast<char16_t*>(out) = ConvertOrZero<char16_t>(value);
        return;
    case TypeKind::Int64:
        *static_cast<int64_t*>(out) = value.AsInt64() ? *value.AsInt64() : ConvertOrZero<int64_t>(value);
        return;
    case TypeKind::Single:
        *static_cast<float*>(out) = ConvertOrZero<float>(value);
        return;
    case TypeKind::Double:
        *static_cast<double*>(out) = value.AsDouble() ? *value.AsDouble() : ConvertOrZero<double>(value);
        return;
    default:
        return;
    }
}

// Enumerations: names in any letter case (or exactly, for dictionary keys), a
// number written as text, or several names joined by commas.
int64_t ParseEnum(const TypeDescriptor& type, std::string_view text, bool ignoreCase) {
    // The type must be an enumeration, since enumInfo is used without a null test.
    const storage::EnumInfo& info = *type.enumInfo;
    std::string_view trimmed = StringExtensions::Trim(text);
    if (trimmed.empty()) throw ArgumentException("Must specify valid information for parsing in the string.");
    char first = trimmed.front();
    // A digit or sign at the front decides for a number, as no member name can begin with one. The
    // number is not checked against the members: "7" gives 7 even when no member has that value.
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        try {
            return ParseInt64(trimmed);
        } catch (const FormatException&) {
            // Rethrown as ArgumentException, the same type an unknown name raises, so
            // DictionaryResolveKey can catch both in one place.
            throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
        }
    }
    // The named values are joined by OR, whether or not the type is marked as flags: with A = 1
    // and C = 4, "A, C" gives 5. An empty piece, as after the last comma in "A,", matches no name
    // and throws.
    int64_t value = 0;
    size_t start = 0;
    for (;;) {
        size_t comma = trimmed.find(',', start);
        std::string_view piece = StringExtensions::Trim(
            trimmed.substr(start, (comma == std::string_view::npos ? trimmed.size() : comma) - start));
        const storage::EnumMember* found = nullptr;
        // The first match wins, so for names that differ in letter case alone the order of the
        // members decides when case is ignored.
        for (const auto& member : info.members) {
            if (ignoreCase ? StringExtensions::EqualsIgnoreCase(member.name, piece) : member.name == piece) {
                found = &member;
                break;
            }
        }
        if (!found) throw ArgumentException("Requested value '" + std::string(piece) + "' was not found.");
        value |= found->value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return value;
}

// Values travel as int64_t, so an unsigned 64-bit enumeration must be cast back before printing: a
// stored -1 prints as 18446744073709551615.
std::string EnumNumber(const storage::EnumInfo& info, int64_t value) {
    return info.underlying == TypeKind::UInt64 ? std::to_string(static_cast<uint64_t>(value)) : std::to_string(value);
}

// The member's name; for flags the names of the set members joined by ", ";
// the number when no member (or combination) gives the value.
std::string EnumText(const storage::EnumInfo& info, int64_t value) {
    // An exact match comes first, so a member that stands for a combination is written by its own
    // name and not taken apart.
    if (const storage::EnumMember* member = info.FindValue(value)) return std::string(member->name);
    // Zero has no bits to take apart and would end as an empty text below, so it is written as "0"
    // when no member has the value.
    if (!info.flags || value == 0) return EnumNumber(info, value);
    std::vector<const storage::EnumMember*> sorted;
    for (const auto& member : info.members)
        if (member.value != 0) sorted.push_back(&member);
    // Largest first, so a combined member claims its bits before the members it is made of. The
    // comparison is unsigned, which puts a value with the top bit set at the front instead of the
    // back.
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return static_cast<uint64_t>(a->value) > static_cast<uint64_t>(b->value); });
    uint64_t rest = static_cast<uint64_t>(value);
    std::vector<std::string_view> names;
    for (const auto* member : sorted) {
        uint64_t bits = static_cast<uint64_t>(member->value);
        // With A = 1, B = 2, AB = 3 and C = 4, the value 7 takes C and leaves 3, then takes AB and
        // leaves 0; B and A no longer fit.
        if ((rest & bits) == bits) {
            names.push_back(member->name);
            rest &= ~bits;
        }
    }
    // Bits that no member covers make the names incomplete, so the whole value is written as a
    // number: with the members above, 9 leaves 8 over and gives "9", not "A".
    if (rest != 0) return EnumNumber(info, value);
    std::string text;
    // The names were gathered from the largest value down; walking back gives ascending order, so
    // 7 reads "AB, C".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!text.empty()) text += ", ";
        text += *it;
    }
    return text;
}

std::string FormatDate(const DateTime& value) {
    // The conversion must come before formatting, because ParseDate takes the text to be UTC.
    DateTime utc = value.Kind() == DateTimeKind::Utc ? value : value.ToUniversalTime();
    return utc.ToString(JsonReflectionParser::DateTimeFormatString);
}

// A UTC text in either pattern, as the device's local time; the zero date with
// three log lines when it is in neither.
DateTime ParseDate(const std::string& text) {
    // The patterns are tried in order and the first that fits the text decides.
    for (const char* pattern :
         {JsonReflectionParser::DateTimeFormatString, JsonReflectionParser::DateTimeFormatString2}) {
        DateTime parsed;
        if (DateTime::TryParseExact(text, pattern, DateTimeStyles::None, parsed))
            return DateTime::SpecifyKind(parsed, DateTimeKind::Utc).ToLocalTime();
    }
    // No exception is thrown here, unlike for a malformed Guid: reading goes on and the slot gets
    // the zero date.
    engine::Debug::Log(engine::FormatIndexed("{0}", {text}));
    engine::Debug::Log(engine::FormatIndexed("{0}", {JsonReflectionParser::DateTimeFormatString}));
    engine::Debug::Log(engine::FormatIndexed("{0}", {JsonReflectionParser::DateTimeFormatString2}));
    return DateTime();
}

// An object with no owner, for handing caller-owned objects to custom serializers.
JsonTypedObject View(const void* object, const TypeDescriptor& type) {
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. It is valid just as long as the caller's object lives. The const is cast
    // away because JsonTypedObject holds a plain pointer, so a serializer that writes through it
    // changes the caller's object.
    return {std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<void*>(object)), &type};
}

// Puts what a custom serializer read into a slot of `type`.
void StoreObject(const TypeDescriptor& type, void* out, const JsonTypedObject& result) {
    if (!result) {
        SetNull(type, out);
        return;
    }
    const TypeDescriptor& target = Target(type);
    // The serializer may return an object of any type, so it is checked here before an untyped
    // pointer reaches the slot.
    if (!result.type || !result.type->IsSameOrDerivedFrom(target)) throw InvalidCastException();
    if (type.kind == TypeKind::Pointer) {
        // A pointer slot shares the object under its own type, so an object of a derived class
        // keeps its identity.
        type.assignShared(out, result.object, *result.type);
        return;
    }
    void* slot = out;
    if (type.kind == TypeKind::Optional) slot = type.emplaceValue(out);
    // A slot that holds its object by value has room for exactly the target type, so a derived
    // object is refused here instead of being cut down to its base.
    if (result.type != &target || !target.copyAssign) throw InvalidCastException();
    target.copyAssign(slot, result.object.get());
}

// Counts the objects being read: a tree built in memory may hold itself.
class ReadDepth {
public:
    // EnterRead and LeaveRead pair up through this object's lifetime, also when a read throws. If
    // EnterRead itself throws, the object was not made and LeaveRead does not run.
    explicit ReadDepth(JsonContext& context) : m_context(context) { context.EnterRead(); }
    ~ReadDepth() { m_context.LeaveRead(); }
    ReadDepth(const ReadDepth&) = delete;
    ReadDepth& operator=(const ReadDepth&) = delete;

private:
    JsonContext& m_context;
};

// Swaps the object that registrations keep alive for the length of a scope.
class ReadOwner {
public:
    // The owner is what by-key references, file references and callbacks hold on to, so that the
    // address they keep stays alive until they are used.
    ReadOwner(JsonContext& context, std::shared_ptr<void> owner)
        : m_context(context), m_previous(context.ExchangeReadOwner(std::move(owner))) {}
    // Puts the previous owner back, also after an exception. Scopes nest, so they must end in the
    // reverse order of their start, which local variables do by themselves.
    ~ReadOwner() { m_context.ExchangeReadOwner(std::move(m_previous)); }
    ReadOwner(const ReadOwner&) = delete;
    ReadOwner& operator=(const ReadOwner&) = delete;

private:
    JsonContext& m_context;
    std::shared_ptr<void> m_previous;
};

// Makes a detached value of a type known only by its descriptor, for keys and items that are read
// first and moved into their container afterwards.
std::shared_ptr<void> MakeTemp(const TypeDescriptor& type) {
    if (!type.makeShared) throw JsonReflectionException("JSON reflection cannot make a " + type.fullName);
    return type.makeShared();
}

// The value of the entry whose key has the text form `keyText`, or none.
void* ExistingEntry(const TypeDescriptor& mapType, void* map, std::optional<std::string> keyText) {
    // forEach takes a plain function pointer with a context pointer, so the lambda cannot capture
    // and its state lives in this struct.
    struct Search {
        const TypeDescriptor* keyType;
        std::optional<std::string> keyText;
        const void* match = nullptr;
    } search{mapType.key, std::move(keyText)};
    mapType.forEach(
        map,
        [](void* ctx, const void* k, const void* v) {
            auto* s = static_cast<Search*>(ctx);
            // Keys are compared by text form, and the first match is kept. The walk has no early
            // exit, so a lookup costs one pass over the map.
            if (!s->match && JsonReflectionParser::TextForm(k, *s->keyType) == s->keyText) s->match = v;
        },
        &search);
    // The const comes from the callback's signature alone; the map itself was passed as writable,
    // so the caller may write through the result.
    return const_cast<void*>(search.match);
}

// Stores into a map, replacing the entry of an equal key.
void EmplaceOrReplace(const TypeDescriptor& mapType, void* map, void* key, void* value) {
    // The text must be taken before emplace, which may move the key out even when it adds no
    // entry.
    std::optional<std::string> keyText = JsonReflectionParser::TextForm(key, *mapType.key);
    if (mapType.emplace(map, key, value)) return;
    if (void* match = ExistingEntry(mapType, map, std::move(keyText))) mapType.element->moveAssign(match, value);
}

// Fills an existing object; `self` is its shared owner when it has one, so that
// the object store can hand it out by key.
void FillOnto(const TypeDescriptor& objType, void* obj, const JsonDict& json, JsonContext& context,
              const std::shared_ptr<void>& self) {
    auto info = JsonClassInfo::GetJsonTypeReflection(&objType);
    // Shared by instance and static fields; for static ones `target` is null, and Field->Address
    // ignores it.
    auto readFields = [&](const std::vector<JsonFieldInfo>& fields, void* target) {
        for (const JsonFieldInfo& field : fields) {
            if (context.ShouldFilterField && context.ShouldFilterField(field)) continue;
            // The field's value belongs in a file of its own. It is not looked up in this tree;
            // the reference is recorded with the target and its owner.
            if (!field.Attributes().serializeFile.empty()) {
                field.SerializedFileName = std::string(field.Attributes().serializeFile);
                context.JsonFileReferences.push_back(
                    {field.SerializedFileName, {target, context.CurrentReadOwner()}, info, &field});
                continue;
            }
            const JsonValue* member = field.ReadValue(json);
            // An absent or null member leaves the field as the constructor or the caller set it.
            // This differs from a null inside a list or map, which SetNull writes into the slot.
            if (!member || member->IsNull()) continue;
            if (field.SerializeByKey) {
                // The object that the key names may stand later in the tree, so the reference is
                // put off and not looked up here.
                context.RegisterDeserializeByKeyReference({target, context.CurrentReadOwner()}, info, field, *member);
                continue;
            }
            JsonReflectionParser::RecursiveReadValue(field.FieldType(), *member, context, field.GetValue(target));
        }
    };
    readFields(info->CachedSerializedFields, obj);
    if (context.IncludeStatics) readFields(info->CachedSerializedStaticFields, nullptr);
    // This must follow the fields, because the key is itself read from one of them. Nested objects
    // are therefore registered before the object that holds them. A null `self` reserves the key
    // without an object to hand out.
    if (info->TypeHasKey()) context.ObjectStore.Set(objType, info->GetKey(obj, objType), self);
}

void RecursiveReadObject(const TypeDescriptor& objType, const JsonDict& json, JsonContext& context, void* obj,
                         const std::shared_ptr<void>& self, bool fresh) {
    ReadDepth depth(context);
    if (context.CustomSerializers.HasSerializer(objType)) {
        JsonDictPtr tree(std::shared_ptr<JsonDict>(), const_cast<JsonDict*>(&json));
        StoreObject(objType, obj, context.CustomSerializers.Deserialize(objType, tree, context));
    } else {
        // `fresh` means that Construct has just made the object. Otherwise the slot may hold older
        // contents, so the object is constructed in place first and the fields start from its
        // defaults.
        if (!fresh) JsonClassInfo::GetJsonTypeReflection(&objType)->ConstructInPlace(obj, &context);
        FillOnto(objType, obj, json, context, self);
    }
    // UpcastTo gives the address of the interface part inside the object, or null when the type
    // does not have it. That address is what makes the cast from void* in the callback valid; the
    // address of the object itself would not do.
    void* receiver = objType.UpcastTo(obj, storage::TypeOf<ISerializationCallbackReceiver>());
    if (receiver) {
        // The callback is registered and not called at once, since by-key references of this
        // object may still be open. Objects nested in it have registered theirs already, and the
        // owner keeps the receiver alive until then.
        context.RegisterSerializationCallBack({receiver, context.CurrentReadOwner()}, [](void* object) {
            static_cast<ISerializationCallbackReceiver*>(object)->OnAfterDeserialize();
        });
    }
}

void ReadObjectInto(const TypeDescriptor& type, const JsonDict& json, JsonContext& context, void* out) {
    // A record held by value is filled where it stands and passes no shared owner, so a key it has
    // is stored without an object. The current read owner stays that of the enclosing object.
    if (type.kind == TypeKind::Record) {
        RecursiveReadObject(type, json, context, out, nullptr, false);
        return;
    }
    // A shared record: made fresh, read, then put in the slot.
    const TypeDescriptor& objType = *type.element;
    auto info = JsonClassInfo::GetJsonTypeReflection(&objType);
    std::shared_ptr<void> obj = info->Construct(&context);
    // Construct may give no object; the slot is then emptied and the JSON is not read.
    if (!obj) {
        type.reset(out);
        return;
    }
    {
        // From here to the end of the block, registrations hold the new object instead of the one
        // that contains it, as their addresses point into the new one.
        ReadOwner owner(context, obj);
        RecursiveReadObject(objType, json, context, obj.get(), obj, true);
    }
    // Assigned after the read, so if reading throws the slot still holds its former object.
    type.assignShared(out, obj, objType);
}

} // namespace

namespace {

// The reading steps of JsonReflectionParser::RecursiveReadValue, one per kind of slot.

// A type with a custom serializer is read by it, whatever the slot holds.
bool TryReadCustom(const TypeDescriptor& type, const JsonValue& value, JsonContext& context, void* out) {
    const TypeDescriptor& target = Target(type);
    // The lookup sees through optional and pointer layers, so one serializer registered for a
    // class serves all these forms of slot.
    if (!context.CustomSerializers.HasSerializer(target)) return false;
    context.BeginDeserialize();
    // Sets, lists and bytes go through the list operation, the rest through the dictionary one.
    // StoreObject then fits the result into the slot.
    JsonTypedObject result = IsListKind(target)
                                 ? context.CustomSerializers.DeserializeList(target, value.AsList(), context)
                                 : context.CustomSerializers.Deserialize(target, value.AsDict(), context);
    context.EndDeserialize();
    StoreObject(type, out, result);
    return true;
}

void ReadBool(const JsonValue& value, void* out) {
    if (!value.AsBool()) CannotTranslate(value, "bool");
    *static_cast<bool*>(out) = *value.AsBool();
}

// Values that are no text are not refused: they are stored by their text form.
void ReadString(const JsonValue& value, void* out) {
    *static_cast<std::string*>(out) = value.AsString() ? *value.AsString() : value.TextForm();
}

void ReadDynamic(const TypeDescriptor& type, const JsonValue& value, void* out) {
    // Pointer slots take the tree's own list or dictionary, so it is shared with the JSON that is
    // read; slots by value get a copy. A JsonContext pointer is left as it is without an error,
    // and other types throw.
    if (Is<JsonValue>(type)) {
        *static_cast<JsonValue*>(out) = value;
    } else if (Is<JsonListPtr>(type) || Is<JsonList>(type)) {
        if (!value.IsList()) CannotTranslate(value, "JsonList");
        if (Is<JsonListPtr>(type))
            *static_cast<JsonListPtr*>(out) = value.AsList();
        else
            *static_cast<JsonList*>(out) = *value.ListOrNull();
    } else if (Is<JsonDictPtr>(type) || Is<JsonDict>(type)) {
        if (!value.IsDict()) CannotTranslate(value, "JsonDict");
        if (Is<JsonDictPtr>(type))
            *static_cast<JsonDictPtr*>(out) = value.AsDict();
        else
            *static_cast<JsonDict*>(out) = *value.DictOrNull();
    } else if (!Is<JsonContext*>(type)) {
        CannotTranslate(value, JsonReflectionParser::ShortName(type));
    }
}

void ReadBytes(const ListSource& source, void* out) {
    auto& bytes = *static_cast<std::vector<uint8_t>*>(out);
    // Filled with zeros first, so a null element stays 0 and keeps its place: [1, null, 3] gives
    // the bytes 1, 0, 3.
    bytes.assign(source.size(), 0);
    for (size_t i = 0; i < source.size(); ++i)
        if (!source[i].IsNull()) StoreConverted(TypeKind::Byte, source[i], &bytes[i]);
}

// Each element is read in a detached node that then goes into the set, so what
// it registers points at the element there. A dropped equal element stays
// alive, with its node, for what it registered.
void ReadSet(const TypeDescriptor& type, const ListSource& source, JsonContext& context, void* out) {
    // The registration made for an element holds one owner, yet it depends on two objects: the
    // node, and the enclosing object whose set receives it. Node bundles both.
    struct Node {
        std::shared_ptr<void> outer;
        std::shared_ptr<void> node;
    };
    type.clear(out);
    for (size_t i = 0; i < source.size(); ++i) {
        if (!type.makeNode) throw JsonReflectionException("JSON reflection cannot make a " + type.element->fullName);
        auto node = std::make_shared<Node>(Node{context.CurrentReadOwner(), type.makeNode()});
        {
            // The inner block ends before insertNode, so the previous owner is back in place by
            // then.
            ReadOwner owner(context, node);
            JsonReflectionParser::RecursiveReadValue(*type.element, source[i], context,
                                                     type.nodeValue(node->node.get()));
        }
        // Inserted after the read, because the set places an element by its value, which must be
        // final by then.
        type.insertNode(out, node->node.get());
    }
}

// All elements first, so that none moves while the others are read.
void ReadList(const TypeDescriptor& type, const ListSource& source, JsonContext& context, void* out) {
    // Reading replaces the list and does not add to it; former elements are dropped even when the
    // source has none.
    type.clear(out);
    if (type.reserve) type.reserve(out, source.size());
    for (size_t i = 0; i < source.size(); ++i)
        type.append(out);
    // The indexes of source and list match, as every element counts, null ones too: [1, null, 2]
    // gives three elements with the middle one reset by SetNull.
    for (size_t i = 0; i < source.size(); ++i)
        JsonReflectionParser::RecursiveReadValue(*type.element, source[i], context, type.at(out, i));
}

void ReadSequence(const TypeDescriptor& type, const JsonValue& value, JsonContext& context, void* out) {
    ListSource source(value);
    if (type.kind == TypeKind::Bytes)
        ReadBytes(source, out);
    else if (type.kind == TypeKind::Set)
        ReadSet(type, source, context, out);
    else
        ReadList(type, source, context, out);
}

// Keys first: two names may give one key (1 and 01), and then only the last
// name's value is read. Each value is read in its entry, so what it registers
// points there.
void ReadMap(const TypeDescriptor& type, const JsonValue& value, JsonContext& context, void* out) {
    const JsonDict* dict = value.DictOrNull();
    if (!dict) CannotTranslate(value, "Dictionary");
    type.clear(out);
    // One slot per JSON member, in the order of the dictionary; a null slot marks a member whose
    // entry a later name took over. The slots must stay valid while more keys are added, so the
    // map type must not move its entries.
    std::vector<void*> slots;
    slots.reserve(dict->size());
    for (const auto& [name, member] : *dict) {
        std::shared_ptr<void> key = MakeTemp(*type.key);
        // A key class is looked up in the object store here, so the objects used as keys must have
        // been registered before this map is read.
        JsonReflectionParser::DictionaryResolveKey(name, *type.key, context, key.get());
        if (!type.emplaceKey) throw JsonReflectionException("JSON reflection cannot make a " + type.element->fullName);
        // A failed emplace may move a text key, but distinct names never give one text key twice.
        void* slot = type.emplaceKey(out, key.get());
        // No slot means that an equal key is there already. With integer keys, "1" gives slots
        // [p]; "01" finds p again, clears the first mention and adds its own, leaving [null, p].
        // The value under "1" is then skipped.
        if (!slot) {
            slot = ExistingEntry(type, out, JsonReflectionParser::TextForm(key.get(), *type.key));
            std::replace(slots.begin(), slots.end(), slot, static_cast<void*>(nullptr));
        }
        slots.push_back(slot);
    }
    // The second walk must see the same order as the first, since i alone ties a member to its
    // slot. The dictionary is not changed in between.
    size_t i = 0;
    for (const auto& entry : *dict) {
        if (void* slot = slots[i++])
            JsonReflectionParser::RecursiveReadValue(*type.element, entry.second, context, slot);
    }
}

void ReadDateTime(const JsonValue& value, void* out) {
    if (!value.AsString()) CannotTranslate(value, "DateTime");
    *static_cast<DateTime*>(out) = ParseDate(*value.AsString());
}

void ReadGuid(const JsonValue& value, void* out) {
    if (!value.AsString()) CannotTranslate(value, "Guid");
    std::optional<storage::Guid> guid = storage::Guid::TryParse(*value.AsString());
    if (!guid) throw FormatException("Unrecognized Guid format.");
    *static_cast<storage::Guid*>(out) = *guid;
}

void ReadEnum(const TypeDescriptor& type, const JsonValue& value, void* out) {
    int64_t number = 0;
    // Text may be a name in any letter case or a number. Other values end up as int32, and a
    // number that belongs to no member is accepted.
    if (value.AsString())
        number = ParseEnum(type, *value.AsString(), true);
    else if (value.AsInt32())
        number = *value.AsInt32();
    else
        number = ConvertTo<int32_t>(value);
    type.enumInfo->set(out, number);
}

// Only a dictionary holding a record reads as an object.
bool TryReadObject(const TypeDescriptor& type, const JsonValue& value, JsonContext& context, void* out) {
    // False leaves the slot untouched and lets the caller raise the common error.
    const JsonDict* dict = value.DictOrNull();
    if (!dict || Target(type).kind != TypeKind::Record) return false;
    ReadObjectInto(type, *dict, context, out);
    return true;
}

} // namespace

void JsonReflectionParser::RecursiveReadValue(const TypeDescriptor& type, const JsonValue& value, JsonContext& context,
                                              void* out) {
    // Null is settled before anything else, so custom serializers are not called for it.
    if (value.IsNull()) {
        SetNull(type, out);
        return;
    }
    // This must come before the optional is unwrapped and before the switch, so that a registered
    // serializer overrides the built-in reading of its type, whatever that type's kind is.
    if (TryReadCustom(type, value, context, out)) return;
    if (type.kind == TypeKind::Optional) {
        // The optional is given a value first and the recursion reads into it. A null cannot
        // arrive here, so an empty optional comes from the check above.
        RecursiveReadValue(*type.element, value, context, type.emplaceValue(out));
        return;
    }
    if (IsNumericKind(type.kind)) {
        StoreConverted(type.kind, value, out);
        return;
    }
    switch (type.kind) {
    case TypeKind::Bool:
        ReadBool(value, out);
        return;
    case TypeKind::String:
        ReadString(value, out);
        return;
    case TypeKind::Dynamic:
        ReadDynamic(type, value, out);
        return;
    case TypeKind::List:
    case TypeKind::Set:
    case TypeKind::Bytes:
        ReadSequence(type, value, context, out);
        return;
    case TypeKind::Map:
        ReadMap(type, value, context, out);
        return;
    case TypeKind::DateTime:
        ReadDateTime(value, out);
        return;
    case TypeKind::Guid:
        ReadGuid(value, out);
        return;
    case TypeKind::Enum:
        ReadEnum(type, value, out);
        return;
    case TypeKind::Record:
    case TypeKind::Pointer:
        // A value that is no dictionary leaves the switch and meets the same error as the kinds
        // without a reading step.
        if (TryReadObject(type, value, context, out)) return;
        break;
    default:
        break;
    }
    CannotTranslate(value, ShortName(type));
}

void JsonReflectionParser::Deserialize(const TypeDescriptor& type, const JsonValue& json, JsonContext& context,
                                       void* out) {
    // `out` must already hold an object of the type. No read owner is set here, so the caller must
    // keep that object alive for what gets registered, or set one as DeserializeShared does.
    context.BeginDeserialize();
    RecursiveReadValue(type, json, context, out);
    context.EndDeserialize();
}

std::shared_ptr<void> JsonReflectionParser::DeserializeShared(const TypeDescriptor& type, const JsonValue& json,
                                                              JsonContext& context) {
    // A JSON null gives no object at all, not one with default values.
    if (json.IsNull()) return nullptr;
    std::shared_ptr<void> result;
    // Records are made through their class info, which is given the context and may decline; other
    // types get a plain default value.
    if (type.kind == TypeKind::Record) {
        result = JsonClassInfo::GetJsonTypeReflection(&type)->Construct(&context);
        if (!result) return nullptr;
    } else {
        result = MakeTemp(type);
    }
    // Set before the read, so that what is registered on the way keeps the result alive.
    ReadOwner owner(context, result);
    Deserialize(type, json, context, result.get());
    return result;
}

std::shared_ptr<void> JsonReflectionParser::ReflectionDeserialize(const TypeDescriptor& objType, const JsonDict& json,
                                                                  JsonContext& context) {
    // Goes straight to the fields: a custom serializer for objType is not consulted, so one can
    // call this for its own type without being called again. Fields still pass through
    // RecursiveReadValue and use their serializers. No OnAfterDeserialize callback is registered
    // for the object itself.
    std::shared_ptr<void> obj = JsonClassInfo::GetJsonTypeReflection(&objType)->Construct(&context);
    if (!obj) return nullptr;
    ReadOwner owner(context, obj);
    // The object is passed as its own shared owner, so the store can hand it out by its key.
    FillOnto(objType, obj.get(), json, context, obj);
    return obj;
}

void JsonReflectionParser::ReflectionDeserializeOnto(const TypeDescriptor& objType, void* obj, const JsonDict& json,
                                                     JsonContext& context) {
    // Fills the object as it is, without constructing it anew: fields that the JSON does not name,
    // or gives as null, keep their values. With no shared owner, its key is stored without an
    // object.
    FillOnto(objType, obj, json, context, nullptr);
}

namespace {

// The writing steps of JsonReflectionParser::RecursiveWriteValue, one per kind of value.

JsonValue WriteCustom(const TypeDescriptor& target, const void* object, JsonContext& context) {
    context.BeginSerialize();
    JsonValue result;
    if (IsListKind(target))
        result = context.CustomSerializers.SerializeList(target, View(object, target), context);
    else
        result = context.CustomSerializers.Serialize(target, View(object, target), context);
    context.EndSerialize();
    return result;
}

// A field's text, cut to the field's limit; none when the field drops it.
JsonValue Limited(const JsonFieldInfo* field, std::string text) {
    // Root values have no field and so no limit.
    if (!field) return text;
    std::optional<std::string> cut = field->ToLimitedString(std::move(text));
    return cut ? JsonValue(std::move(*cut)) : JsonValue();
}

JsonValue WriteChar(const void* value) {
    std::string text;
    Utf8::AppendKeepingSurrogates(text, *static_cast<const char16_t*>(value));
    return text;
}

JsonValue WriteDynamic(const void* value, const TypeDescriptor& ft) {
    if (Is<JsonValue>(ft)) return *static_cast<const JsonValue*>(value);
    // The pointer forms put the object's own tree into the output, so later changes to one show in
    // the other. The value forms below are copied into a new tree.
    if (Is<JsonDictPtr>(ft)) return *static_cast<const JsonDictPtr*>(value);
    if (Is<JsonListPtr>(ft)) return *static_cast<const JsonListPtr*>(value);
    if (Is<JsonDict>(ft)) return std::make_shared<JsonDict>(*static_cast<const JsonDict*>(value));
    if (Is<JsonList>(ft)) return std::make_shared<JsonList>(*static_cast<const JsonList*>(value));
    // The context an object was made by has no JSON form of its own.
    if (Is<JsonContext*>(ft)) return JsonValue();
    throw JsonSerializationException(JsonReflectionParser::ShortName(ft) + " types are not supported.");
}

JsonValue WriteBytes(const void* value) {
    // Written as a list of numbers, the form that ReadBytes takes back.
    const auto& bytes = *static_cast<const std::vector<uint8_t>*>(value);
    auto list = std::make_shared<JsonList>(bytes.size());
    for (uint8_t b : bytes)
        list->push_back(b);
    return list;
}

JsonValue WriteSequence(const void* value, const TypeDescriptor& ft, const JsonFieldInfo* field, JsonContext& context) {
    auto list = std::make_shared<JsonList>(ft.size(value));
    storage::ForEachElement(ft, value, [&](const void* item) {
        // The field goes along to the elements, so its size limit, EnumAsString and SerializeByKey
        // hold for each element and not for the list as a whole.
        list->push_back(JsonReflectionParser::RecursiveWriteValue(item, *ft.element, field, context));
    });
    return list;
}

// A map key's name: the key object's own key when its class has one, else its text form.
std::optional<std::string> MapKeyName(const TypeDescriptor& keyType, const void* key) {
    auto keyInfo = JsonClassInfo::GetJsonTypeReflection(&Target(keyType));
    // Must agree with DictionaryResolveKey, which makes the same test when it turns the name back
    // into a key.
    if (!keyInfo->TypeHasKey()) return JsonReflectionParser::TextForm(key, keyType);
    const void* keyObject = keyType.kind == TypeKind::Pointer ? keyType.value(const_cast<void*>(key)) : key;
    // For a pointer key the runtime type is needed, as the key object may be of a derived class. A
    // null pointer has none, so the declared type stands in.
    const TypeDescriptor& keyObjectType =
        keyType.kind == TypeKind::Pointer && keyObject ? *keyType.dynamicType(key) : Target(keyType);
    return keyInfo->GetKey(keyObject, keyObjectType);
}

JsonValue WriteMap(const void* value, const TypeDescriptor& ft, const JsonFieldInfo* field, JsonContext& context) {
    auto dict = std::make_shared<JsonDict>(ft.size(value));
    // The callback cannot capture, so all it needs travels through this struct. It lives on the
    // stack, which is enough because forEach finishes before the function returns.
    struct Write {
        JsonDict* dict;
        const TypeDescriptor* mapType;
        const JsonFieldInfo* field;
        JsonContext* context;
    } write{dict.get(), &ft, field, &context};
    ft.forEach(
        value,
        [](void* ctx, const void* key, const void* item) {
            auto* w = static_cast<Write*>(ctx);
            std::optional<std::string> name = MapKeyName(*w->mapType->key, key);
            // A JSON member must have a name, so a key without one, such as an empty optional,
            // stops the write.
            if (!name) throw ArgumentException("Value cannot be null.", "key");
            w->dict->Set(std::move(*name),
                         JsonReflectionParser::RecursiveWriteValue(item, *w->mapType->element, w->field, *w->context));
        },
        &write);
    return dict;
}

JsonValue WriteEnum(const void* value, const TypeDescriptor& ft, const JsonFieldInfo* field) {
    int64_t number = ft.enumInfo->get(value);
    // Names are written just where the field asks for them. A root value has no field and is
    // written as a number.
    if (field && field->EnumAsString) return Limited(field, EnumText(*ft.enumInfo, number));
    // Numbers are written for enumerations backed by int32 alone. One backed by a byte, say,
    // throws here unless its field has EnumAsString set.
    if (ft.enumInfo->underlying != TypeKind::Int32) throw InvalidCastException();
    return static_cast<int32_t>(number);
}

// An object by its most derived type: its key when the field stores it by key,
// else its custom or reflected form.
JsonValue WriteObject(const void* value, const TypeDescriptor& ft, const JsonFieldInfo* field, JsonContext& context) {
    const bool isPointer = ft.kind == TypeKind::Pointer;
    // A null pointer must not get here, since the dynamic type is read from the object;
    // RecursiveWriteValue has turned it into a JSON null before. A record by value is exactly its
    // declared type.
    const TypeDescriptor& runtimeType = isPointer ? *ft.dynamicType(value) : ft;
    const void* object = isPointer ? ft.mostDerived(value) : value;
    if (field && field->SerializeByKey) {
        std::optional<std::string> key = field->GetKey(object, runtimeType);
        // Registered even when there is no key, so the context learns of the reference although a
        // null is written.
        context.RegisterSerializeByKeyReference(JsonClassInfo::GetJsonTypeReflection(field->Owner), *field, key);
        return key ? JsonValue(std::move(*key)) : JsonValue();
    }
    context.BeginSerialize();
    JsonValue result;
    // RecursiveWriteValue has looked for a serializer of the declared type; this looks for one of
    // the runtime type, which differs when a base pointer holds a derived object.
    if (context.CustomSerializers.HasSerializer(runtimeType))
        result = context.CustomSerializers.Serialize(runtimeType, View(object, runtimeType), context);
    else
        result = JsonReflectionParser::ReflectionSerialize(runtimeType, object, context);
    context.EndSerialize();
    return result;
}

} // namespace

JsonValue JsonReflectionParser::RecursiveWriteValue(const void* value, const TypeDescriptor& ft,
                                                    const JsonFieldInfo* field, JsonContext& context) {
    if (!value) return JsonValue();
    if (ft.kind == TypeKind::Optional) {
        if (!ft.hasValue(value)) return JsonValue();
        // The field is handed on, so limits and flags apply to an optional's value as they would
        // to a plain one.
        return RecursiveWriteValue(ft.value(const_cast<void*>(value)), *ft.element, field, context);
    }
    const void* object = value;
    if (ft.kind == TypeKind::Pointer) {
        object = ft.value(const_cast<void*>(value));
        if (!object) return JsonValue();
        // A pointer to anything but a record is transparent: a shared list is written as the list
        // itself. Record pointers go on, because WriteObject needs the pointer to find the runtime
        // type.
        if (ft.element->kind != TypeKind::Record) return RecursiveWriteValue(object, *ft.element, field, context);
    }
    const TypeDescriptor& target = Target(ft);
    // A field stored by key must give its key and register the reference, so it passes by the
    // custom serializer and reaches WriteObject.
    const bool byKey = field && field->SerializeByKey;
    if (context.CustomSerializers.HasSerializer(target) && !byKey) return WriteCustom(target, object, context);
    switch (ft.kind) {
    case TypeKind::String:
        return Limited(field, *static_cast<const std::string*>(value));
    case TypeKind::UInt64:
        // An enumeration backed by UInt64 does not come this way: its kind is Enum, and WriteEnum
        // can give it as text.
        throw JsonSerializationException("ulongs are not supported.");
    case TypeKind::Bool:
        return *static_cast<const bool*>(value);
    case TypeKind::Char:
        return WriteChar(value);
    case TypeKind::SByte:
        return *static_cast<const int8_t*>(value);
    case TypeKind::Byte:
        return *static_cast<const uint8_t*>(value);
    case TypeKind::Int16:
        return *static_cast<const int16_t*>(value);
    case TypeKind::UInt16:
        return *static_cast<const uint16_t*>(value);
    case TypeKind::Int32:
        return *static_cast<const int32_t*>(value);
    case TypeKind::UInt32:
        return *static_cast<const uint32_t*>(value);
    case TypeKind::Int64:
        return *static_cast<const int64_t*>(value);
    case TypeKind::Single:
        return *static_cast<const float*>(value);
    case TypeKind::Double:
        return *static_cast<const double*>(value);
    case TypeKind::Dynamic:
        return WriteDynamic(value, ft);
    case TypeKind::DateTime:
        // The limit applies to the finished text, so one shorter than the date format cuts the
        // date, or throws when the field is set to fail.
        return Limited(field, FormatDate(*static_cast<const DateTime*>(value)));
    case TypeKind::Guid:
        return Limited(field, static_cast<const storage::Guid*>(value)->ToString());
    case TypeKind::Decimal:
        throw JsonSerializationException("Decimal types are not supported.");
    case TypeKind::DateTimeOffset:
        throw JsonSerializationException("DateTimeOffset types are not supported.");
    case TypeKind::Bytes:
        return WriteBytes(value);
    case TypeKind::List:
    case TypeKind::Set:
        return WriteSequence(value, ft, field, context);
    case TypeKind::Map:
        return WriteMap(value, ft, field, context);
    case TypeKind::Enum:
        return WriteEnum(value, ft, field);
    case TypeKind::Record:
    case TypeKind::Pointer:
        return WriteObject(value, ft, field, context);
    default:
        break;
    }
    throw JsonSerializationException(ShortName(ft) + " types are not supported.");
}

JsonValue JsonReflectionParser::Serialize(const TypeDescriptor& type, const void* obj, JsonContext& context) {
    context.BeginSerialize();
    // The null field means that no limit, no key reference and no enumeration names apply at the
    // root.
    JsonValue result = RecursiveWriteValue(obj, type, nullptr, context);
    context.EndSerialize();
    return result;
}

JsonDictPtr JsonReflectionParser::ReflectionSerialize(const TypeDescriptor& type, const void* obj,
                                                      JsonContext& context) {
    auto info = JsonClassInfo::GetJsonTypeReflection(&type);
    auto dict = std::make_shared<JsonDict>(info->CachedSerializedFields.size());
    // Reserved before the fields are written. A second keyed object of the type with the same key
    // raises JsonReferenceException, and so does an object that reaches itself through its own
    // fields, which ends the recursion. The object is given as null because writing needs the key
    // alone.
    if (info->TypeHasKey()) context.ObjectStore.Set(type, info->GetKey(obj, type), nullptr);
    auto writeFields = [&](const std::vector<JsonFieldInfo>& fields, const void* source) {
        for (const JsonFieldInfo& field : fields) {
            if (context.ShouldFilterField && context.ShouldFilterField(field)) continue;
            if (!field.Attributes().serializeFile.empty()) {
                field.SerializedFileName = std::string(field.Attributes().serializeFile);
                // No owner is recorded here, so the object being written must live until the file
                // references have been dealt with.
                context.JsonFileReferences.push_back(
                    {field.SerializedFileName, {const_cast<void*>(source), nullptr}, info, &field});
                continue;
            }
            // Fields without a value are written too, as null members. FillOnto passes over those,
            // so on reading such a field keeps its constructed value.
            dict->Set(field.SerializedName,
                      RecursiveWriteValue(field.GetValue(source), field.FieldType(), &field, context));
        }
    };
    writeFields(info->CachedSerializedFields, obj);
    if (context.IncludeStatics) writeFields(info->CachedSerializedStaticFields, nullptr);
    return dict;
}

void JsonReflectionParser::PrepareReflectionForSerialization(const std::vector<const TypeDescriptor*>& types) {
    std::unordered_set<const TypeDescriptor*> visited;
    // A stack filled in reverse gives the given order on popping: for a type with fields of types
    // B and C, C is pushed first, so B and all it leads to come before C. An explicit stack keeps
    // deep type graphs off the call stack.
    std::vector<const TypeDescriptor*> pending(types.rbegin(), types.rend());
    while (!pending.empty()) {
        const TypeDescriptor* type = pending.back();
        pending.pop_back();
        // The visited set is what ends the walk for types that refer to each other or to
        // themselves.
        if (!type || !visited.insert(type).second) continue;
        auto info = JsonClassInfo::GetJsonTypeReflection(type);
        for (auto it = info->CachedSerializedFields.rbegin(); it != info->CachedSerializedFields.rend(); ++it)
            pending.push_back(it->ValueType);
    }
}

void JsonReflectionParser::ReadReference(const TypeDescriptor& type, const JsonValue& value, JsonContext& context,
                                         void* out) {
    // Follows the shape of the declared type as RecursiveReadValue does, but at the record
    // pointers it takes the JSON text as a key and fetches the object from the store.
    if (value.IsNull()) {
        SetNull(type, out);
        return;
    }
    switch (type.kind) {
    case TypeKind::List: {
        ListSource source(value);
        type.clear(out);
        // Appended in full first, then filled in place by index, as in ReadList.
        for (size_t i = 0; i < source.size(); ++i)
            type.append(out);
        for (size_t i = 0; i < source.size(); ++i)
            ReadReference(*type.element, source[i], context, type.at(out, i));
        return;
    }
    case TypeKind::Set: {
        ListSource source(value);
        type.clear(out);
        for (size_t i = 0; i < source.size(); ++i) {
            // A plain temporary is enough, without the nodes of ReadSet, because this path
            // registers no addresses that would have to stay valid.
            std::shared_ptr<void> item = MakeTemp(*type.element);
            ReadReference(*type.element, source[i], context, item.get());
            type.insert(out, item.get());
        }
        return;
    }
    case TypeKind::Map: {
        const JsonDict* dict = value.DictOrNull();
        if (!dict) CannotTranslate(value, "Dictionary");
        type.clear(out);
        for (const auto& [name, member] : *dict) {
            std::shared_ptr<void> key = MakeTemp(*type.key);
            DictionaryResolveKey(name, *type.key, context, key.get());
            std::shared_ptr<void> item = MakeTemp(*type.element);
            ReadReference(*type.element, member, context, item.get());
            // When two names give one key, the later value replaces the earlier one.
            EmplaceOrReplace(type, out, key.get(), item.get());
        }
        return;
    }
    case TypeKind::Pointer:
        if (type.element->kind == TypeKind::Record) {
            // Throws JsonReferenceException when the key is unknown or belongs to an object held
            // by value. The lookup uses the declared type, so the object must have been stored
            // under exactly that one.
            std::shared_ptr<void> object = context.ObjectStore.Get(*type.element, value.TextForm());
            type.assignShared(out, object, *type.element);
            return;
        }
        break;
    default:
        break;
    }
    // Held by value, so it cannot refer to a shared object.
    Log::Json().LogErrorFormat("Unsupported data type in Settings: {0}", type.fullName);
    // Logged and not thrown: the slot ends up empty or at its default, and the rest of the
    // references are still read.
    SetNull(type, out);
}

void JsonReflectionParser::DictionaryResolveKey(const std::string& key, const TypeDescriptor& type,
                                                JsonContext& context, void* out) {
    const TypeDescriptor& target = Target(type);
    // For a class with a key, the member name is the key of a stored object, not a text to
    // convert.
    if (JsonClassInfo::GetJsonTypeReflection(&target)->TypeHasKey()) {
        std::shared_ptr<void> object = context.ObjectStore.Get(target, key);
        // A pointer key shares the stored object; a key by value gets a copy, so later changes to
        // the stored object do not reach the map.
        if (type.kind == TypeKind::Pointer)
            type.assignShared(out, object, target);
        else
            target.copyAssign(out, object.get());
        return;
    }
    if (type.kind == TypeKind::Optional) {
        DictionaryResolveKey(key, *type.element, context, type.emplaceValue(out));
        return;
    }
    if (IsNumericKind(type.kind)) {
        // The name is wrapped as a JSON text, so it converts by the same rules as a text value:
        // "01" and "1" both give 1.
        StoreConverted(type.kind, JsonValue(key), out);
        return;
    }
    switch (type.kind) {
    case TypeKind::Enum: {
        int64_t number = 0;
        try {
            // Names must match in letter case here, while ReadEnum accepts any case for values.
            number = ParseEnum(type, key, false);
        } catch (const ArgumentException&) {
            // What ParseEnum refuses gets a second try as a plain number, so for an unknown name
            // the error comes from this conversion.
            number = ConvertTo<int32_t>(JsonValue(key));
        }
        type.enumInfo->set(out, number);
        return;
    }
    case TypeKind::String:
        *static_cast<std::string*>(out) = key;
        return;
    case TypeKind::Bool: {
        // Takes both words in any letter case and with blanks around them, which covers the "True"
        // and "False" that TextForm writes. Numbers such as "1" are refused.
        std::string_view text = StringExtensions::Trim(key);
        if (StringExtensions::EqualsIgnoreCase(text, "true"))
            *static_cast<bool*>(out) = true;
        else if (StringExtensions::EqualsIgnoreCase(text, "false"))
            *static_cast<bool*>(out) = false;
        else
            throw FormatException("String '" + key + "' was not recognized as a valid Boolean.");
        return;
    }
    case TypeKind::DateTime:
        // Keys are parsed as general date text, to match the plain ToString that TextForm uses for
        // them. The two JSON patterns and the step from UTC to local time belong to values, in
        // ParseDate.
        try {
            *static_cast<DateTime*>(out) = DateTime::Parse(key);
        } catch (const std::invalid_argument&) {
            throw FormatException("String '" + key + "' was not recognized as a valid DateTime.");
        }
        return;
    case TypeKind::Guid: {
        std::optional<storage::Guid> guid = storage::Guid::TryParse(key);
        if (!guid) throw FormatException("Unrecognized Guid format.");
        *static_cast<storage::Guid*>(out) = *guid;
        return;
    }
    default:
        // Reached, for example, by a UInt64 or by a record without a key: such types cannot be
        // read back as map keys.
        throw InvalidCastException("Invalid cast from 'String' to '" + ShortName(type) + "'.");
    }
}

// A dry run of ReadReference: it walks the same shapes but writes no slot, and gathers the keys
// that the store does not have yet. A key wanted several times appears once per type, as the
// output holds sets.
void JsonReflectionParser::CollectReferenceUnknownKeys(const TypeDescriptor& type, const JsonValue& value,
                                                       JsonContext& context,
                                                       std::map<const TypeDescriptor*, std::set<std::string>>& output) {
    if (value.IsNull()) return;
    switch (type.kind) {
    case TypeKind::List:
    case TypeKind::Set: {
        ListSource source(value);
        for (size_t i = 0; i < source.size(); ++i)
            CollectReferenceUnknownKeys(*type.element, source[i], context, output);
        return;
    }
    case TypeKind::Map: {
        const JsonDict* dict = value.DictOrNull();
        // Passed over without an error here; ReadReference is the one that throws for a map that
        // is no dictionary.
        if (!dict) return;
        bool keyed = JsonClassInfo::GetJsonTypeReflection(&Target(*type.key))->TypeHasKey();
        for (const auto& [name, member] : *dict) {
            // When the key class has a key of its own, the member names are references as well and
            // go through the same check.
            if (keyed) CollectReferenceUnknownKeys(*type.key, JsonValue(name), context, output);
            CollectReferenceUnknownKeys(*type.element, member, context, output);
        }
        return;
    }
    case TypeKind::Pointer:
        if (type.element->kind == TypeKind::Record) {
            std::string key = value.TextForm();
            if (!context.ObjectStore.HasObject(*type.element, key)) output[type.element].insert(key);
        }
        return;
    default:
        return;
    }
}

// Gives the text that names a map key and that equal keys are matched by, so a change here changes
// written member names. No text means null, which is different from an empty text.
std::optional<std::string> JsonReflectionParser::TextForm(const void* value, const TypeDescriptor& type) {
    if (!value) return std::nullopt;
    if (std::optional<std::string> text = storage::IntegerText(type.kind, value)) return text;
    switch (type.kind) {
    case TypeKind::Optional:
        // An empty optional and a null pointer give no text, which WriteMap turns into an
        // exception.
        if (!type.hasValue(value)) return std::nullopt;
        return TextForm(type.value(const_cast<void*>(value)), *type.element);
    case TypeKind::Pointer: {
        if (!type.value(const_cast<void*>(value))) return std::nullopt;
        const TypeDescriptor& runtime = *type.dynamicType(value);
        // A record has no text of its own, so its type name stands for it, and two records of one
        // type give the same text.
        if (runtime.kind == TypeKind::Record) return runtime.fullName;
        return TextForm(type.value(const_cast<void*>(value)), runtime);
    }
    case TypeKind::Bool:
        return *static_cast<const bool*>(value) ? "True" : "False";
    case TypeKind::Char: {
        std::string text;
        Utf8::AppendKeepingSurrogates(text, *static_cast<const char16_t*>(value));
        return text;
    }
    case TypeKind::Single: {
        char buffer[32];
        // Writes the shortest text that reads back as the same float. That fits well within 32
        // characters, so the error code is not looked at. to_chars adds no terminating zero, hence
        // the end pointer in the next line.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *static_cast<const float*>(value));
        std::string text(buffer, result.ptr);
        // The exponent is written with a capital letter: 1e+20 becomes 1E+20.
        for (char& c : text)
            if (c == 'e') c = 'E';
        return text;
    }
    case TypeKind::Double:
        return FormatRoundTrip(*static_cast<const double*>(value));
    case TypeKind::Decimal:
        return static_cast<const storage::Decimal*>(value)->ToString();
    case TypeKind::String:
        return *static_cast<const std::string*>(value);
    case TypeKind::DateTime:
        return static_cast<const DateTime*>(value)->ToString();
    case TypeKind::Guid:
        return static_cast<const storage::Guid*>(value)->ToString();
    case TypeKind::Enum:
        return EnumText(*type.enumInfo, type.enumInfo->get(value));
    case TypeKind::Dynamic:
        if (Is<JsonValue>(type)) return static_cast<const JsonValue*>(value)->TextForm();
        return type.fullName;
    default:
        return type.fullName;
    }
}

// Used for the type names in error texts. The names are fixed words for the simple kinds and are
// derived from fullName for the others.
std::string JsonReflectionParser::ShortName(const TypeDescriptor& type) {
    switch (type.kind) {
    case TypeKind::Bool:
        return "Boolean";
    case TypeKind::Char:
        return "Char";
    case TypeKind::SByte:
        return "SByte";
    case TypeKind::Byte:
        return "Byte";
    case TypeKind::Int16:
        return "Int16";
    case TypeKind::UInt16:
        return "UInt16";
    case TypeKind::Int32:
        return "Int32";
    case TypeKind::UInt32:
        return "UInt32";
    case TypeKind::Int64:
        return "Int64";
    case TypeKind::UInt64:
        return "UInt64";
    case TypeKind::Single:
        return "Single";
    case TypeKind::Double:
        return "Double";
    case TypeKind::Decimal:
        return "Decimal";
    case TypeKind::String:
        return "String";
    case TypeKind::DateTime:
        return "DateTime";
    case TypeKind::DateTimeOffset:
        return "DateTimeOffset";
    case TypeKind::Guid:
        return "Guid";
    case TypeKind::Optional:
        // Built by recursion, so an optional int32 gives "Nullable<Int32>". A pointer adds nothing
        // and shows the name of what it points to.
        return "Nullable<" + ShortName(*type.element) + ">";
    case TypeKind::Pointer:
        return ShortName(*type.element);
    default:
        break;
    }
    const std::string& name = type.fullName;
    size_t template_ = name.find('<');
    // The search for the last scope ends at the first '<', so scopes inside template arguments do
    // not count: "a::Box<b::Item>" gives "Box<b::Item>", where a search of the whole name would
    // give "Item>".
    size_t scope = name.rfind("::", template_ == std::string::npos ? std::string::npos : template_);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace VARNOK::Components::Json::Internal
