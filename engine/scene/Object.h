#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Base of everything the engine owns (scene objects and components). A Ref<T>
// reads empty once its target is destroyed, so game code can hold references
// to objects it does not own, as "a destroyed object counts as absent".
namespace engine {

enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

class Object;

namespace detail {
// Shared between an object and the Refs to it; cleared when the object dies.
struct ObjectToken {
    Object* object;
};
} // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return m_name; }
    // Assigns in place: pooled objects are renamed often, mostly to names they had.
    void SetName(std::string_view name) { m_name.assign(name); }
    int32_t GetInstanceID() const { return m_instanceId; }
    HideFlags hideFlags() const { return m_hideFlags; }
    void SetHideFlags(HideFlags flags) { m_hideFlags = flags; }
    // True once Destroy has been asked for; the object goes at the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    const std::shared_ptr<detail::ObjectToken>& Token() const { return m_token; }

protected:
    explicit Object(std::string name = {});
    // Copies the name and flags only; a copy gets its own identity.
    Object(const Object& other);

private:
    friend class EngineCore;
    std::string m_name;
    int32_t m_instanceId;
    HideFlags m_hideFlags = HideFlags::None;
    bool m_destroyRequested = false;
    std::shared_ptr<detail::ObjectToken> m_token;
};

// A non-owning reference that reads empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_token(object ? static_cast<const Object*>(object)->Token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_token(other.m_token) {}

    T* get() const { return m_token && m_token->object ? static_cast<T*>(m_token->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { m_token.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::ObjectToken> m_token;
};

// True when the pointer is set and its object is not destroyed (the engine's
// "implicit bool" of an object reference).
inline bool IsAlive(const Object* object) {
    return object != nullptr && !object->IsDestroyRequested();
}

} // namespace engine
