/*
 * Keeps global shader values in one static map per value type, all created on first use, beside a
 * single write counter keyed by name. The public setters and getters forward to SetGlobal and
 * GetGlobal, where the argument's type picks the map. One name can therefore hold an int and a
 * float at once, while its write count covers both.
 */
#include "engine/rendering/Shader.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

namespace {

template <class V>
std::map<std::string, V, std::less<>>& Globals() {
    static std::map<std::string, V, std::less<>> values;
    return values;
}

std::map<std::string, int32_t, std::less<>>& Writes() {
    static std::map<std::string, int32_t, std::less<>> counts;
    return counts;
}

// Values are set every frame: a name already known is found without building a
// string, so only a name's first write allocates.
template <class V>
void SetGlobal(std::string_view name, V value) {
    // Setting "_X" to the int 1 and then to the float 2 leaves both stored, with a write count of
    // 2.
    auto& values = Globals<V>();
    if (auto known = values.find(name); known != values.end())
        known->second = value;
    else
        values.emplace(std::string(name), value);
    // Counts the write even when the value is the same as before, so repeated sends show up.
    auto it = Writes().find(name);
    if (it == Writes().end())
        Writes().emplace(std::string(name), 1);
    else
        ++it->second;
}

template <class V>
V GetGlobal(std::string_view name) {
    // A lookup by find adds no entry, and a name set under another type reads as V{} here.
    auto it = Globals<V>().find(name);
    return it == Globals<V>().end() ? V{} : it->second;
}

} // namespace

void Shader::SetGlobalInt(std::string_view name, int32_t value) {
    SetGlobal(name, value);
}

int32_t Shader::GetGlobalInt(std::string_view name) {
    return GetGlobal<int32_t>(name);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobal(name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobal<float>(name);
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobal(name, value);
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    return GetGlobal<Vector4>(name);
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobal(name, value);
}

Color Shader::GetGlobalColor(std::string_view name) {
    return GetGlobal<Color>(name);
}

int32_t Shader::GlobalWriteCount(std::string_view name) {
    auto it = Writes().find(name);
    return it == Writes().end() ? 0 : it->second;
}

// The maps last as long as the process, so a new value type needs its own clear here or its values
// leak from one test into the next.
void Shader::ResetForTests() {
    Globals<int32_t>().clear();
    Globals<float>().clear();
    Globals<Vector4>().clear();
    Globals<Color>().clear();
    Writes().clear();
}

} // namespace engine
