#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/core/type_name.hpp>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "foundation/utilities/time/DateTime.h"
#include "storage/Decimal.h"
#include "storage/FieldAttributes.h"
#include "storage/Guid.h"

// Run-time description of C++ types for the serializers, built once per type from
// Boost.Describe and cached: `TypeOf<T>()` returns the same descriptor every time.
//
// A descriptor tells the kind of a type (a number, text, a list, a map, a record,
// ...), its element types and the type-erased operations to read and build values
// of it through `void*`. Records (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS) also
// list, in declaration order:
// - instance fields (`Fields()`: own fields first, then each base's; and
//   `FieldsRootFirst()`: the root base's fields first, each field once),
// - static fields (`StaticFieldsRootFirst()`),
// - properties: a described `T Name() const` is a readable property `Name`, a
//   described `void SetName(T)` makes it writable (alone it is write-only),
// - bases, constructors declared with `STORAGE_CONSTRUCTORS`, and the attribute
//   table of storage/FieldAttributes.h per field.
// Member metadata of a record is filled on first use, so records may refer to
// themselves (a list of children of the same type).
//
// Kinds and the C++ types that carry them: bool; char16_t (a UTF-16 unit); int8_t,
// uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t; float, double;
// storage::Decimal; std::string; DateTime and DateTimeOffset; storage::Guid; std::vector<uint8_t>
// (bytes); described enumerations; std::optional<T>; std::vector/std::deque (lists);
// std::set/std::unordered_set (sets); std::map/std::unordered_map and any map with
// key_type/mapped_type/emplace (maps); described records; std::shared_ptr<Record>
// (a record that may be none or of a derived type); and the serializer's dynamic
// value tree. A std::string or plain record given no value becomes empty/default,
// as C++ has no none for them.
namespace storage {

enum class TypeKind : uint8_t {
    Bool,
    Char,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    String,
    DateTime,
    DateTimeOffset,
    Guid,
    Bytes,
    Enum,
    Optional,
    List,
    Set,
    Map,
    Record,
    Pointer,
    Dynamic,
};

// The values an integer kind holds (also Char, as its 16-bit unit); any other kind
// gets the full unsigned 64-bit range.
struct IntegerRange {
    int64_t min;
    uint64_t max;
};

constexpr IntegerRange RangeOf(TypeKind kind) {
    switch (kind) {
    case TypeKind::SByte:
        return {INT8_MIN, INT8_MAX};
    case TypeKind::Byte:
        return {0, UINT8_MAX};
    case TypeKind::Int16:
        return {INT16_MIN, INT16_MAX};
    case TypeKind::UInt16:
    case TypeKind::Char:
        return {0, UINT16_MAX};
    case TypeKind::Int32:
        return {INT32_MIN, INT32_MAX};
    case TypeKind::UInt32:
        return {0, UINT32_MAX};
    case TypeKind::Int64:
        return {INT64_MIN, INT64_MAX};
    default:
        return {0, UINT64_MAX};
    }
}

// Whether the integer, as sign and magnitude, lies in the kind's range.
constexpr bool FitsRange(TypeKind kind, bool negative, uint64_t magnitude) {
    IntegerRange range = RangeOf(kind);
    uint64_t minMagnitude = range.min < 0 ? static_cast<uint64_t>(-(range.min + 1)) + 1 : 0;
    return negative ? magnitude <= minMagnitude : magnitude <= range.max;
}

// Stores an integer that fits the kind's range into a target of that integer kind
// (Char too); false, storing nothing, for any other kind.
bool StoreFittingInteger(TypeKind kind, void* out, bool negative, uint64_t magnitude);

// The decimal text of the integer target of an integer kind (Char is a character,
// not one of them); none for any other kind.
std::optional<std::string> IntegerText(TypeKind kind, const void* integer);

struct TypeDescriptor;

// Types whose descriptor is defined elsewhere (dates, the dynamic value tree)
// specialise this with `static const TypeDescriptor& Get();`.
template <class T>
struct ExternalType {
    static constexpr bool known = false;
};

struct EnumMember {
    std::string_view name;
    int64_t value; // unsigned 64-bit enumerations keep their bit pattern
};

struct EnumInfo {
    TypeKind underlying = TypeKind::Int32;
    bool flags = false;
    std::vector<EnumMember> members; // declaration order
    int64_t (*get)(const void* obj) = nullptr;
    void (*set)(void* obj, int64_t value) = nullptr;

    const EnumMember* FindValue(int64_t value) const;
};

struct FieldInfo {
    std::string_view name;       // the name serializers use (attribute `Named` or the member name)
    std::string_view memberName; // the C++ member name
    const TypeDescriptor* type = nullptr;
    const TypeDescriptor* declaringType = nullptr;
    bool isPublic = true;
    bool isStatic = false;
    void* (*address)(void* obj) = nullptr; // obj: the declaring type's object; ignored for static fields
    FieldAttributes attributes;
    // From the described record to the declaring base, for inherited fields.
    std::vector<void* (*)(void*)> upcasts;

    void* Address(void* obj) const {
        for (auto upcast : upcasts)
            obj = upcast(obj);
        return address(obj);
    }
    const void* Address(const void* obj) const { return Address(const_cast<void*>(obj)); }
    // Static fields ignore the object.
    void* Address(std::nullptr_t) const { return Address(static_cast<void*>(nullptr)); }
};

struct PropertyInfo {
    std::string_view name;
    const TypeDescriptor* type = nullptr;
    const TypeDescriptor* declaringType = nullptr;
    bool isPublic = true;
    void (*get)(const void* obj, void* out) = nullptr; // out: a value of `type`; none when write-only
    void (*set)(void* obj, void* in) = nullptr;        // moves from in; none when read-only
    std::vector<void* (*)(void*)> upcasts;             // as for fields

    bool CanRead() const { return get != nullptr; }
    bool CanWrite() const { return set != nullptr; }
    void Get(const void* obj, void* out) const {
        void* p = const_cast<void*>(obj);
        for (auto upcast : upcasts)
            p = upcast(p);
        get(p, out);
    }
    void Set(void* obj, void* in) const {
        for (auto upcast : upcasts)
            obj = upcast(obj);
        set(obj, in);
    }
};

struct BaseInfo {
    const TypeDescriptor* type = nullptr;
    bool isPublic = true;
    void* (*upcast)(void* derived) = nullptr;
};

struct ConstructorInfo {
    std::vector<std::string_view> parameterNames;
    std::vector<const TypeDescriptor*> parameterTypes;
    // args[i] points at a value of parameterTypes[i]; the arguments are moved from.
    std::shared_ptr<void> (*invoke)(void** args) = nullptr;
};

struct RecordInfo {
    std::vector<FieldInfo> fields;          // own first, then each base's (each once)
    std::vector<FieldInfo> fieldsRootFirst; // root base first, own last (each once)
    std::vector<FieldInfo> staticFieldsRootFirst;
    std::vector<PropertyInfo> properties; // own first, then each base's
    std::vector<BaseInfo> bases;          // direct bases in declaration order
    std::vector<ConstructorInfo> constructors;
    TypeAttributes attributes;
};

struct TypeDescriptor {
    TypeKind kind = TypeKind::Record;
    std::string fullName;
    const std::type_info* typeInfo = nullptr;
    bool isAbstract = false;

    // Lifetime. `create` is none for types that cannot be default-constructed.
    void* (*create)() = nullptr;
    void (*destroy)(void* obj) = nullptr;
    void (*assignDefault)(void* obj) = nullptr; // obj = T{}
    void (*moveAssign)(void* dst, void* src) = nullptr;
    void (*copyAssign)(void* dst, const void* src) = nullptr;
    std::shared_ptr<void> (*makeShared)() = nullptr; // none for abstract or non-default-constructible

    // Optional, List, Set, Pointer: the held type; Map: the value type.
    const TypeDescriptor* element = nullptr;
    const TypeDescriptor* key = nullptr; // Map

    // List
    size_t (*size)(const void* obj) = nullptr;      // List, Set, Map
    void* (*at)(void* obj, size_t index) = nullptr; // List
    void* (*append)(void* obj) = nullptr;           // List: appends a default element
    void (*clear)(void* obj) = nullptr;             // List, Set, Map
    // List, Set, Map: calls fn(ctx, item-or-key, value) per entry in the container's
    // order; value is none but for a map.
    void (*forEach)(const void* obj, void (*fn)(void* ctx, const void* item, const void* value), void* ctx) = nullptr;
    bool (*insert)(void* obj, void* item) = nullptr; // Set: moves item in; false when present
    // Set: a detached node holding a default element, its element, and putting the node in.
    // The element keeps its address in the set; when an equal one is there the node keeps it
    // (false). None for sets without nodes or elements without a default.
    std::shared_ptr<void> (*makeNode)() = nullptr;
    void* (*nodeValue)(void* node) = nullptr;
    bool (*insertNode)(void* obj, void* node) = nullptr;
    bool (*emplace)(void* obj, void* key, void* value) = nullptr; // Map: moves both in; false when present
    // Map: moves the key in with a default value and returns the value; none when present.
    void* (*emplaceKey)(void* obj, void* key) = nullptr;
    void (*reserve)(void* obj, size_t count) = nullptr; // List, when the container can
    // Optional
    bool (*hasValue)(const void* obj) = nullptr;
    void* (*value)(void* obj) = nullptr;        // Optional: the held value; Pointer: the pointee (or none)
    void* (*emplaceValue)(void* obj) = nullptr; // Optional: holds a default value and returns it
    void (*reset)(void* obj) = nullptr;         // Optional, Pointer
    // Pointer: the run-time type of the pointee, and storing an object of a derived type.
    const TypeDescriptor* (*dynamicType)(const void* obj) = nullptr;
    void* (*mostDerived)(const void* obj) = nullptr;
    void (*assignShared)(void* obj, const std::shared_ptr<void>& object, const TypeDescriptor& objectType) = nullptr;

    std::optional<EnumInfo> enumInfo;

    // Record: filled on first use. Once filled, a read is one acquire load, not a
    // once-call: serializers ask for it per field.
    const RecordInfo& Record() const {
        if (!m_recordBuilt.load(std::memory_order_acquire)) BuildRecordOnce();
        return m_record;
    }
    bool IsRecord() const { return kind == TypeKind::Record; }
    // True for the kinds that can be none (pointers, optionals, the dynamic value).
    bool CanBeNone() const {
        return kind == TypeKind::Optional || kind == TypeKind::Pointer || kind == TypeKind::Dynamic;
    }
    bool IsPrimitive() const { return kind <= TypeKind::Double && kind != TypeKind::Decimal; }
    bool IsNumeric() const { return kind >= TypeKind::SByte && kind <= TypeKind::Decimal; }

    // Whether this type is `other` or derives from it (through described bases).
    bool IsSameOrDerivedFrom(const TypeDescriptor& other) const;
    // Pointer to the `target` base subobject of an object of this type; none when unrelated.
    void* UpcastTo(void* obj, const TypeDescriptor& target) const;

    void (*m_buildRecord)(TypeDescriptor&) = nullptr;
    mutable std::once_flag m_recordOnce;
    mutable std::atomic<bool> m_recordBuilt{false};
    RecordInfo m_record;

private:
    void BuildRecordOnce() const {
        std::call_once(m_recordOnce, [this] {
            m_buildRecord(const_cast<TypeDescriptor&>(*this));
            m_recordBuilt.store(true, std::memory_order_release);
        });
    }
};

// Calls fn(const void* item) for each element of a list or a set, in order.
template <class Fn>
void ForEachElement(const TypeDescriptor& sequence, const void* obj, Fn fn) {
    sequence.forEach(
        obj, [](void* ctx, const void* item, const void*) { (*static_cast<Fn*>(ctx))(item); }, &fn);
}

// The descriptor of a record type by its C++ type; none when it was never built.
const TypeDescriptor* FindTypeDescriptor(const std::type_info& type);
void RegisterTypeDescriptor(const TypeDescriptor& descriptor);

template <class T>
const TypeDescriptor& TypeOf();

// Declares public constructors of a record that has no parameterless one, with the
// parameter names the serializer matches keys against:
//     STORAGE_CONSTRUCTORS(Badge, storage::Constructor<Badge, std::string, int32_t>({"name", "level"}))
template <class T, class... Args>
ConstructorInfo Constructor(std::vector<std::string_view> parameterNames);

namespace detail {

// Inserts an entry; a key past the last one of a sorted map (documents list a map's
// keys in its order) goes to the end without a search. False in `second` when the
// key is there already.
template <class T, class K, class... V>
std::pair<typename T::iterator, bool> EmplaceEntry(T& map, K&& key, V&&... value) {
    if constexpr (requires { typename T::key_compare; }) {
        if (map.empty() || map.key_comp()(std::prev(map.end())->first, key))
            return {map.emplace_hint(map.end(), std::forward<K>(key), std::forward<V>(value)...), true};
    }
    return map.emplace(std::forward<K>(key), std::forward<V>(value)...);
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept MapLike = requires(T& m, typename T::key_type k, typename T::mapped_type v) {
    m.emplace(std::move(k), std::move(v));
    m.begin()->first;
    m.begin()->second;
    m.size();
    m.clear();
};

template <class T>
concept SetLike = !MapLike<T> && requires(T & s, typename T::key_type k) {
    { s.insert(std::move(k)).second } -> std::convertible_to<bool>;
    s.size();
    s.clear();
};

template <class T>
concept ListLike = !std::is_same_v<T, std::string> && requires(T & l, size_t i) {
    typename T::value_type;
    l.emplace_back();
    l[i];
    l.size();
    l.clear();
};

template <class T>
constexpr TypeKind ScalarKind() {
    if constexpr (std::is_same_v<T, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_same_v<T, char16_t>)
        return TypeKind::Char;
    else if constexpr (std::is_same_v<T, int8_t>)
        return TypeKind::SByte;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return TypeKind::Byte;
    else if constexpr (std::is_same_v<T, int16_t>)
        return TypeKind::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return TypeKind::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return TypeKind::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return TypeKind::UInt32;
    else if constexpr (std::is_same_v<T, int64_t> || (std::is_same_v<T, long long> && sizeof(T) == 8))
        return TypeKind::Int64;
    else if constexpr (std::is_same_v<T, uint64_t> || (std::is_same_v<T, unsigned long long> && sizeof(T) == 8))
        return TypeKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return TypeKind::Single;
    else if constexpr (std::is_same_v<T, double>)
        return TypeKind::Double;
    else if constexpr (std::is_same_v<T, Decimal>)
        return TypeKind::Decimal;
    else if constexpr (std::is_same_v<T, std::string>)
        return TypeKind::String;
    else if constexpr (std::is_same_v<T, ::DateTime>)
        return TypeKind::DateTime;
    else if constexpr (std::is_same_v<T, ::DateTimeOffset>)
        return TypeKind::DateTimeOffset;
    else if constexpr (std::is_same_v<T, Guid>)
        return TypeKind::Guid;
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
        return TypeKind::Bytes;
    else
        return TypeKind::Dynamic; // not a scalar
}

template <class T>
constexpr bool IsScalar() {
    return ScalarKind<T>() != TypeKind::Dynamic;
}

const char* ScalarName(TypeKind kind);

template <class T>
void FillLifetime(TypeDescriptor& d) {
    d.typeInfo = &typeid(T);
    d.destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_default_constructible_v<T>) {
        d.create = []() -> void* { return new T(); };
        if constexpr (std::is_move_assignable_v<T>) d.assignDefault = [](void* p) { *static_cast<T*>(p) = T(); };
        if constexpr (!std::is_abstract_v<T>)
            d.makeShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (std::is_move_assignable_v<T>)
        d.moveAssign = [](void* dst, void* src) { *static_cast<T*>(dst) = std::move(*static_cast<T*>(src)); };
    if constexpr (std::is_copy_assignable_v<T>)
        d.copyAssign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
}

template <class T>
std::string TypeName() {
    return boost::core::type_name<T>();
}

template <class E>
void FillEnum(TypeDescriptor& d) {
    using U = std::underlying_type_t<E>;
    EnumInfo info;
    info.underlying = ScalarKind<U>();
    info.flags = AttributesOf<E>().flags;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
        info.members.push_back({D.name, static_cast<int64_t>(static_cast<U>(D.value))});
    });
    info.get = [](const void* p) -> int64_t { return static_cast<int64_t>(static_cast<U>(*static_cast<const E*>(p))); };
    info.set = [](void* p, int64_t v) { *static_cast<E*>(p) = static_cast<E>(static_cast<U>(v)); };
    d.enumInfo = std::move(info);
}

// A described `R Name() const` with no parameters and a non-void result.
template <class T, class P>
struct GetterOf : std::false_type {};
template <class T, class R>
struct GetterOf<T, R (T::*)() const> : std::bool_constant<!std::is_void_v<R>> {
    using type = std::remove_cvref_t<R>;
};
template <class T, class R>
struct GetterOf<T, R (T::*)() const noexcept> : std::bool_constant<!std::is_void_v<R>> {
    using type = std::remove_cvref_t<R>;
};

// A described `void SetName(V)`.
template <class T, class P>
struct SetterOf : std::false_type {};
template <class T, class V>
struct SetterOf<T, void (T::*)(V)> : std::true_type {
    using type = std::remove_cvref_t<V>;
};
template <class T, class V>
struct SetterOf<T, void (T::*)(V) noexcept> : std::true_type {
    using type = std::remove_cvref_t<V>;
};

void AppendUnique(std::vector<FieldInfo>& into, const std::vector<FieldInfo>& from);
void MergeProperty(std::vector<PropertyInfo>& into, const PropertyInfo& property, bool isSetter);

// A described data member as BuildRecord reads it: its name, its type and where it
// lives. One table per record and access, so that a record's fields cost a small
// address function each instead of a copy of the field-building code.
struct MemberEntry {
    std::string_view name;
    const TypeDescriptor& (*type)();
    void* (*address)(void* obj); // ignores obj for a static member
};

template <class T, class P>
struct MemberTypeOf {
    using type = std::remove_cvref_t<decltype(*std::declval<P>())>; // a static member's pointer
};
template <class T, class M, class C>
struct MemberTypeOf<T, M C::*> {
    using type = std::remove_cvref_t<decltype(std::declval<T&>().*std::declval<M C::*>())>;
};
template <class T, class D>
using MemberType = typename MemberTypeOf<T, std::remove_cv_t<decltype(D::pointer)>>::type;

template <class T, class D>
void* MemberAddress(void* obj) {
    if constexpr (std::is_member_object_pointer_v<decltype(D::pointer)>) {
        return &(static_cast<T*>(obj)->*D::pointer);
    } else {
        (void)obj;
        return const_cast<MemberType<T, D>*>(D::pointer);
    }
}

template <class T, class L>
struct MemberTable;
template <class T, template <class...> class L, class... D>
struct MemberTable<T, L<D...>> {
    static constexpr std::array<MemberEntry, sizeof...(D)> entries{
        {{D::name, &TypeOf<MemberType<T, D>>, &MemberAddress<T, D>}...}};
};

// Appends a field per entry, in order.
void AddFields(std::vector<FieldInfo>& into, const TypeDescriptor& declaring, const TypeAttributes& attributes,
               std::span<const MemberEntry> entries, bool isPublic, bool isStatic);

template <class T>
void BuildRecord(TypeDescriptor& d) {
    namespace bd = boost::describe;
    RecordInfo& info = d.m_record;
    info.attributes = AttributesOf<T>();
    if constexpr (requires { StorageConstructors(Exact<T>{}); }) info.constructors = StorageConstructors(Exact<T>{});

    std::vector<FieldInfo> own;
    AddFields(own, d, info.attributes, MemberTable<T, bd::describe_members<T, bd::mod_public>>::entries, true, false);
    AddFields(own, d, info.attributes,
              MemberTable<T, bd::describe_members<T, bd::mod_protected | bd::mod_private>>::entries, false, false);
    std::vector<FieldInfo> ownStatic;
    AddFields(ownStatic, d, info.attributes,
              MemberTable<T, bd::describe_members<T, bd::mod_public | bd::mod_static>>::entries, true, true);
    AddFields(ownStatic, d, info.attributes,
              MemberTable<T, bd::describe_members<T, bd::mod_protected | bd::mod_private | bd::mod_static>>::entries,
              false, true);

    std::vector<PropertyInfo> ownProperties;
    auto addFunction = [&](auto D, bool isPublic) {
        using DD = decltype(D);
        using P = std::remove_cv_t<decltype(DD::pointer)>;
        if constexpr (GetterOf<T, P>::value) {
            using V = typename GetterOf<T, P>::type;
            PropertyInfo p;
            p.name = D.name;
            p.type = &TypeOf<V>();
            p.declaringType = &d;
            p.isPublic = isPublic;
            p.get = [](const void* obj, void* out) {
                *static_cast<V*>(out) = (static_cast<const T*>(obj)->*DD::pointer)();
            };
            MergeProperty(ownProperties, p, false);
        } else if constexpr (SetterOf<T, P>::value) {
            using V = typename SetterOf<T, P>::type;
            std::string_view name = D.name;
            if (name.size() > 3 && name.substr(0, 3) == "Set") {
                PropertyInfo p;
                p.name = name.substr(3);
                p.type = &TypeOf<V>();
                p.declaringType = &d;
                p.isPublic = isPublic;
                p.set = [](void* obj, void* in) {
                    (static_cast<T*>(obj)->*DD::pointer)(std::move(*static_cast<V*>(in)));
                };
                MergeProperty(ownProperties, p, true);
            }
        }
    };
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_function>>(
        [&](auto D) { addFunction(D, true); });
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_protected | bd::mod_private | bd::mod_function>>(
        [&](auto D) { addFunction(D, false); });

    info.fields = own;
    info.properties = ownProperties;
    std::vector<FieldInfo> rootFirst, staticRootFirst;
    boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_any_access>>([&](auto B) {
        using Base = typename decltype(B)::type;
        const TypeDescriptor& base = TypeOf<Base>();
        const RecordInfo& baseInfo = base.Record();
        void* (*upcast)(void*) = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        info.bases.push_back({&base, (decltype(B)::modifiers & bd::mod_public) != 0, upcast});
        // A base's members live inside the derived object: reach them through the upcast.
        auto rebase = [upcast](auto member) {
            member.upcasts.insert(member.upcasts.begin(), upcast);
            return member;
        };
        std::vector<FieldInfo> fields, fieldsRootFirst;
        for (const auto& f : baseInfo.fields)
            fields.push_back(rebase(f));
        for (const auto& f : baseInfo.fieldsRootFirst)
            fieldsRootFirst.push_back(rebase(f));
        AppendUnique(info.fields, fields);
        AppendUnique(rootFirst, fieldsRootFirst);
        AppendUnique(staticRootFirst, baseInfo.staticFieldsRootFirst);
        // A property the derived type declares again (an override) is listed once.
        for (const auto& p : baseInfo.properties) {
            bool hidden = false;
            for (const auto& existing : info.properties)
                if (existing.name == p.name) hidden = true;
            if (!hidden) info.properties.push_back(rebase(p));
        }
    });
    AppendUnique(rootFirst, own);
    AppendUnique(staticRootFirst, ownStatic);
    info.fieldsRootFirst = std::move(rootFirst);
    info.staticFieldsRootFirst = std::move(staticRootFirst);
}

template <class T>
void FillOptional(TypeDescriptor& d) {
    using E = typename T::value_type;
    d.kind = TypeKind::Optional;
    d.element = &TypeOf<E>();
    d.fullName = "std::optional<" + d.element->fullName + ">";
    FillLifetime<T>(d);
    d.hasValue = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
    d.value = [](void* p) -> void* { return &**static_cast<T*>(p); };
    d.emplaceValue = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
    d.reset = [](void* p) { static_cast<T*>(p)->reset(); };
}

template <class T>
void FillSharedPtr(TypeDescriptor& d) {
    using E = typename T::element_type;
    d.kind = TypeKind::Pointer;
    d.element = &TypeOf<E>();
    d.fullName = "std::shared_ptr<" + d.element->fullName + ">";
    FillLifetime<T>(d);
    d.value = [](void* p) -> void* { return static_cast<T*>(p)->get(); };
    d.reset = [](void* p) { static_cast<T*>(p)->reset(); };
    d.dynamicType = [](const void* p) -> const TypeDescriptor* {
        const E* object = static_cast<const T*>(p)->get();
        if constexpr (std::is_polymorphic_v<E>) {
            if (object && typeid(*object) != typeid(E))
                if (const TypeDescriptor* found = FindTypeDescriptor(typeid(*object))) return found;
        }
        (void)object;
        return &TypeOf<E>();
    };
    d.mostDerived = [](const void* p) -> void* {
        E* object = static_cast<const T*>(p)->get();
        if constexpr (std::is_polymorphic_v<E>)
            return dynamic_cast<void*>(object);
        else
            return object;
    };
    d.assignShared = [](void* p, const std::shared_ptr<void>& object, const TypeDescriptor& objectType) {
        void* base = objectType.UpcastTo(object.get(), TypeOf<E>());
        *static_cast<T*>(p) = std::shared_ptr<E>(object, static_cast<E*>(base));
    };
}

template <class T>
void FillMap(TypeDescriptor& d) {
    using K = std::remove_cv_t<typename T::key_type>;
    using V = typename T::mapped_type;
    d.kind = TypeKind::Map;
    d.key = &TypeOf<K>();
    d.element = &TypeOf<V>();
    d.fullName = TypeName<T>();
    FillLifetime<T>(d);
    d.size = [](const void* p) { return static_cast<size_t>(static_cast<const T*>(p)->size()); };
    d.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    d.forEach = [](const void* p, void (*fn)(void*, const void*, const void*), void* ctx) {
        for (const auto& entry : *static_cast<const T*>(p))
            fn(ctx, &entry.first, &entry.second);
    };
    if constexpr (std::is_default_constructible_v<V>)
        d.emplaceKey = [](void* p, void* k) -> void* {
            auto [it, inserted] = EmplaceEntry(*static_cast<T*>(p), std::move(*static_cast<K*>(k)), V());
            return inserted ? &it->second : nullptr;
        };
    d.emplace = [](void* p, void* k, void* v) {
        return EmplaceEntry(*static_cast<T*>(p), std::move(*static_cast<K*>(k)), std::move(*static_cast<V*>(v))).second;
    };
}

template <class T>
void FillSet(TypeDescriptor& d) {
    using E = std::remove_cv_t<typename T::key_type>;
    d.kind = TypeKind::Set;
    d.element = &TypeOf<E>();
    d.fullName = TypeName<T>();
    FillLifetime<T>(d);
    d.size = [](const void* p) { return static_cast<size_t>(static_cast<const T*>(p)->size()); };
    d.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    d.forEach = [](const void* p, void (*fn)(void*, const void*, const void*), void* ctx) {
        for (const auto& item : *static_cast<const T*>(p))
            fn(ctx, &item, nullptr);
    };
    d.insert = [](void* p, void* item) { return static_cast<T*>(p)->insert(std::move(*static_cast<E*>(item))).second; };
    if constexpr (requires { typename T::node_type; } && std::is_default_constructible_v<E>) {
        using Node = typename T::node_type;
        d.makeNode = [] {
            T scratch;
            scratch.emplace();
            return std::static_pointer_cast<void>(std::make_shared<Node>(scratch.extract(scratch.begin())));
        };
        d.nodeValue = [](void* n) -> void* { return &static_cast<Node*>(n)->value(); };
        d.insertNode = [](void* p, void* n) {
            Node& node = *static_cast<Node*>(n);
            auto result = static_cast<T*>(p)->insert(std::move(node));
            if (!result.inserted) node = std::move(result.node);
            return result.inserted;
        };
    }
}

template <class T>
void FillList(TypeDescriptor& d) {
    using E = typename T::value_type;
    d.kind = TypeKind::List;
    d.element = &TypeOf<E>();
    d.fullName = TypeName<T>();
    FillLifetime<T>(d);
    d.size = [](const void* p) { return static_cast<size_t>(static_cast<const T*>(p)->size()); };
    d.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    d.forEach = [](const void* p, void (*fn)(void*, const void*, const void*), void* ctx) {
        for (const auto& item : *static_cast<const T*>(p))
            fn(ctx, &item, nullptr);
    };
    d.append = [](void* p) -> void* { return &static_cast<T*>(p)->emplace_back(); };
    if constexpr (requires(T & l) { l.reserve(size_t{}); })
        d.reserve = [](void* p, size_t n) { static_cast<T*>(p)->reserve(n); };
    d.clear = [](void* p) { static_cast<T*>(p)->clear(); };
}

template <class T>
void FillRecord(TypeDescriptor& d) {
    static_assert(boost::describe::has_describe_members<T>::value,
                  "describe the record with BOOST_DESCRIBE_STRUCT or BOOST_DESCRIBE_CLASS");
    d.kind = TypeKind::Record;
    d.fullName = TypeName<T>();
    d.isAbstract = std::is_abstract_v<T>;
    FillLifetime<T>(d);
    d.m_buildRecord = &BuildRecord<T>;
}

template <class T>
void FillDescriptor(TypeDescriptor& d) {
    if constexpr (ExternalType<T>::known) {
        static_assert(sizeof(T) == 0, "external types are returned by TypeOf directly");
    } else if constexpr (IsScalar<T>()) {
        d.kind = ScalarKind<T>();
        d.fullName = ScalarName(d.kind);
        FillLifetime<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(boost::describe::has_describe_enumerators<T>::value,
                      "describe the enumeration with BOOST_DESCRIBE_ENUM");
        d.kind = TypeKind::Enum;
        d.fullName = TypeName<T>();
        FillLifetime<T>(d);
        FillEnum<T>(d);
    } else if constexpr (IsOptional<T>::value) {
        FillOptional<T>(d);
    } else if constexpr (IsSharedPtr<T>::value) {
        FillSharedPtr<T>(d);
    } else if constexpr (MapLike<T>) {
        FillMap<T>(d);
    } else if constexpr (SetLike<T>) {
        FillSet<T>(d);
    } else if constexpr (ListLike<T>) {
        FillList<T>(d);
    } else {
        FillRecord<T>(d);
    }
}

} // namespace detail

namespace detail {
template <class U>
const TypeDescriptor& TypeOfUnqualified() {
    if constexpr (ExternalType<U>::known) {
        return ExternalType<U>::Get();
    } else {
        // Never destroyed: the save writer may still encode with it while statics
        // made after its first job are destroyed at exit.
        static const TypeDescriptor& descriptor = []() -> const TypeDescriptor& {
            TypeDescriptor& d = *new TypeDescriptor;
            detail::FillDescriptor<U>(d);
            if (d.kind == TypeKind::Record) RegisterTypeDescriptor(d);
            return d;
        }();
        return descriptor;
    }
}
} // namespace detail

template <class T>
const TypeDescriptor& TypeOf() {
    return detail::TypeOfUnqualified<std::remove_cv_t<T>>();
}

template <class T, class... Args>
ConstructorInfo Constructor(std::vector<std::string_view> parameterNames) {
    ConstructorInfo info;
    info.parameterNames = std::move(parameterNames);
    info.parameterTypes = {&TypeOf<Args>()...};
    info.invoke = [](void** args) -> std::shared_ptr<void> {
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::static_pointer_cast<void>(std::make_shared<T>(std::move(*static_cast<Args*>(args[I]))...));
        }
        (std::index_sequence_for<Args...>{});
    };
    return info;
}

} // namespace storage

// A large description (a save record with all it holds) built in one source file
// instead of in every file that serialises the type: its header declares
// STORAGE_DESCRIPTION_ELSEWHERE(Type) at global scope after the type, and one
// source file holds STORAGE_DESCRIPTION_HERE(Type).
#define STORAGE_DESCRIPTION_ELSEWHERE(...)                                                                             \
    extern template const ::storage::TypeDescriptor& storage::detail::TypeOfUnqualified<__VA_ARGS__>();
#define STORAGE_DESCRIPTION_HERE(...)                                                                                  \
    template const ::storage::TypeDescriptor& storage::detail::TypeOfUnqualified<__VA_ARGS__>();

#define STORAGE_CONSTRUCTORS(Type, ...)                                                                                \
    [[maybe_unused]] inline std::vector<::storage::ConstructorInfo> StorageConstructors(::storage::Exact<Type>) {      \
        return {__VA_ARGS__};                                                                                          \
    }
