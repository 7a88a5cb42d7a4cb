/*
 * Holds the parts of SaveData that do not depend on the record type: reading a framed file within
 * a size limit, refusing a payload the load would reject, renaming a damaged file, and logging or
 * reporting failures. SaveData's Load reads through ReadFramedPayload, and its Write asks
 * RefuseUnloadable just before the bytes go out. The type of exception a read ends in matters: by
 * it SaveGame chooses between holding the record back and trying its backups.
 */
#include "storage/save/files/SaveData.h"

#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "storage/io/Stream.h"
#include "storage/save/hooks/SaveAnalytics.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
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

void LogWarning(std::string_view message) {
    SDebug::LogWarning("[SaveGame] " + std::string(message));
}

void ReportLoadError(const std::exception& error) {
    SaveAnalytics::LogEventWithAParameter("FileSystem load error", kExceptionType, FullText(error));
}

// SaveData's Write does not call this but queues its failure; the report is made when SaveGame
// delivers the queue.
void ReportSaveError(std::string_view failure) {
    LogError("Error while saving data: " + std::string(failure));
    SaveAnalytics::LogEventWithAParameter("FileSystem save error", kExceptionType, failure);
}

void ReportRecoverError(std::string_view message) {
    SaveAnalytics::LogEventWithAParameter("FileSystem recover error", kExceptionType, message);
}

// Asking also marks: the first call for a name stores the key, and later calls find it and return
// false. Load checks m_missingQuietly first, so an object that is already quiet does not ask
// again.
bool FirstMissingFileOf(std::string_view recordFullName) {
    const std::string key = kMissingFileKeyPrefix + std::string(recordFullName);
    if (engine::PlayerPrefs::HasKey(key)) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

namespace {

[[noreturn]] void ThrowTooLarge(IFile& file, int64_t size) {
    throw SaveFileTooLargeException(file.name() + " is " + std::to_string(size) +
                                    " bytes long, more than a record file can be (" + std::to_string(kMaxFileBytes) +
                                    " bytes)");
}

// The whole file, refusing one larger than a record file can be; the size is
// checked before and while reading, so a file that grows is refused as well.
std::vector<uint8_t> ReadBounded(IFile& file) {
    const int64_t size = file.GetSize();
    if (size > kMaxFileBytes) ThrowTooLarge(file, size);
    std::unique_ptr<Stream> stream = file.OpenRead();
    // One byte more than the reported size: a file of 100 bytes fills 100 of 101, and the next
    // read finds the end without the buffer growing.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The buffer stops growing at the limit plus one byte, so a full one of that size
            // proves the file too long. A file of exactly kMaxFileBytes leaves one byte free and
            // passes.
            if (bytes.size() > static_cast<size_t>(kMaxFileBytes)) ThrowTooLarge(file, static_cast<int64_t>(used));
            bytes.resize(std::min(bytes.size() * 2, static_cast<size_t>(kMaxFileBytes) + 1));
        }
        const auto room = static_cast<int32_t>(bytes.size() - used);
        // A read may return fewer bytes than there is room for, so only a result of 0 or less ends
        // the loop.
        const int32_t n = stream->Read(std::span<uint8_t>(bytes).subspan(used), 0, room);
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    stream->Dispose();
    bytes.resize(used);
    return bytes;
}

} // namespace

std::vector<uint8_t> ReadFramedPayload(IFile& file) {
    if (!file.exists()) throw FileNotFoundException("Could not find file '" + file.name() + "'.", file.name());
    std::vector<uint8_t> framed;
    try {
        framed = ReadBounded(file);
    } catch (const FileNotFoundException&) {
        throw; // gone in between
    } catch (const SaveFileTooLargeException&) {
        // This is an IOException too: without its own handler it would become a read error below,
        // and SaveGame would hold the record back instead of moving the file aside.
        throw;
    } catch (const IOException& error) {
        throw SaveFileReadException(error.what());
    }
    // Checked outside the try, so a broken frame keeps its own exception type and counts as
    // damage, not as an unreadable file.
    MemoryStream stream(std::move(framed), false);
    return StreamExtensions::ReadTamperProofPayload(stream);
}

void RefuseUnloadable(IFile& file, size_t payloadBytes) {
    // A payload of 16777188 bytes makes exactly 16777216 with the frame and is accepted; one byte
    // more is refused.
    const auto framed = static_cast<int64_t>(payloadBytes) + kFrameBytes;
    if (framed <= kMaxFileBytes) return;
    throw SaveFileTooLargeException(file.name() + " would be " + std::to_string(framed) +
                                    " bytes long, more than a record file can be (" + std::to_string(kMaxFileBytes) +
                                    " bytes): not written, the last written generation stays");
}

std::optional<std::string> MoveAside(IFile& file, std::string_view suffix) {
    constexpr int kNames = 100;
    std::string failure = "every name for it is taken";
    try {
        std::shared_ptr<IDirectory> folder = file.GetParent();
        const std::string base = file.name() + std::string(suffix);
        for (int n = 1; n <= kNames; ++n) {
            // With the suffix ".damaged" the names tried are "x.damaged", "x.damaged.2" and so on
            // up to "x.damaged.100".
            std::shared_ptr<IFile> aside = folder->File(n == 1 ? base : base + "." + std::to_string(n));
            if (aside->exists()) continue;
            try {
                file.MoveTo(*aside); // never onto an existing entry, of whatever kind
                return aside->name();
            } catch (const IOException& error) {
                failure = FullText(error);
                // While the file is still there, the next name is worth a try; once it is gone, no
                // name can help.
                if (!file.exists()) break;
            }
        }
    } catch (const std::exception& error) {
        failure = FullText(error);
    }
    LogError("Could not move the unreadable " + file.name() + " aside: " + failure);
    return std::nullopt;
}

} // namespace SaveDataSupport
