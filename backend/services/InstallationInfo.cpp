/*
 * Builds the installation id from a stored random part and the device id, loading or creating the
 * random part on the first call and serving it from memory afterwards.
 */
#include "backend/services/InstallationInfo.h"

#include "backend/hooks/DeviceQueries.h"
#include "storage/Exceptions.h"
#include "storage/Guid.h"
#include "storage/files/StorageExtensions.h"

#include <filesystem>

namespace Tessal::Common::Backend {

InstallationInfo::InstallationInfo(std::shared_ptr<Utility::IStorage> storage, std::optional<std::string> deviceId) {
    if (!storage) throw Utility::ArgumentNullException("storage");
    if (!deviceId) throw Utility::ArgumentNullException("deviceId");
    _storage = std::move(storage);
    _deviceId = std::move(*deviceId);
}

std::string InstallationInfo::id() {
    if (!_info) {
        InstallationInfoModel model;
        if (!Utility::StorageExtensions::TryLoad(*_storage, STORAGE_KEY, model)) {
            model.id = NewId();
            // Saved before _info is set: if this throws, nothing is remembered, and the next call
            // tries again with a fresh id.
            _storage->Save(STORAGE_KEY, Serialization::Parsing::ValueRef::Of(model));
        }
        _info = std::move(model);
    }
    return _info->id + _deviceId;
}

std::string InstallationInfo::NewId() {
    // A random (version 4) GUID, as 32 digits.
    std::string digits = storage::Guid::NewGuid().ToString();
    std::erase(digits, '-');
    return digits;
}

// Objects that have already read the id keep it in _info, so they go on returning the old one.
void InstallationInfo::DeleteInfo() {
    std::filesystem::path file = std::filesystem::path(DeviceQueries::GetUserDataPath()) / STORAGE_KEY;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove(file, ignored);
}

} // namespace Tessal::Common::Backend
