#pragma once
#include "storage/files/IStorage.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Tessal::Common::Backend {

class IInstallationInfo {
public:
    virtual ~IInstallationInfo() = default;
    virtual std::string id() = 0;
};

// The stored part of the installation id: 32 lower-case hexadecimal digits.
struct InstallationInfoModel {
    std::string id;
};
BOOST_DESCRIBE_STRUCT(InstallationInfoModel, (), (id))

// The id of this installation: a random id made on first use and kept in the given
// storage as ".installationInfo", followed by the device id. A missing or unreadable
// item gives a new id, stored at once.
class InstallationInfo : public IInstallationInfo {
public:
    static constexpr const char* STORAGE_KEY = ".installationInfo";

    // ArgumentNullException "storage" or "deviceId" when either is none.
    InstallationInfo(std::shared_ptr<Utility::IStorage> storage, std::optional<std::string> deviceId);

    // A failure to store a new id reaches the caller.
    std::string id() override;
    // Removes ".installationInfo" from the user-data folder, when it is there.
    static void DeleteInfo();

private:
    static std::string NewId();

    std::shared_ptr<Utility::IStorage> _storage;
    std::string _deviceId;
    std::optional<InstallationInfoModel> _info;
};

} // namespace Tessal::Common::Backend
