/*
 * Keeps named integers in one map built on first use, which set, get and reset all go through.
 */
#include "engine/Shader.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

namespace {

std::map<std::string, int32_t, std::less<>>& Globals() {
    static std::map<std::string, int32_t, std::less<>> values;
    return values;
}

} // namespace

void Shader::SetGlobalInt(std::string_view name, int32_t value) {
    Globals().insert_or_assign(std::string(name), value);
}

int32_t Shader::GetGlobalInt(std::string_view name) {
    // The map's transparent comparator lets find take the view without building a string.
    auto it = Globals().find(name);
    return it == Globals().end() ? 0 : it->second;
}

void Shader::ResetForTests() {
    Globals().clear();
}

} // namespace engine
