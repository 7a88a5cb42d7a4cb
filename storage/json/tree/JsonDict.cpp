/*
 * Implements a JSON object as a vector of key and value pairs in insertion order, joined by a hash
 * table of entry positions once there are enough entries. Each lookup by key goes through
 * FindIndex, which scans the vector or probes the table. Set, Remove and Clear change the vector
 * first and then bring the table into line, because a stale position would lead to the wrong
 * entry. The typed getters build on Find and replace a missing value with a default, and
 * conversion to and from text is left to JsonApi.
 */
#include "storage/json/tree/JsonDict.h"

#include <functional>

#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonList.h"
#include "storage/util/ProbedIndex.h"

namespace VARNOK::Components::Json {

namespace {

constexpr size_t kNotFound = static_cast<size_t>(-1);

// Filling the table and probing it must use this same hash, or stored keys would not be found.
size_t HashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

// The container the value holds when `is` tells it is one; else what `orElse` gives.
template <class Ptr, class OrElse>
Ptr ContainerOr(const JsonValue* value, bool (JsonValue::*is)() const, Ptr (JsonValue::*as)() const, OrElse orElse) {
    // A null value, meaning the name is missing, takes the same path as a value of another kind.
    // The fallback runs only when needed, so no container is created for nothing.
    if (value && (value->*is)()) return (value->*as)();
    return orElse();
}

// The new container, after adding it to the dictionary under the name.
template <class Ptr>
Ptr Added(JsonDict& dict, std::string_view name, Ptr created) {
    // The pointer is copied in, not moved, because it is still needed for the return.
    dict.Add(std::string(name), created);
    return created;
}

// The numeric getters fall back to the default on any conversion error.
template <class T>
T GetNumber(const JsonValue* value, T defaultValue) {
    if (!value) return defaultValue;
    try {
        // An exception from the conversion is how an unsuitable value shows itself; it ends here
        // and does not reach the caller.
        return ConvertTo<T>(*value);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

// The number as it is held when the value is of that exact kind; else as GetNumber.
template <class T>
T HeldOrNumber(const JsonValue* value, const T* (JsonValue::*held)() const, T defaultValue) {
    // The held pointer is null for another kind, for example when GetInt meets a double; the value
    // then goes through ConvertTo.
    if (value && (value->*held)()) return *(value->*held)();
    return GetNumber(value, defaultValue);
}

} // namespace

size_t JsonDict::FindIndex(std::string_view key) const {
    // No table means the dictionary is still small, and a linear scan does the work.
    if (m_slots.empty()) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].first == key) return i;
        return kNotFound;
    }
    // The size is a power of two, so the mask wraps the probe: with 32 slots, slot 31 is followed
    // by slot 0.
    size_t mask = m_slots.size() - 1;
    for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        uint32_t entry = m_slots[slot];
        // An empty slot proves the key absent. The loop relies on the table having at least one,
        // or a missing key would make it run forever.
        if (entry == 0) return kNotFound;
        if (m_entries[entry - 1].first == key) return entry - 1;
    }
}

// The hash is taken from the stored key, so the entry must already be in the vector.
void JsonDict::IndexInsert(size_t entry) const {
    storage::InsertProbed(m_slots, HashOf(m_entries[entry].first), entry);
}

void JsonDict::BuildIndex() const {
    // Zeroing all slots first drops positions from an earlier layout.
    m_slots.assign(storage::ProbedIndexSize(m_entries.size()), 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        IndexInsert(i);
}

JsonValue* JsonDict::Find(std::string_view key) {
    size_t index = FindIndex(key);
    // Points into the vector, so it holds only until an entry is added or removed.
    return index == kNotFound ? nullptr : &m_entries[index].second;
}

const JsonValue* JsonDict::Find(std::string_view key) const {
    size_t index = FindIndex(key);
    return index == kNotFound ? nullptr : &m_entries[index].second;
}

bool JsonDict::TryGetValue(std::string_view key, JsonValue& value) const {
    const JsonValue* found = Find(key);
    if (!found) return false;
    value = *found;
    return true;
}

JsonValue& JsonDict::operator[](std::string_view key) {
    if (JsonValue* found = Find(key)) return *found;
    Set(std::string(key), JsonValue());
    // The key was missing, so Set has appended it and the last entry is the new one.
    return m_entries.back().second;
}

const JsonValue& JsonDict::at(std::string_view key) const {
    const JsonValue* found = Find(key);
    if (!found)
        throw KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return *found;
}

void JsonDict::Set(std::string key, JsonValue value) {
    size_t index = FindIndex(key);
    if (index != kNotFound) {
        // Key and position stay the same, so the table needs no change.
        m_entries[index].second = std::move(value);
        return;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
    IndexAppended();
}

void JsonDict::IndexAppended() const {
    // The table is kept at most half full: with 32 slots the 16th entry is inserted, and the 17th
    // causes a rebuild that includes it. Without a table nothing happens until the 12th entry
    // builds one.
    if (!m_slots.empty() && m_entries.size() * 2 <= m_slots.size())
        IndexInsert(m_entries.size() - 1);
    else if (m_entries.size() >= kIndexFrom)
        BuildIndex();
}

void JsonDict::Add(std::string key, JsonValue value) {
    // Tested before the key is moved, since the message still needs its text.
    if (FindIndex(key) != kNotFound)
        throw ArgumentException("An item with the same key has already been added. Key: " + key);
    Set(std::move(key), std::move(value));
}

bool JsonDict::Remove(std::string_view key) {
    size_t index = FindIndex(key);
    if (index == kNotFound) return false;
    // Erasing keeps the order but shifts later entries down by one, which makes their stored
    // positions wrong. The table is therefore rebuilt, or dropped below 12 entries so that lookups
    // scan again.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_entries.size() >= kIndexFrom)
        BuildIndex();
    else
        m_slots.clear();
    return true;
}

void JsonDict::Clear() {
    m_entries.clear();
    m_slots.clear();
}

JsonDictPtr JsonDict::GetDict(std::string_view name) const {
    // The fallback dictionary is not stored, so what a caller puts into it does not show up here;
    // GetOrCreateDict does store it.
    return ContainerOr(Find(name), &JsonValue::IsDict, &JsonValue::AsDict, [] { return std::make_shared<JsonDict>(); });
}

JsonDictPtr JsonDict::GetOrCreateDict(std::string_view name) {
    return ContainerOr(Find(name), &JsonValue::IsDict, &JsonValue::AsDict,
                       [&] { return Added(*this, name, std::make_shared<JsonDict>()); });
}

JsonListPtr JsonDict::GetList(std::string_view name) const {
    return ContainerOr(Find(name), &JsonValue::IsList, &JsonValue::AsList, [] { return std::make_shared<JsonList>(); });
}

JsonListPtr JsonDict::GetOrCreateList(std::string_view name) {
    return ContainerOr(Find(name), &JsonValue::IsList, &JsonValue::AsList,
                       [&] { return Added(*this, name, std::make_shared<JsonList>()); });
}

int32_t JsonDict::GetInt(std::string_view name, int32_t defaultValue) const {
    return HeldOrNumber(Find(name), &JsonValue::AsInt32, defaultValue);
}

int64_t JsonDict::GetInt64(std::string_view name, int64_t defaultValue) const {
    return HeldOrNumber(Find(name), &JsonValue::AsInt64, defaultValue);
}

float JsonDict::GetFloat(std::string_view name, float defaultValue) const {
    // There is no shortcut for a held float; each value goes through ConvertTo.
    return GetNumber(Find(name), defaultValue);
}

double JsonDict::GetDouble(std::string_view name, double defaultValue) const {
    return HeldOrNumber(Find(name), &JsonValue::AsDouble, defaultValue);
}

bool JsonDict::GetBool(std::string_view name, bool defaultValue) const {
    const JsonValue* value = Find(name);
    // No conversion is tried here, unlike in the numeric getters.
    return value && value->AsBool() ? *value->AsBool() : defaultValue;
}

std::optional<std::string> JsonDict::GetString(std::string_view name, std::optional<std::string> defaultValue) const {
    const JsonValue* value = Find(name);
    if (!value) return defaultValue;
    if (value->IsNull()) return std::nullopt;
    if (const std::string* text = value->AsString()) return *text;
    return defaultValue;
}

std::optional<std::string> JsonDict::Serialize() const {
    // The writer takes a tree value; a non-owning alias wraps this dictionary.
    JsonDictPtr self(std::shared_ptr<JsonDict>(), const_cast<JsonDict*>(this));
    // The alias has no reference count and deletes nothing, so it is valid only during this call,
    // while the dictionary itself is alive.
    return JsonApi::SerializeDom(JsonValue(self));
}

JsonDictPtr JsonDict::Deserialize(std::string_view json) {
    JsonValue value = JsonApi::DeserializeDom(json);
    if (value.IsDict()) return value.AsDict();
    return std::make_shared<JsonDict>();
}

JsonDictPtr JsonDict::Deserialize(std::optional<std::string_view> json) {
    if (!json) {
        JsonApi::DeserializeDom(std::nullopt);
        return std::make_shared<JsonDict>();
    }
    return Deserialize(*json);
}

JsonDictPtr JsonDict::Deserialize(const char* json) {
    // Null is tested first because a string_view must not be built from a null pointer; the empty
    // optional selects the overload for absent text.
    return json ? Deserialize(std::string_view(json)) : Deserialize(std::optional<std::string_view>());
}

} // namespace VARNOK::Components::Json
