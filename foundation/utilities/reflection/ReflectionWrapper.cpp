/*
 * Keeps one process-wide table of described types, grouped into modules, and answers queries on
 * their bases, interfaces, members and attributes. NewRecord and the class's own description fill
 * a record before Enter publishes it; after that it is only read, so the lock covers just the
 * lists and maps. std::shared_mutex is not recursive, so no function here calls another locking
 * one while it holds the lock. Member queries start at the given class and climb the BaseType
 * chain, with BindingFlags deciding what is seen.
 */
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include "foundation/extensions/StringExtensions.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

namespace VARNOK::Components::Utilities {

namespace {

struct Registry {
    // Guards the module lists; the records themselves never change once entered.
    std::shared_mutex mutex;
    // Kept in order of first use, which is also the order in which DerivedTypes visits the
    // modules.
    std::vector<std::unique_ptr<Assembly>> assemblies;
    // Owns every record, generic definitions included; the maps and modules hold plain pointers.
    // Growth moves the unique_ptrs but not the records, so those pointers and the references
    // handed out stay valid.
    std::vector<std::unique_ptr<TypeInfo>> records;
    // Keyed by the dotted full name without template arguments, such as "A.B.Foo" for
    // A::B::Foo<int>.
    std::map<std::string, const TypeInfo*, std::less<>> definitions;
    // Generic definitions have no C++ type and so do not appear here.
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// The local static is built on the first call, with the language's own thread guard, so types can
// be described even while other static objects are being initialised.
Registry& R() {
    static Registry registry;
    return registry;
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(a, b);
}

// Protected and private members both count as NonPublic. Flags with neither Public nor NonPublic
// select nothing, so BindingFlags::Default finds no member.
bool AccessSelected(const MemberInfo& member, BindingFlags flags) {
    if (member.IsPublic()) return HasFlag(flags, BindingFlags::Public);
    return HasFlag(flags, BindingFlags::NonPublic);
}

// This test is separate from the access test: a query needs Instance or Static as well as an
// access flag.
bool KindSelected(const MemberInfo& member, BindingFlags flags) {
    return HasFlag(flags, member.IsStatic() ? BindingFlags::Static : BindingFlags::Instance);
}

// Members of base classes are seen unless private; their statics only when flattened.
bool InheritedSelected(const MemberInfo& member, BindingFlags flags) {
    if (member.Access() == MemberAccess::Private) return false;
    // A base class's static needs FlattenHierarchy here and also Static, which KindSelected tests
    // below.
    if (member.IsStatic() && !HasFlag(flags, BindingFlags::FlattenHierarchy)) return false;
    return AccessSelected(member, flags) && KindSelected(member, flags);
}

// Walks an interface and the interfaces it extends.
const TypeInfo* MatchInterface(const TypeInfo& candidate, const TypeInfo& wanted) {
    if (candidate.FullName() == wanted.FullName()) return &candidate;
    // A generic definition matches each of its instances. Comparing addresses is enough because
    // GenericDefinition keeps one record per full name.
    if (wanted.IsGenericTypeDefinition() && candidate.GenericTypeDefinition() == &wanted) return &candidate;
    // Depth first, in declaration order; the result is the matching interface itself, which for a
    // generic definition is the instance that was declared.
    for (const TypeInfo* parent : candidate.DeclaredInterfaces())
        if (const TypeInfo* found = MatchInterface(*parent, wanted)) return found;
    return nullptr;
}

} // namespace

std::vector<const TypeInfo*> Assembly::GetTypes() const {
    std::shared_lock lock(R().mutex);
    return m_types;
}

size_t Assembly::TypeCount() const {
    std::shared_lock lock(R().mutex);
    return m_types.size();
}

const TypeInfo* Assembly::TypeAt(size_t index) const {
    std::shared_lock lock(R().mutex);
    // Null past the end lets a caller walk by index without asking for the count. The lock is
    // dropped between calls, yet an index keeps its meaning because types are only appended.
    return index < m_types.size() ? m_types[index] : nullptr;
}

std::vector<const Assembly*> TypeRegistry::GetAssemblies() {
    Registry& r = R();
    std::shared_lock lock(r.mutex);
    std::vector<const Assembly*> out;
    for (const auto& a : r.assemblies)
        out.push_back(a.get());
    return out;
}

size_t TypeRegistry::AssemblyCount() {
    Registry& r = R();
    std::shared_lock lock(r.mutex);
    return r.assemblies.size();
}

const Assembly* TypeRegistry::AssemblyAt(size_t index) {
    Registry& r = R();
    std::shared_lock lock(r.mutex);
    return index < r.assemblies.size() ? r.assemblies[index].get() : nullptr;
}

// Falls back to the raw mangled name when demangling fails.
std::string TypeRegistry::Demangle(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? std::string(text) : std::string(type.name());
    // __cxa_demangle allocates its result with malloc, so it is released with free once copied;
    // free accepts the null of a failed call.
    std::free(text);
    return out;
}

void TypeRegistry::SplitName(const std::string& demangled, std::string& simple, std::string& full, std::string& module,
                             std::string& definitionSimple, std::string& definitionFull) {
    std::string name = demangled;
    // Removed before the scan, so a class in an unnamed namespace inside A still gets module "A",
    // and one at global level gets "Game".
    static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (size_t at; (at = name.find(kAnonymous)) != std::string::npos;)
        name.erase(at, kAnonymous.size());

    // The last "::" outside template arguments separates the namespace from the name.
    size_t split = std::string::npos, firstSplit = std::string::npos;
    int depth = 0;
    // For "A::B::Foo<C::D>" firstSplit is 1 and split is 4; the "::" inside the angle brackets is
    // passed over at depth 1. That gives prefix "A::B", simple "Foo", module "A", full
    // "A.B.Foo<C.D>" and definitionFull "A.B.Foo".
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') {
            if (firstSplit == std::string::npos) firstSplit = i;
            split = i;
            // Steps over the second colon of the pair.
            ++i;
        }
    }
    std::string prefix = split == std::string::npos ? std::string() : name.substr(0, split);
    std::string last = split == std::string::npos ? name : name.substr(split + 2);
    simple = last.substr(0, last.find('<'));
    definitionSimple = simple;

    auto dotted = [](std::string text) {
        for (size_t at; (at = text.find("::")) != std::string::npos;)
            text.replace(at, 2, ".");
        return text;
    };
    full = dotted(name);
    definitionFull = prefix.empty() ? simple : dotted(prefix) + "." + simple;
    module = firstSplit == std::string::npos ? std::string("Game") : name.substr(0, firstSplit);
}

std::unique_ptr<TypeInfo> TypeRegistry::NewRecord(const std::type_info& type, bool isClass, bool isAbstract,
                                                  bool isValueType, bool isPrimitive, bool isEnum,
                                                  std::shared_ptr<void> (*makeZeroed)()) {
    // TypeInfo's constructor is private and open to this class as a friend, which std::make_unique
    // is not.
    std::unique_ptr<TypeInfo> record(new TypeInfo());
    std::string defSimple, defFull;
    SplitName(Demangle(type), record->m_name, record->m_fullName, record->m_moduleName, defSimple, defFull);
    // Set from the name alone, so a template instance counts as generic even when its description
    // never calls GenericOf; its definition and arguments then stay empty.
    record->m_isGenericType = record->m_fullName.find('<') != std::string::npos;
    // Names such as "int" contain no "::" and would otherwise be placed in "Game".
    if (isPrimitive) record->m_moduleName = "std";
    record->m_isClass = isClass;
    record->m_isAbstract = isAbstract;
    record->m_isValueType = isValueType;
    record->m_isPrimitive = isPrimitive;
    record->m_isEnum = isEnum;
    record->m_cppType = &type;
    record->m_makeZeroed = makeZeroed;
    return record;
}

// The registry comes as void* because its type is local to this source file and cannot be named in
// the header. The returned reference survives later additions, since each module is a separate
// heap object.
Assembly& TypeRegistry::ModuleLocked(void* registry, const std::string& name) {
    Registry& r = *static_cast<Registry*>(registry);
    for (auto& a : r.assemblies)
        if (a->Name() == name) return *a;
    r.assemblies.push_back(std::unique_ptr<Assembly>(new Assembly(name)));
    return *r.assemblies.back();
}

// Publishes a finished record. It must be complete by now, because other threads can reach it as
// soon as the lock is released.
const TypeInfo& TypeRegistry::Enter(std::unique_ptr<TypeInfo> record) {
    Registry& r = R();
    std::unique_lock lock(r.mutex);
    Assembly& assembly = ModuleLocked(&r, record->m_moduleName);
    record->m_assembly = &assembly;
    // A module lists classes as declared: a generic definition, not its instances.
    if (!record->m_genericDefinition) assembly.m_types.push_back(record.get());
    if (record->m_cppType) r.byType.emplace(std::type_index(*record->m_cppType), record.get());
    r.records.push_back(std::move(record));
    // The local pointer is empty after the move, so the reference is taken from the stored one.
    return *r.records.back();
}

const TypeInfo& TypeRegistry::GenericDefinition(const std::string& name, const std::string& fullName,
                                                const std::string& moduleName) {
    Registry& r = R();
    {
        std::shared_lock lock(r.mutex);
        auto it = r.definitions.find(fullName);
        if (it != r.definitions.end()) return *it->second;
    }
    // A shared lock cannot be upgraded, so another thread may enter the same definition between
    // the two locks. The second lookup keeps the record unique, which the address comparison in
    // MatchInterface relies on.
    std::unique_lock lock(r.mutex);
    auto it = r.definitions.find(fullName);
    if (it != r.definitions.end()) return *it->second;
    std::unique_ptr<TypeInfo> record(new TypeInfo());
    record->m_name = name;
    record->m_fullName = fullName;
    record->m_moduleName = moduleName;
    record->m_isClass = true;
    record->m_isGenericType = true;
    record->m_isGenericDefinition = true;
    Assembly& assembly = ModuleLocked(&r, moduleName);
    record->m_assembly = &assembly;
    // Listed here once, when the first instance is described; Enter leaves the instances out.
    assembly.m_types.push_back(record.get());
    r.definitions.emplace(fullName, record.get());
    r.records.push_back(std::move(record));
    return *r.records.back();
}

// Finds only types already entered; unlike TypeOf it never builds a record.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    Registry& r = R();
    std::shared_lock lock(r.mutex);
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

// Moves to the next match, or to the end state where m_current is null and equals end(). The lock
// is held only inside each AssemblyAt or TypeAt call, so types may be described during a walk;
// those appended to a module already passed are not seen.
void DerivedTypes::iterator::Advance() {
    m_current = nullptr;
    if (!m_parent) return;
    while (const Assembly* assembly = TypeRegistry::AssemblyAt(m_module)) {
        while (const TypeInfo* type = assembly->TypeAt(m_type)) {
            // Stepped before the test, so the next call resumes after the match instead of
            // returning it again.
            ++m_type;
            if (ReflectionWrapper::DerivesFrom(type, *m_parent)) {
                m_current = type;
                return;
            }
        }
        ++m_module;
        m_type = 0;
    }
    // Marks the walk as finished, so a further increment stays at the end even if modules are
    // added later.
    m_parent = nullptr;
}

// The type's own attributes come first, then those of each base from nearest to farthest. Nothing
// is overridden or merged, so one attribute type can appear several times.
AttributeList ReflectionWrapper::GetCustomAttributes(const TypeInfo& type, bool inherit) {
    AttributeList out = type.DeclaredAttributes();
    if (inherit)
        for (const TypeInfo* base = type.BaseType(); base; base = base->BaseType())
            out.insert(out.end(), base->DeclaredAttributes().begin(), base->DeclaredAttributes().end());
    return out;
}

// Each step starts from the method found last, so the whole chain of overridden methods is
// followed, nearest first.
AttributeList ReflectionWrapper::GetCustomAttributes(const MemberInfo& member, bool inherit) {
    AttributeList out = member.Attributes();
    if (inherit)
        for (const MemberInfo* base = OverriddenMember(member); base; base = OverriddenMember(*base))
            out.insert(out.end(), base->Attributes().begin(), base->Attributes().end());
    return out;
}

// Fields, constructors and non-virtual methods have no overridden member. Methods count as virtual
// only if described so, and parameter types must match exactly, so an overload with the same name
// is passed over.
const MemberInfo* ReflectionWrapper::OverriddenMember(const MemberInfo& member) {
    auto* method = dynamic_cast<const MethodInfo*>(&member);
    if (!method || !method->IsVirtual() || !method->DeclaringType()) return nullptr;
    for (const TypeInfo* base = method->DeclaringType()->BaseType(); base; base = base->BaseType()) {
        for (const auto& candidate : base->DeclaredMethods()) {
            if (candidate->IsVirtual() && candidate->Name() == method->Name() &&
                candidate->ParameterTypes() == method->ParameterTypes())
                return candidate.get();
        }
    }
    return nullptr;
}

// Parameter types are not compared: among overloads the first one declared that passes the flags
// is returned. The type's own methods are tried before any base, nearest base first.
const MethodInfo* ReflectionWrapper::GetMethod(const TypeInfo& type, std::string_view methodName,
                                               BindingFlags bindingFlags) {
    const bool ignoreCase = HasFlag(bindingFlags, BindingFlags::IgnoreCase);
    for (const auto& method : type.DeclaredMethods()) {
        if (SameName(method->Name(), methodName, ignoreCase) && AccessSelected(*method, bindingFlags) &&
            KindSelected(*method, bindingFlags))
            return method.get();
    }
    if (HasFlag(bindingFlags, BindingFlags::DeclaredOnly)) return nullptr;
    // Private methods of a base are skipped here, though the same flags would find them if the
    // base itself were asked.
    for (const TypeInfo* base = type.BaseType(); base; base = base->BaseType()) {
        for (const auto& method : base->DeclaredMethods())
            if (SameName(method->Name(), methodName, ignoreCase) && InheritedSelected(*method, bindingFlags))
                return method.get();
    }
    return nullptr;
}

const ConstructorInfo* ReflectionWrapper::GetConstructor(const TypeInfo& type) {
    return GetConstructor(type, {});
}

// Comparing lists of record addresses works because TypeOf keeps one record per C++ type. An empty
// list asks for the constructor without parameters.
const ConstructorInfo* ReflectionWrapper::GetConstructor(const TypeInfo& type,
                                                         const std::vector<const TypeInfo*>& types) {
    for (const auto& constructor : type.DeclaredConstructors())
        if (constructor->IsPublic() && constructor->ParameterTypes() == types) return constructor.get();
    return nullptr;
}

// Constructors are described as non-static, so flags without Instance yield none. Those of base
// classes are not included.
std::vector<const ConstructorInfo*> ReflectionWrapper::GetConstructors(const TypeInfo& type,
                                                                       BindingFlags bindingFlags) {
    std::vector<const ConstructorInfo*> out;
    if (!HasFlag(bindingFlags, BindingFlags::Instance)) return out;
    for (const auto& constructor : type.DeclaredConstructors())
        if (AccessSelected(*constructor, bindingFlags)) out.push_back(constructor.get());
    return out;
}

// The factory exists only for types that are trivially default constructible and not abstract;
// others, generic definitions among them, throw ArgumentException.
std::shared_ptr<void> ReflectionWrapper::GetUninitializedObject(const TypeInfo& type) {
    if (!type.m_makeZeroed)
        throw ArgumentException("Type '" + type.FullName() + "' cannot be created without running its constructor.",
                                "type");
    return type.m_makeZeroed();
}

// A type counts as deriving from itself, and a null type derives from nothing. Only bases stated
// in the descriptions are followed.
bool ReflectionWrapper::DerivesFrom(const TypeInfo* type, const TypeInfo& parentType) {
    for (const TypeInfo* t = type; t; t = t->BaseType())
        if (t == &parentType) return true;
    return false;
}

bool ReflectionWrapper::IsInstanceOfType(const TypeInfo& type, const std::type_info& dynamicType) {
    // Needs no registry lookup, so an exact match succeeds even if the record cannot be found by
    // its C++ type.
    if (type.CppType() && *type.CppType() == dynamicType) return true;
    const TypeInfo* record = TypeRegistry::Find(dynamicType);
    if (!record) return false;
    if (DerivesFrom(record, type)) return true;
    // Each class lists only the interfaces it declares itself, so those of its bases are collected
    // by climbing the chain.
    for (const TypeInfo* t = record; t; t = t->BaseType())
        for (const TypeInfo* declared : t->DeclaredInterfaces())
            if (MatchInterface(*declared, type)) return true;
    return false;
}

// Own fields come first, then the visible ones of each base from nearest to farthest. A base's
// private fields are left out whatever the flags.
std::vector<const FieldInfo*> ReflectionWrapper::GetFields(const TypeInfo& type, BindingFlags bindingFlags) {
    std::vector<const FieldInfo*> out;
    for (const auto& field : type.DeclaredFields())
        if (AccessSelected(*field, bindingFlags) && KindSelected(*field, bindingFlags)) out.push_back(field.get());
    if (HasFlag(bindingFlags, BindingFlags::DeclaredOnly)) return out;
    for (const TypeInfo* base = type.BaseType(); base; base = base->BaseType())
        for (const auto& field : base->DeclaredFields())
            if (InheritedSelected(*field, bindingFlags)) out.push_back(field.get());
    return out;
}

// Lists fields from the root class down and, unlike GetFields, can include private fields of
// bases, since each level is asked as the declaring class. If A has private x and public y, and B
// derives from A with public z, then Instance, Public and NonPublic give x and y for A; GetFields
// on B gives z and y, y is already present, and the result is x, y, z.
std::vector<const FieldInfo*> ReflectionWrapper::GetFieldsForTree(const TypeInfo& type, BindingFlags bindingFlags) {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* base = type.BaseType()) out = GetFieldsForTree(*base, bindingFlags);
    // Compares records, not names, so a field that hides a base field of the same name is still
    // added.
    for (const FieldInfo* field : GetFields(type, bindingFlags))
        if (std::find(out.begin(), out.end(), field->Handle()) == out.end()) out.push_back(field);
    return out;
}

// Returns the declared interface that matches, or null. A generic definition may be asked for, but
// a generic instance with a named argument throws.
const TypeInfo* ReflectionWrapper::GetInterface(const TypeInfo& type, const TypeInfo& interfaceType) {
    if (interfaceType.IsGenericType() && !interfaceType.IsGenericTypeDefinition()) {
        for (const TypeInfo* argument : interfaceType.GenericArguments())
            if (argument && !argument->FullName().empty())
                throw ArgumentException("Closed generic interface types are not supported by GetInterface.",
                                        "interfaceType");
    }
    // The nearest class wins, and its interfaces are searched with all they extend before the next
    // base. The type itself is not compared, so an interface does not find itself here.
    for (const TypeInfo* t = &type; t; t = t->BaseType())
        for (const TypeInfo* declared : t->DeclaredInterfaces())
            if (const TypeInfo* found = MatchInterface(*declared, interfaceType)) return found;
    return nullptr;
}

} // namespace VARNOK::Components::Utilities
