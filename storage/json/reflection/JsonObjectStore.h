#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "storage/TypeDescriptor.h"

// The objects of a mapping run that have a key field, per type and key text, so
// that fields written as a key alone can be read back as the object itself. An
// object held inside its owner by value is registered by key only (its key is
// reserved and counts as present) and cannot be handed out: refer to records
// through std::shared_ptr when they are referred to by key.
namespace VARNOK::Components::Json {

class JsonObjectStore {
public:
    struct JsonObjectStoreTypeEntry {
        const storage::TypeDescriptor* StoreType = nullptr;
        std::unordered_map<std::string, std::shared_ptr<void>> _storedObjects;
    };

    // An absent key stores nothing; a key already present for the type raises
    // JsonReferenceException.
    void Set(const storage::TypeDescriptor& type, const std::optional<std::string>& key, std::shared_ptr<void> obj);
    template <class T>
    void Set(const std::optional<std::string>& key, std::shared_ptr<T> obj) {
        Set(storage::TypeOf<T>(), key, std::static_pointer_cast<void>(std::move(obj)));
    }

    // JsonReferenceException when the type or the key is not there.
    std::shared_ptr<void> Get(const storage::TypeDescriptor& type, const std::string& key) const;
    template <class T>
    std::shared_ptr<T> Get(const std::string& key) const {
        return std::static_pointer_cast<T>(Get(storage::TypeOf<T>(), key));
    }

    bool HasObject(const storage::TypeDescriptor& type, const std::string& key) const;

    // A new store with copies of the key maps; the objects are shared.
    JsonObjectStore Duplicate() const { return *this; }

private:
    std::map<const storage::TypeDescriptor*, JsonObjectStoreTypeEntry> _types;
};

} // namespace VARNOK::Components::Json
