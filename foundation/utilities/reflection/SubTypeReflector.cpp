#include "foundation/utilities/reflection/SubTypeReflector.h"

namespace VARNOK::Components::Utilities {

namespace {

constexpr std::string_view kPlatformPrefixes[] = {"std", "__gnu_cxx", "boost", "engine"};

bool HasGenericBase(const TypeInfo& type, const TypeInfo& definition) {
    for (const TypeInfo* t = &type; t; t = t->BaseType())
        if (t == &definition || t->GenericTypeDefinition() == &definition) return true;
    return false;
}

} // namespace

bool SubTypeReflector::IsPlatformModule(std::string_view moduleName) {
    for (std::string_view prefix : kPlatformPrefixes)
        if (moduleName.starts_with(prefix)) return true;
    return false;
}

std::vector<const TypeInfo*> SubTypeReflector::GetSubTypes(const TypeInfo& typeT) {
    if (!typeT.IsClass()) throw ArgumentException("Given type must be a class.", "typeT");
    std::vector<const TypeInfo*> out;
    for (const Assembly* assembly : TypeRegistry::GetAssemblies()) {
        if (IsPlatformModule(assembly->Name())) continue;
        for (const TypeInfo* type : assembly->GetTypes()) {
            if (type == &typeT || !type->IsClass() || type->IsAbstract() || type->IsGenericTypeDefinition()) continue;
            bool taken = typeT.IsGenericTypeDefinition() ? HasGenericBase(*type, typeT)
                                                         : ReflectionWrapper::DerivesFrom(type, typeT);
            if (taken) out.push_back(type);
        }
    }
    return out;
}

} // namespace VARNOK::Components::Utilities
