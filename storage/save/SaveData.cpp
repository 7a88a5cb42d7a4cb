#include "storage/save/SaveData.h"

#include "engine/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "storage/io/Stream.h"
#include "storage/save/hooks/SaveAnalytics.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace SaveDataSupport {

using namespace Tessal::Common::Utility;

namespace {
constexpr const char* kMissingFileKeyPrefix = "savedata_filenotfound_once-";
constexpr const char* kExceptionType = "Exception Type";
} // namespace

std::string FullText(const std::exception& error) {
    return boost::core::demangle(typeid(error).name()) + ": " + error.what();
}

void LogError(std::string_view message) {
    SDebug::LogError("[SaveGame] " + std::string(message));
}

void ReportLoadError(const std::exception& error) {
    SaveAnalytics::LogEventWithAParameter("FileSystem load error", kExceptionType, FullText(error));
}

void ReportSaveError(const std::exception& error) {
    const std::string text = FullText(error);
    LogError("Error while saving data: " + text);
    SaveAnalytics::LogEventWithAParameter("FileSystem save error", kExceptionType, text);
}

void ReportRecoverError(std::string_view message) {
    SaveAnalytics::LogEventWithAParameter("FileSystem recover error", kExceptionType, message);
}

bool FirstMissingFileOf(std::string_view recordFullName) {
    const std::string key = kMissingFileKeyPrefix + std::string(recordFullName);
    if (engine::PlayerPrefs::HasKey(key)) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

std::vector<uint8_t> ReadFramedPayload(IFile& file) {
    if (!file.exists()) throw FileNotFoundException("Could not find file '" + file.name() + "'.", file.name());
    MemoryStream framed(FileSystemExtensions::ReadAllBytes(file), false);
    return StreamExtensions::ReadTamperProofPayload(framed);
}

bool CopyAside(IFile& file, std::string_view suffix) {
    try {
        auto aside = file.GetParent()->File(file.name() + std::string(suffix));
        file.CopyTo(*aside, true);
        SDebug::LogWarning("[SaveGame] Kept the unreadable " + file.name() + " as " + aside->name());
        return true;
    } catch (const std::exception& error) {
        LogError("Could not keep the unreadable " + file.name() + " aside: " + FullText(error));
        return false;
    }
}

} // namespace SaveDataSupport
