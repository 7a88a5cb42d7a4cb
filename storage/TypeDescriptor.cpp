/*
 * Keeps the process-wide table from C++ type to record descriptor and the parts of the descriptor
 * machinery that need no template. The header's templates call in here: `TypeOf` registers each
 * record descriptor it builds, a shared pointer's `dynamicType` looks the pointee's type up again,
 * and `BuildRecord` uses the `detail` functions to assemble and merge member lists. The base walks
 * go through `Record()`, so they may build member tables on first use. The integer functions at
 * the end pick a typed store or text function by kind.
 */
#include "storage/TypeDescriptor.h"

#include <shared_mutex>
#include <string>
#include <type_traits>

namespace storage {

namespace {

// Record descriptors by C++ type, so an object reached through a base pointer is
// described by its own type. Filled as descriptors are built, from any thread.
struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, const TypeDescriptor*> types;
};

Registry& TheRegistry() {
    // Never destroyed, like the descriptors it lists.
    static Registry& registry = *new Registry;
    return registry;
}

} // namespace

// Finds only records whose `TypeOf` has already run, described or not; on a miss `dynamicType`
// falls back to the pointer's declared type. The returned pointer stays valid after the lock is
// released because `TypeOf` never destroys a descriptor.
const TypeDescriptor* FindTypeDescriptor(const std::type_info& type) {
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.types.find(std::type_index(type));
    return it == registry.types.end() ? nullptr : it->second;
}

void RegisterTypeDescriptor(const TypeDescriptor& descriptor) {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    // `typeInfo` must be set by now, which `FillLifetime` does. A second registration of the same
    // type leaves the first entry in place.
    registry.types.emplace(std::type_index(*descriptor.typeInfo), &descriptor);
}

// When several members share a value, the first declared one is returned. Unsigned 64-bit values
// are matched by bit pattern, so the largest one is looked up as -1.
const EnumMember* EnumInfo::FindValue(int64_t value) const {
    for (const auto& member : members)
        if (member.value == value) return &member;
    return nullptr;
}

// Comparing addresses is enough because `TypeOf` gives each type a single descriptor.
bool TypeDescriptor::IsSameOrDerivedFrom(const TypeDescriptor& other) const {
    if (this == &other) return true;
    if (kind != TypeKind::Record) return false;
    for (const auto& base : Record().bases)
        if (base.type->IsSameOrDerivedFrom(other)) return true;
    return false;
}

// Each level applies its own `upcast`, since a base subobject may start at a different address
// than the derived object. Bases are searched depth first in declaration order, so the first path
// that reaches `target` decides the result.
void* TypeDescriptor::UpcastTo(void* obj, const TypeDescriptor& target) const {
    if (this == &target) return obj;
    if (kind != TypeKind::Record) return nullptr;
    for (const auto& base : Record().bases)
        if (void* found = base.type->UpcastTo(base.upcast(obj), target)) return found;
    return nullptr;
}

namespace detail {

void AddFields(std::vector<FieldInfo>& into, const TypeDescriptor& declaring, const TypeAttributes& attributes,
               std::span<const MemberEntry> entries, bool isPublic, bool isStatic) {
    for (const MemberEntry& entry : entries) {
        FieldInfo f;
        f.memberName = entry.name;
        f.attributes = attributes.For(entry.name);
        f.name = f.attributes.name.empty() ? f.memberName : f.attributes.name;
        f.declaringType = &declaring;
        f.isPublic = isPublic;
        f.isStatic = isStatic;
        // Builds the member type's descriptor but not its member table, which is why a record can
        // list children of its own type without endless recursion.
        f.type = &entry.type();
        f.address = entry.address;
        into.push_back(std::move(f));
    }
}

const char* ScalarName(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
        return "bool";
    case TypeKind::Char:
        return "char16_t";
    case TypeKind::SByte:
        return "int8_t";
    case TypeKind::Byte:
        return "uint8_t";
    case TypeKind::Int16:
        return "int16_t";
    case TypeKind::UInt16:
        return "uint16_t";
    case TypeKind::Int32:
        return "int32_t";
    case TypeKind::UInt32:
        return "uint32_t";
    case TypeKind::Int64:
        return "int64_t";
    case TypeKind::UInt64:
        return "uint64_t";
    case TypeKind::Single:
        return "float";
    case TypeKind::Double:
        return "double";
    case TypeKind::Decimal:
        return "storage::Decimal";
    case TypeKind::String:
        return "std::string";
    case TypeKind::DateTime:
        return "DateTime";
    case TypeKind::DateTimeOffset:
        return "DateTimeOffset";
    case TypeKind::Guid:
        return "storage::Guid";
    case TypeKind::Bytes:
        return "std::vector<uint8_t>";
    default:
        return "?";
    }
}

// A field is identified by declaring type and C++ name, not by its serialized name. A base reached
// along two paths thus adds its fields once, with the first path's upcasts, while a derived field
// that shares a base field's name stays beside it.
void AppendUnique(std::vector<FieldInfo>& into, const std::vector<FieldInfo>& from) {
    for (const auto& field : from) {
        bool present = false;
        for (const auto& existing : into)
            if (existing.declaringType == field.declaringType && existing.memberName == field.memberName) {
                present = true;
                break;
            }
        if (!present) into.push_back(field);
    }
}

// Joins `Level()` and `SetLevel(...)` into one property `Level`, whichever comes first. The entry
// keeps the `isPublic` of the first one merged; on a type mismatch the later one is dropped.
void MergeProperty(std::vector<PropertyInfo>& into, const PropertyInfo& property, bool isSetter) {
    for (auto& existing : into) {
        if (existing.name != property.name) continue;
        // A getter and setter pair only when they agree on the type.
        if (existing.type != property.type) return;
        if (isSetter)
            existing.set = property.set;
        else
            existing.get = property.get;
        return;
    }
    into.push_back(property);
}

} // namespace detail

namespace {

// A signed target takes the integer's value, an unsigned one its magnitude.
template <class T>
void StoreAs(void* out, int64_t value, uint64_t magnitude) {
    *static_cast<T*>(out) = std::is_signed_v<T> ? static_cast<T>(value) : static_cast<T>(magnitude);
}

template <class T>
std::string TextAs(const void* integer) {
    // `std::to_string` promotes the 8-bit types to int, so an `int8_t` of 65 gives "65" and not a
    // letter.
    return std::to_string(*static_cast<const T*>(integer));
}

// The integer kinds' stores and texts; Char stores as an integer but has no text.
struct IntegerForms {
    TypeKind kind;
    // `out` must point at an object of exactly the kind's C++ type, as the store writes through a
    // cast pointer.
    void (*store)(void* out, int64_t value, uint64_t magnitude);
    std::string (*text)(const void* integer);
};
constexpr IntegerForms kIntegerForms[] = {
    {TypeKind::SByte, StoreAs<int8_t>, TextAs<int8_t>},
    {TypeKind::Byte, StoreAs<uint8_t>, TextAs<uint8_t>},
    {TypeKind::Int16, StoreAs<int16_t>, TextAs<int16_t>},
    {TypeKind::UInt16, StoreAs<uint16_t>, TextAs<uint16_t>},
    {TypeKind::Char, StoreAs<char16_t>, nullptr},
    {TypeKind::Int32, StoreAs<int32_t>, TextAs<int32_t>},
    {TypeKind::UInt32, StoreAs<uint32_t>, TextAs<uint32_t>},
    {TypeKind::Int64, StoreAs<int64_t>, TextAs<int64_t>},
    {TypeKind::UInt64, StoreAs<uint64_t>, TextAs<uint64_t>},
};

} // namespace

bool StoreFittingInteger(TypeKind kind, void* out, bool negative, uint64_t magnitude) {
    // Subtracting 1 before negating keeps the lowest value from overflowing: magnitude 2^63
    // becomes -(2^63 - 1) - 1, and 128 becomes -127 - 1 = -128. A negative zero comes out as 0. A
    // positive magnitude above `INT64_MAX` is wrong in `value`, but only an unsigned target can
    // hold it, and that one stores `magnitude`.
    const int64_t value = negative ? -static_cast<int64_t>(magnitude - 1) - 1 : static_cast<int64_t>(magnitude);
    for (const IntegerForms& entry : kIntegerForms) {
        if (entry.kind != kind) continue;
        entry.store(out, value, magnitude);
        return true;
    }
    return false;
}

std::optional<std::string> IntegerText(TypeKind kind, const void* integer) {
    // Char matches an entry whose `text` is null, so it falls through to none like a kind not in
    // the table.
    for (const IntegerForms& entry : kIntegerForms)
        if (entry.kind == kind && entry.text) return entry.text(integer);
    return std::nullopt;
}

} // namespace storage
