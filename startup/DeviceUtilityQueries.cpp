/*
 * Takes a snapshot of the device's answers in the constructor and serves every later query from
 * those copies. A folder that could not be had is kept as an empty optional, and its getter throws
 * on each call.
 */
#include "startup/DeviceUtilityQueries.h"

#include "platform/deviceutility/DeviceUtility.h"

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {

// An exception and an empty path both become nullopt, so a missing folder does not stop the
// construction; the error waits until that folder is asked for.
template <class Query>
std::optional<std::string> Folder(Query query) {
    try {
        std::string folder = query();
        if (!folder.empty()) return folder;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

DeviceUtilityQueries::DeviceUtilityQueries()
    : m_cachePath(Folder([] { return DeviceUtility::GetCachePath(); })),
      m_userDataPath(Folder([] { return DeviceUtility::GetUserDataPath(); })), m_locale(DeviceUtility::GetLocale()),
      m_bundleVersion(DeviceUtility::GetBundleVersion()), m_deviceIdentifier(DeviceUtility::GetDeviceIdentifier()) {}

std::string DeviceUtilityQueries::GetCachePath() {
    if (!m_cachePath) throw Tessal::Common::Utility::InvalidOperationException("Could not get cache path");
    return *m_cachePath;
}

std::string DeviceUtilityQueries::GetUserDataPath() {
    if (!m_userDataPath) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
    return *m_userDataPath;
}
