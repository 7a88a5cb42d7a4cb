#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Run-time type queries. C++ has no reflection, so each class that the queries must
// answer for describes itself once, in a static member of its own:
//
//   class CoinManager : public SingletonBehaviour<CoinManager> {
//   public:
//       static void DescribeType(TypeBuilder<CoinManager>& type) {
//           type.Base<SingletonBehaviour<CoinManager>>().Attribute(PrefabPathAttribute("Prefabs/Managers/CoinManager"));
//       }
//   };
//
// TypeOf<T>() builds the record on first use (name, full name and the flags come from
// the compiler; base class, interfaces, members and attributes from DescribeType) and
// enters it in its module, whose name is the first namespace of the class ("Game" for
// the global one). Modules are listed in the order they were first met and their
// classes in the order they were described, so a program that needs complete derived-
// type lists describes its classes at start-up (ReflectionWrapper::Describe<A, B>()).
// A module lists the classes as declared: a generic definition (GenericOf), not its
// instances. DescribeType must not ask for T's own record (that would recurse).
// Records never change once built; every query may be made from any thread.
namespace VARNOK::Components::Utilities {

enum class BindingFlags : uint32_t {
    Default = 0,
    IgnoreCase = 1,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (flags & flag) != BindingFlags::Default;
}

// An argument that the query cannot accept; ParamName() names it when known.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

// Base of every class attribute and member attribute.
class Attribute {
public:
    virtual ~Attribute() = default;
};
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

class TypeInfo;
class Assembly;

enum class MemberAccess : uint8_t { Public, Protected, Private };

class MemberInfo {
public:
    virtual ~MemberInfo() = default;
    const std::string& Name() const { return m_name; }
    const TypeInfo* DeclaringType() const { return m_declaringType; }
    MemberAccess Access() const { return m_access; }
    bool IsPublic() const { return m_access == MemberAccess::Public; }
    bool IsStatic() const { return m_isStatic; }
    const AttributeList& Attributes() const { return m_attributes; }

protected:
    MemberInfo(std::string name, const TypeInfo* declaringType, MemberAccess access, bool isStatic)
        : m_name(std::move(name)), m_declaringType(declaringType), m_access(access), m_isStatic(isStatic) {}

private:
    template <class T>
    friend class TypeBuilder;
    std::string m_name;
    const TypeInfo* m_declaringType;
    MemberAccess m_access;
    bool m_isStatic;
    AttributeList m_attributes;
};

// A field declaration. Its address is its stable handle: the same field seen from a
// base class and from a derived class is the same record.
class FieldInfo final : public MemberInfo {
public:
    FieldInfo(std::string name, const TypeInfo* declaringType, MemberAccess access, bool isStatic)
        : MemberInfo(std::move(name), declaringType, access, isStatic) {}
    const FieldInfo* Handle() const { return this; }
};

class MethodInfo final : public MemberInfo {
public:
    MethodInfo(std::string name, const TypeInfo* declaringType, MemberAccess access, bool isStatic, bool isVirtual,
               std::vector<const TypeInfo*> parameterTypes)
        : MemberInfo(std::move(name), declaringType, access, isStatic), m_isVirtual(isVirtual),
          m_parameterTypes(std::move(parameterTypes)) {}
    bool IsVirtual() const { return m_isVirtual; }
    const std::vector<const TypeInfo*>& ParameterTypes() const { return m_parameterTypes; }

private:
    bool m_isVirtual;
    std::vector<const TypeInfo*> m_parameterTypes;
};

class ConstructorInfo final : public MemberInfo {
public:
    ConstructorInfo(const TypeInfo* declaringType, MemberAccess access, std::vector<const TypeInfo*> parameterTypes)
        : MemberInfo(".ctor", declaringType, access, false), m_parameterTypes(std::move(parameterTypes)) {}
    const std::vector<const TypeInfo*>& ParameterTypes() const { return m_parameterTypes; }

private:
    std::vector<const TypeInfo*> m_parameterTypes;
};

class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& FullName() const { return m_fullName; }
    const TypeInfo* BaseType() const { return m_base; }
    bool IsClass() const { return m_isClass; }
    bool IsInterface() const { return m_isInterface; }
    bool IsAbstract() const { return m_isAbstract; }
    bool IsGenericType() const { return m_isGenericType; }
    bool IsGenericTypeDefinition() const { return m_isGenericDefinition; }
    bool IsValueType() const { return m_isValueType; }
    bool IsPrimitive() const { return m_isPrimitive; }
    bool IsEnum() const { return m_isEnum; }
    // For an instance of a generic class: its definition; else none.
    const TypeInfo* GenericTypeDefinition() const { return m_genericDefinition; }
    const std::vector<const TypeInfo*>& GenericArguments() const { return m_genericArguments; }
    // Interfaces declared by this class itself.
    const std::vector<const TypeInfo*>& DeclaredInterfaces() const { return m_interfaces; }
    const std::vector<std::unique_ptr<FieldInfo>>& DeclaredFields() const { return m_fields; }
    const std::vector<std::unique_ptr<ConstructorInfo>>& DeclaredConstructors() const { return m_constructors; }
    const std::vector<std::unique_ptr<MethodInfo>>& DeclaredMethods() const { return m_methods; }
    const AttributeList& DeclaredAttributes() const { return m_attributes; }
    const Assembly& GetAssembly() const { return *m_assembly; }
    const std::type_info* CppType() const { return m_cppType; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    friend class ReflectionWrapper;
    TypeInfo() = default;

    std::string m_name;
    std::string m_fullName;
    const TypeInfo* m_base = nullptr;
    bool m_isClass = false;
    bool m_isInterface = false;
    bool m_isAbstract = false;
    bool m_isGenericType = false;
    bool m_isGenericDefinition = false;
    bool m_isValueType = false;
    bool m_isPrimitive = false;
    bool m_isEnum = false;
    const TypeInfo* m_genericDefinition = nullptr;
    std::vector<const TypeInfo*> m_genericArguments;
    std::vector<const TypeInfo*> m_interfaces;
    std::vector<std::unique_ptr<FieldInfo>> m_fields;
    std::vector<std::unique_ptr<ConstructorInfo>> m_constructors;
    std::vector<std::unique_ptr<MethodInfo>> m_methods;
    AttributeList m_attributes;
    std::string m_moduleName;
    const Assembly* m_assembly = nullptr;
    const std::type_info* m_cppType = nullptr;
    std::shared_ptr<void> (*m_makeZeroed)() = nullptr;
};

// A module: the classes of one top-level namespace, in the order they were described.
class Assembly {
public:
    const std::string& Name() const { return m_name; }
    // A snapshot; the list only grows.
    std::vector<const TypeInfo*> GetTypes() const;
    size_t TypeCount() const;
    const TypeInfo* TypeAt(size_t index) const;

private:
    friend class TypeRegistry;
    explicit Assembly(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    std::vector<const TypeInfo*> m_types; // guarded by the registry's lock
};

// The one table of modules and their classes.
class TypeRegistry {
public:
    static std::vector<const Assembly*> GetAssemblies();
    static size_t AssemblyCount();
    static const Assembly* AssemblyAt(size_t index);

    // Used by TypeOf: fills the compiler-given parts of a new record.
    static std::unique_ptr<TypeInfo> NewRecord(const std::type_info& type, bool isClass, bool isAbstract,
                                               bool isValueType, bool isPrimitive, bool isEnum,
                                               std::shared_ptr<void> (*makeZeroed)());
    static const TypeInfo& Enter(std::unique_ptr<TypeInfo> record);
    // The record of a generic definition, one per name.
    static const TypeInfo& GenericDefinition(const std::string& name, const std::string& fullName,
                                             const std::string& moduleName);
    static std::string Demangle(const std::type_info& type);
    // The record of a C++ type, when it has been described; none otherwise.
    static const TypeInfo* Find(const std::type_info& type);

private:
    // The module of that name, made when new; the caller holds the registry's lock.
    static Assembly& ModuleLocked(void* registry, const std::string& name);

public:
    // "A::B::Foo<int>" -> "Foo" (simple) and "A.B.Foo<int>" (full); anonymous
    // namespaces are left out.
    static void SplitName(const std::string& demangled, std::string& simple, std::string& full, std::string& module,
                          std::string& definitionSimple, std::string& definitionFull);
};

template <class T>
const TypeInfo& TypeOf();

// What a class states about itself in DescribeType.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& record) : m_record(record) {}

    TypeBuilder& Name(std::string simple, std::string full) {
        m_record.m_name = std::move(simple);
        m_record.m_fullName = std::move(full);
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        m_record.m_base = &TypeOf<B>();
        return *this;
    }
    template <class I>
    TypeBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T>, "Interface<I>() needs an interface that T implements");
        m_record.m_interfaces.push_back(&TypeOf<I>());
        return *this;
    }
    // Declares that the class has no state and is used only through its virtuals.
    TypeBuilder& AsInterface() {
        m_record.m_isInterface = true;
        m_record.m_isClass = false;
        return *this;
    }
    TypeBuilder& AsValueType() {
        m_record.m_isValueType = true;
        m_record.m_isClass = false;
        return *this;
    }
    // T is an instance of the class template G with the arguments A.
    template <template <class...> class G, class... A>
    TypeBuilder& GenericOf() {
        static_assert(std::is_same_v<G<A...>, T>, "GenericOf<G, A...>() must name T itself");
        std::string simple, full, module, defSimple, defFull;
        TypeRegistry::SplitName(TypeRegistry::Demangle(typeid(T)), simple, full, module, defSimple, defFull);
        m_record.m_isGenericType = true;
        m_record.m_genericDefinition = &TypeRegistry::GenericDefinition(defSimple, defFull, module);
        m_record.m_genericArguments = {&TypeOf<A>()...};
        return *this;
    }
    TypeBuilder& Module(std::string name) {
        m_record.m_moduleName = std::move(name);
        return *this;
    }
    TypeBuilder& Field(std::string name, MemberAccess access = MemberAccess::Public, bool isStatic = false) {
        m_record.m_fields.push_back(std::make_unique<FieldInfo>(std::move(name), &m_record, access, isStatic));
        m_last = m_record.m_fields.back().get();
        return *this;
    }
    template <class... P>
    TypeBuilder& Constructor(MemberAccess access = MemberAccess::Public) {
        m_record.m_constructors.push_back(
            std::make_unique<ConstructorInfo>(&m_record, access, std::vector<const TypeInfo*>{&TypeOf<P>()...}));
        m_last = m_record.m_constructors.back().get();
        return *this;
    }
    template <class... P>
    TypeBuilder& Method(std::string name, MemberAccess access = MemberAccess::Public, bool isStatic = false,
                        bool isVirtual = false) {
        m_record.m_methods.push_back(std::make_unique<MethodInfo>(
            std::move(name), &m_record, access, isStatic, isVirtual, std::vector<const TypeInfo*>{&TypeOf<P>()...}));
        m_last = m_record.m_methods.back().get();
        return *this;
    }
    // An attribute of the class.
    template <class A>
    TypeBuilder& Attribute(A attribute) {
        static_assert(std::is_base_of_v<Utilities::Attribute, A>);
        m_record.m_attributes.push_back(std::make_shared<const A>(std::move(attribute)));
        return *this;
    }
    // An attribute of the member declared last.
    template <class A>
    TypeBuilder& MemberAttribute(A attribute) {
        static_assert(std::is_base_of_v<Utilities::Attribute, A>);
        if (!m_last) throw std::logic_error("MemberAttribute needs a member declared before it");
        m_last->m_attributes.push_back(std::make_shared<const A>(std::move(attribute)));
        return *this;
    }

private:
    TypeInfo& m_record;
    MemberInfo* m_last = nullptr;
};

namespace detail {
template <class T>
concept DescribesItself = requires(TypeBuilder<T>& builder) {
    {T::DescribeType(builder)};
}
&&std::is_same_v<decltype(&T::DescribeType), void (*)(TypeBuilder<T>&)>;

template <class T>
const TypeInfo& BuildTypeInfo() {
    constexpr bool isClass = std::is_class_v<T> || std::is_union_v<T>;
    std::shared_ptr<void> (*makeZeroed)() = nullptr;
    if constexpr (std::is_trivially_default_constructible_v<T> && !std::is_abstract_v<T>)
        makeZeroed = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    auto record =
        TypeRegistry::NewRecord(typeid(T), isClass, std::is_abstract_v<T>, std::is_arithmetic_v<T> || std::is_enum_v<T>,
                                std::is_arithmetic_v<T>, std::is_enum_v<T>, makeZeroed);
    if constexpr (DescribesItself<T>) {
        TypeBuilder<T> builder(*record);
        T::DescribeType(builder);
    }
    return TypeRegistry::Enter(std::move(record));
}
} // namespace detail

// The record of T, built once, on first use, from any thread.
template <class T>
const TypeInfo& TypeOf() {
    if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
        return TypeOf<std::remove_cv_t<T>>();
    } else {
        static const TypeInfo& record = detail::BuildTypeInfo<T>();
        return record;
    }
}

// A lazy walk over every described class that derives from a parent class.
class DerivedTypes {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = const TypeInfo*;
        using difference_type = std::ptrdiff_t;
        using pointer = const TypeInfo* const*;
        using reference = const TypeInfo* const&;

        iterator() = default;
        reference operator*() const { return m_current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_current == b.m_current; }

    private:
        friend class DerivedTypes;
        explicit iterator(const TypeInfo* parent) : m_parent(parent) { Advance(); }
        void Advance();
        const TypeInfo* m_parent = nullptr;
        const TypeInfo* m_current = nullptr;
        size_t m_module = 0;
        size_t m_type = 0;
    };

    explicit DerivedTypes(const TypeInfo& parent) : m_parent(&parent) {}
    // Each call starts again from the first module.
    iterator begin() const { return iterator(m_parent); }
    iterator end() const { return iterator(); }

private:
    const TypeInfo* m_parent;
};

class ReflectionWrapper {
public:
    // Describes several classes now, in this order (start-up registration).
    template <class... T>
    static void Describe() {
        (static_cast<void>(TypeOf<T>()), ...);
    }

    static AttributeList GetCustomAttributes(const TypeInfo& type, bool inherit);
    static AttributeList GetCustomAttributes(const MemberInfo& member, bool inherit);
    static bool HasCustomAttributes(const TypeInfo& type, bool inherit) {
        return !GetCustomAttributes(type, inherit).empty();
    }
    static bool HasCustomAttributes(const MemberInfo& member, bool inherit) {
        return !GetCustomAttributes(member, inherit).empty();
    }
    // The attribute of type A (or derived from it), inherited ones included: the
    // nearest declaration wins, two on one declaration are an error.
    template <class A>
    static const A* GetCustomAttribute(const TypeInfo& type) {
        return PickOne<A>(type.DeclaredAttributes(), type.BaseType());
    }
    template <class A>
    static const A* GetCustomAttribute(const MemberInfo& member) {
        const A* found = PickOne<A>(member.Attributes(), nullptr);
        if (found) return found;
        for (const MemberInfo* base = OverriddenMember(member); base; base = OverriddenMember(*base))
            if ((found = PickOne<A>(base->Attributes(), nullptr))) return found;
        return nullptr;
    }

    static const MethodInfo* GetMethod(const TypeInfo& type, std::string_view methodName, BindingFlags bindingFlags);
    static const ConstructorInfo* GetConstructor(const TypeInfo& type);
    static const ConstructorInfo* GetConstructor(const TypeInfo& type, const std::vector<const TypeInfo*>& types);
    static std::vector<const ConstructorInfo*> GetConstructors(const TypeInfo& type, BindingFlags bindingFlags);
    // A new object with every field zero and no constructor run; only for types
    // whose default construction runs no code.
    static std::shared_ptr<void> GetUninitializedObject(const TypeInfo& type);
    static DerivedTypes GetDerivedTypes(const TypeInfo& parentType) { return DerivedTypes(parentType); }
    static bool DerivesFrom(const TypeInfo* type, const TypeInfo& parentType);
    // Whether an object of the dynamic C++ type is a `type`: by the described base
    // chain and interfaces, or by the exact type when the dynamic type is undescribed.
    static bool IsInstanceOfType(const TypeInfo& type, const std::type_info& dynamicType);
    static std::vector<const FieldInfo*> GetFields(const TypeInfo& type, BindingFlags bindingFlags);
    static std::vector<const FieldInfo*> GetFieldsForTree(const TypeInfo& type, BindingFlags bindingFlags);
    static const TypeInfo* GetInterface(const TypeInfo& type, const TypeInfo& interfaceType);

    static bool IsGenericType(const TypeInfo& type) { return type.IsGenericType(); }
    static const std::vector<const TypeInfo*>& GetGenericArguments(const TypeInfo& type) {
        return type.GenericArguments();
    }
    static bool IsPrimitive(const TypeInfo& type) { return type.IsPrimitive(); }
    static bool IsAbstract(const TypeInfo& type) { return type.IsAbstract(); }
    static bool IsValueType(const TypeInfo& type) { return type.IsValueType(); }
    static bool IsEnum(const TypeInfo& type) { return type.IsEnum(); }
    static const Assembly& GetAssembly(const TypeInfo& type) { return type.GetAssembly(); }
    static const TypeInfo* GetBaseType(const TypeInfo& type) { return type.BaseType(); }
    static std::vector<const TypeInfo*> GetTypes(const Assembly& assembly) { return assembly.GetTypes(); }

private:
    template <class A>
    static const A* PickOne(const AttributeList& own, const TypeInfo* base) {
        const A* found = nullptr;
        for (const auto& attribute : own) {
            if (auto* a = dynamic_cast<const A*>(attribute.get())) {
                if (found) throw std::runtime_error("More than one attribute of the requested type was found.");
                found = a;
            }
        }
        if (found || !base) return found;
        return PickOne<A>(base->DeclaredAttributes(), base->BaseType());
    }
    // The like-named virtual method of the nearest base class.
    static const MemberInfo* OverriddenMember(const MemberInfo& member);
};

} // namespace VARNOK::Components::Utilities
