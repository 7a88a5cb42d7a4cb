/*
 * Keeps the parameters in a plain list and finds them by name hash with a linear scan. The
 * overloads that take a name hash it first, so lookups compare integers and no strings.
 */
#include "engine/Animator.h"

#include "engine/Debug.h"

namespace engine {

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Read as unsigned char so that bytes above 0x7F are not sign-extended before the XOR.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::AddBool(std::string name, bool defaultValue) {
    // Hashed first, because name is moved into the list below.
    const int32_t hash = StringToHash(name);
    if (Find(hash)) return;
    m_parameters.push_back({std::move(name), hash, defaultValue});
}

const Animator::BoolParameter* Animator::Find(int32_t nameHash) const {
    for (const BoolParameter& parameter : m_parameters)
        if (parameter.nameHash == nameHash) return &parameter;
    return nullptr;
}

bool Animator::GetBool(int32_t nameHash) const {
    if (const BoolParameter* parameter = Find(nameHash)) return parameter->value;
    Debug::LogWarning("[Animator] parameter hash " + std::to_string(nameHash) + " does not exist");
    return false;
}

void Animator::SetBool(int32_t nameHash, bool value) {
    if (BoolParameter* parameter = Find(nameHash)) {
        parameter->value = value;
        return;
    }
    Debug::LogWarning("[Animator] parameter hash " + std::to_string(nameHash) + " does not exist");
}

} // namespace engine
