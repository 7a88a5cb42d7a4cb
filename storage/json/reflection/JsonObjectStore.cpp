/*
 * Keeps one key map per type descriptor, found by the descriptor's address, so an object stored
 * under a derived type is not found under its base. Set must run before Get for the same type and
 * key.
 */
#include "storage/json/reflection/JsonObjectStore.h"

#include "storage/json/JsonExceptions.h"

namespace VARNOK::Components::Json {

void JsonObjectStore::Set(const storage::TypeDescriptor& type, const std::optional<std::string>& key,
                          std::shared_ptr<void> obj) {
    if (!key) return;
    JsonObjectStoreTypeEntry& entry = _types[&type];
    entry.StoreType = &type;
    // emplace leaves an existing entry as it was, so after the exception the first object is still
    // stored under the key.
    if (!entry._storedObjects.emplace(*key, std::move(obj)).second)
        throw JsonReferenceException("JsonObjectStore already contains the " + type.fullName + " with key " + *key);
}

std::shared_ptr<void> JsonObjectStore::Get(const storage::TypeDescriptor& type, const std::string& key) const {
    auto entry = _types.find(&type);
    if (entry == _types.end())
        throw JsonReferenceException("JsonObjectStore doesn't contain any objects of type " + type.fullName);
    auto found = entry->second._storedObjects.find(key);
    if (found == entry->second._storedObjects.end())
        throw JsonReferenceException("JsonObjectStore doesn't contain the " + type.fullName + " with key " + key);
    // A null pointer marks a key registered by value: HasObject answers true for it, but there is
    // no shared object to return.
    if (!found->second)
        throw JsonReferenceException("JsonObjectStore holds the " + type.fullName + " with key " + key +
                                     " by value only; refer to it through a shared pointer");
    return found->second;
}

bool JsonObjectStore::HasObject(const storage::TypeDescriptor& type, const std::string& key) const {
    auto entry = _types.find(&type);
    return entry != _types.end() && entry->second._storedObjects.count(key) != 0;
}

} // namespace VARNOK::Components::Json
