#pragma once
#include "engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A state-machine animation controller kept as data: its named boolean
// parameters. Nothing is animated; the parameters are what game code sets and
// tests inspect. A parameter is named once (AddBool) and then read and written
// by name or by its hash (StringToHash, the same for the same name in every
// run); asking for a parameter the controller lacks logs a warning and reads
// false. Writing by hash allocates nothing. Main thread only.
namespace engine {

class Animator : public Behaviour {
public:
    struct BoolParameter {
        std::string name;
        int32_t nameHash = 0;
        bool value = false;
    };

    Animator() = default;
    Animator(const Animator&) = default;

    // 32-bit FNV-1a of the name's bytes.
    static int32_t StringToHash(std::string_view name);

    // A parameter already named keeps its value.
    void AddBool(std::string name, bool defaultValue = false);
    bool HasParameter(int32_t nameHash) const { return Find(nameHash) != nullptr; }
    bool GetBool(int32_t nameHash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetBool(int32_t nameHash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    const std::vector<BoolParameter>& parameters() const { return m_parameters; }

private:
    const BoolParameter* Find(int32_t nameHash) const;
    BoolParameter* Find(int32_t nameHash) {
        return const_cast<BoolParameter*>(static_cast<const Animator&>(*this).Find(nameHash));
    }

    std::vector<BoolParameter> m_parameters;
};

} // namespace engine
