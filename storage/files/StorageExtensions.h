#pragma once
#include <exception>
#include <string>

#include "storage/files/IStorage.h"

// Typed loading from any storage.
namespace Tessal::Common::Utility {

struct StorageExtensions {
    template <class T>
    static T Load(IStorage& storage, const std::string& name) {
        T result{};
        storage.Load(storage::TypeOf<T>(), name, &result);
        return result;
    }

    // False with T's default value when the item is missing, damaged or unreadable.
    template <class T>
    static bool TryLoad(IStorage& storage, const std::string& name, T& obj) {
        try {
            obj = Load<T>(storage, name);
            return true;
        } catch (const std::exception&) {
            obj = T{};
            return false;
        }
    }
};

} // namespace Tessal::Common::Utility
