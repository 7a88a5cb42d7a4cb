#include "storage/TypeDescriptor.h"

#include <shared_mutex>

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

const TypeDescriptor* FindTypeDescriptor(const std::type_info& type) {
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.types.find(std::type_index(type));
    return it == registry.types.end() ? nullptr : it->second;
}

void RegisterTypeDescriptor(const TypeDescriptor& descriptor) {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    registry.types.emplace(std::type_index(*descriptor.typeInfo), &descriptor);
}

const EnumMember* EnumInfo::FindValue(int64_t value) const {
    for (const auto& member : members)
        if (member.value == value) return &member;
    return nullptr;
}

bool TypeDescriptor::IsSameOrDerivedFrom(const TypeDescriptor& other) const {
    if (this == &other) return true;
    if (kind != TypeKind::Record) return false;
    for (const auto& base : Record().bases)
        if (base.type->IsSameOrDerivedFrom(other)) return true;
    return false;
}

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

bool StoreFittingInteger(TypeKind kind, void* out, bool negative, uint64_t magnitude) {
    const int64_t s = negative ? -static_cast<int64_t>(magnitude - 1) - 1 : static_cast<int64_t>(magnitude);
    switch (kind) {
    case TypeKind::SByte:
        *static_cast<int8_t*>(out) = static_cast<int8_t>(s);
        return true;
    case TypeKind::Byte:
        *static_cast<uint8_t*>(out) = static_cast<uint8_t>(magnitude);
        return true;
    case TypeKind::Int16:
        *static_cast<int16_t*>(out) = static_cast<int16_t>(s);
        return true;
    case TypeKind::UInt16:
        *static_cast<uint16_t*>(out) = static_cast<uint16_t>(magnitude);
        return true;
    case TypeKind::Char:
        *static_cast<char16_t*>(out) = static_cast<char16_t>(magnitude);
        return true;
    case TypeKind::Int32:
        *static_cast<int32_t*>(out) = static_cast<int32_t>(s);
        return true;
    case TypeKind::UInt32:
        *static_cast<uint32_t*>(out) = static_cast<uint32_t>(magnitude);
        return true;
    case TypeKind::Int64:
        *static_cast<int64_t*>(out) = s;
        return true;
    case TypeKind::UInt64:
        *static_cast<uint64_t*>(out) = magnitude;
        return true;
    default:
        return false;
    }
}

} // namespace storage
