#include "backend/services/InstallationInfo.h"

#include "backend/hooks/DeviceQueries.h"
#include "foundation/utilities/text/StringUtility.h"
#include "storage/Exceptions.h"
#include "storage/files/StorageExtensions.h"

#include <openssl/rand.h>

#include <array>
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
            _storage->Save(STORAGE_KEY, Serialization::Parsing::ValueRef::Of(model));
        }
        _info = std::move(model);
    }
    return _info->id + _deviceId;
}

std::string InstallationInfo::NewId() {
    // A random (version 4) GUID, as 32 digits.
    std::array<uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for an installation id");
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Utility::StringUtility::ToHexString(bytes, true);
}

void InstallationInfo::DeleteInfo() {
    std::filesystem::path file = std::filesystem::path(DeviceQueries::GetUserDataPath()) / STORAGE_KEY;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace Tessal::Common::Backend
