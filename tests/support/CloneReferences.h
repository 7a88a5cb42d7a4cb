#pragma once
// Finds the references (engine::Ref) of a copied tree that still point into the tree it
// was copied from: the bytes of every component of the copy are searched for a
// reference to one of the original's objects or components, that is for the 16 bytes
// of that object's own token pointer. A component that forgot to remap a reference
// keeps exactly those. Reads each component's own bytes (not what its containers hold
// on the heap); plain pointers are not looked for, as stale bytes (a short name's
// spare room, padding) can hold an address by chance.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace testing_support {

inline std::string ComponentTypeName(const engine::Component& component) {
    int status = 0;
    const char* mangled = typeid(component).name();
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

inline void CollectTree(const engine::GameObject& root, std::vector<const engine::GameObject*>& out) {
    out.push_back(&root);
    const engine::Transform* t = root.transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        CollectTree(*t->GetChild(i)->gameObject(), out);
}

// One line per reference found: "<object>/<component class> +<offset> -> <original object>".
inline std::vector<std::string> ReferencesIntoOriginal(const engine::GameObject& original,
                                                       const engine::GameObject& clone) {
    // A reference is a shared pointer to its target's token: found by the token's
    // address, then compared whole with the target's own pointer to it.
    struct Target {
        std::string what;
        const void* token = nullptr;
    };
    std::unordered_map<uintptr_t, Target> originals;
    auto note = [&](const engine::Object& object, const std::string& what) {
        if (object.Token())
            originals.emplace(reinterpret_cast<uintptr_t>(object.Token().get()), Target{what, &object.Token()});
    };
    std::vector<const engine::GameObject*> objects;
    CollectTree(original, objects);
    for (const engine::GameObject* object : objects) {
        note(*object, object->name());
        for (const auto& component : object->components())
            note(*component, object->name() + "/" + ComponentTypeName(*component));
    }
    std::vector<std::string> found;
    std::vector<const engine::GameObject*> copies;
    CollectTree(clone, copies);
    for (const engine::GameObject* object : copies) {
        for (const auto& component : object->components()) {
            const auto* start = static_cast<const unsigned char*>(dynamic_cast<const void*>(component.get()));
            const size_t size = engine::detail::ComponentSize(*component);
            // The object's own part (its name's spare bytes are never written) is not read.
            const auto* own =
                reinterpret_cast<const unsigned char*>(static_cast<const engine::Object*>(component.get()));
            for (size_t offset = 0; offset + sizeof(uintptr_t) <= size; offset += alignof(uintptr_t)) {
                const unsigned char* at = start + offset;
                if (at >= own && at < own + sizeof(engine::Object)) continue;
                uintptr_t word = 0;
                std::memcpy(&word, at, sizeof word);
                auto hit = originals.find(word);
                if (hit == originals.end()) continue;
                using Token = std::shared_ptr<engine::detail::ObjectToken>;
                if (offset + sizeof(Token) > size || std::memcmp(at, hit->second.token, sizeof(Token)) != 0) continue;
                found.push_back(object->name() + "/" + ComponentTypeName(*component) + " +" + std::to_string(offset) +
                                " -> " + hit->second.what);
            }
        }
    }
    return found;
}

} // namespace testing_support
