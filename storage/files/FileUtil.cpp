/*
 * Stores a payload behind a SHA-1 check, either in one file or in a rotating family of numbered
 * copies, and loads back a copy whose check still matches, trying newer ones first. Save frames
 * the payload with BuildSlotFile, lets AddTargets choose the names and writes them with
 * WriteReplacing; Load lists candidates with GetFilesForPath and tests them with TryLoadFile.
 * Copies are ranked by write time alone, so Save and MostRecentSlot correct time stamps that would
 * mislead the next call. SafeSave uses the same frame but keeps the previous file as "_old"
 * instead of using slots.
 */
#include "storage/files/FileUtil.h"

#include "foundation/logging/SDebug.h"
#include "foundation/random/containers/ArrayUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/Exceptions.h"
#include "storage/files/FileOps.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>

namespace Tessal::Common::Utility {

namespace fs = std::filesystem;
using Extensions::StringExtensions;

namespace {

// Length of a SHA-1 digest in bytes, written ahead of the check value.
constexpr int32_t kCheckLength = 20;
constexpr int64_t kTicksPerMinute = 600'000'000;

struct Hooks {
    std::mutex mutex; // set on the main thread, read by the event-log worker
    FileUtil::AnalyticsEventFunc analytics;
    std::function<bool()> isDebug;
};

// Never destroyed: the save writer may still report a failed write while the
// statics are destroyed at exit.
Hooks& TheHooks() {
    static Hooks& hooks = *new Hooks;
    return hooks;
}

void SendEvent(const std::string& event, const std::string& key, const std::string& value) {
    FileUtil::AnalyticsEventFunc analytics;
    {
        // Copied under the lock but called outside it, so a handler may itself set a hook without
        // blocking on this mutex.
        std::lock_guard lock(TheHooks().mutex);
        analytics = TheHooks().analytics;
    }
    if (analytics) analytics(event, key, value);
}

// The text after the last "/", only when there is one before the last character.
std::optional<std::string> FileNameForEvent(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) return std::nullopt;
    return path.substr(slash + 1);
}

// Digits only, fitting int32; anything else has no slot.
int32_t ParseSlot(std::string_view digits) {
    // Ten digits hold the largest int32, 2147483647, and cannot overflow the int64 sum; 2147483648
    // passes the loop and is refused at the end.
    if (digits.empty() || digits.size() > 10) return -1;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(value);
}

// -1 for the plain file, the slot for name.digits, nullopt for other names.
std::optional<int32_t> CopySlot(std::string_view fileName, std::string_view baseName) {
    // For the base "save.dat", "SAVE.DAT" gives -1, "save.dat.3" gives 3, and "save.dat.tmp" and
    // "save.dat_old" give nullopt.
    if (StringExtensions::EqualsIgnoreCase(fileName, baseName)) return -1;
    if (fileName.size() <= baseName.size() + 1 ||
        !StringExtensions::EqualsIgnoreCase(fileName.substr(0, baseName.size()), baseName) ||
        fileName[baseName.size()] != '.')
        return std::nullopt;
    int32_t slot = ParseSlot(fileName.substr(baseName.size() + 1));
    if (slot < 0) return std::nullopt;
    return slot;
}

// Lowest byte first on any machine: 20 is stored as 14 00 00 00 in hex.
void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// The caller must make sure that four bytes remain at `at`. FF FF FF FF comes back as -1, which
// TryLoadFile refuses as a length.
int32_t ReadInt32(std::span<const uint8_t> data, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24);
}

// Hashes the secret followed by the payload, or the payload alone without a secret, so saving and
// loading must be given the same secret.
std::vector<uint8_t> CheckValue(std::span<const uint8_t> secret, std::span<const uint8_t> payload) {
    if (secret.empty()) return Checksum::ComputeSHA1(payload);
    std::vector<uint8_t> joined(secret.begin(), secret.end());
    joined.insert(joined.end(), payload.begin(), payload.end());
    return Checksum::ComputeSHA1(joined);
}

// Temporary sibling of a copy; its name carries no slot, so listings skip it.
fs::path TempFor(const fs::path& target) {
    return fs::path(target.string() + ".tmp");
}

// The temporary lies beside the target, so the rename stays within one folder, and its bytes are
// flushed before the rename shows them. If the write or the rename fails, the old target is
// untouched and the temporary is removed.
void WriteReplacing(const fs::path& target, std::span<const uint8_t> bytes) {
    fs::path temp = TempFor(target);
    try {
        FileOps::WriteAllDurably(temp, bytes);
        FileOps::Replace(temp, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    FileOps::SyncDirectory(target.parent_path());
}

} // namespace

int32_t FileUtil::CheckedCount(size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw IOException("Too many entries for a binary dictionary");
    return static_cast<int32_t>(size);
}

OrderedMap<std::string, std::string> FileUtil::ReadStringStringDictionary(BinaryReader& reader) {
    OrderedMap<std::string, std::string> dict;
    int32_t count = reader.ReadInt32();
    // No space is reserved from the count: it comes from the file.
    for (int32_t i = 0; i < count; ++i) {
        // Read on its own line because in `dict[a] = b` the right side is evaluated first, which
        // would take the value before the key. A repeated key keeps its last value.
        std::string key = reader.ReadString();
        dict[key] = reader.ReadString();
    }
    return dict;
}

void FileUtil::SetAnalyticsEvent(AnalyticsEventFunc func) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().analytics = std::move(func);
}

void FileUtil::SetDebugSwitch(std::function<bool()> isDebug) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().isDebug = std::move(isDebug);
}

void FileUtil::LogError(const std::string& message) {
    SDebug::LogError("[FileUtil] " + message);
}

// The result points into `data` and lives no longer than it. A length of -1 means everything after
// the offset: 10 bytes at offset 4 give 6, while offset 12 gives -2 and is refused as "length".
std::span<const uint8_t> FileUtil::CheckedPayload(std::span<const uint8_t> data, int32_t offset, int32_t length,
                                                  const std::string& path) {
    if (path.empty()) throw ArgumentNullException("path");
    if (offset < 0) throw ArgumentException("Offset cannot be negative.", "offset");
    if (length == -1) length = static_cast<int32_t>(data.size()) - offset;
    if (length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
        throw ArgumentOutOfRangeException("length");
    return data.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
}

// Layout: check length, check value, payload length, payload. A 5-byte payload gives 4 + 20 + 4 +
// 5 = 33 bytes. TryLoadFile reads the same order, so both must change together.
std::vector<uint8_t> FileUtil::BuildSlotFile(std::span<const uint8_t> payload, std::string_view secret) {
    std::span<const uint8_t> secretBytes(reinterpret_cast<const uint8_t*>(secret.data()), secret.size());
    std::vector<uint8_t> check = CheckValue(secretBytes, payload);
    std::vector<uint8_t> file;
    file.reserve(8 + check.size() + payload.size());
    AppendInt32(file, kCheckLength);
    file.insert(file.end(), check.begin(), check.end());
    AppendInt32(file, static_cast<int32_t>(payload.size()));
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

// Without redundancy or slots the path itself is the one target, and its null pointer tells Save
// to leave the time alone. Otherwise the targets point to `familyNewest`, so the caller's variable
// must outlive them.
void FileUtil::AddTargets(std::vector<Target>& targets, const std::string& path, int32_t redundancy, int32_t slots,
                          int64_t& familyNewest) {
    if (redundancy < 1 && slots < 1) {
        targets.push_back({path, nullptr});
        return;
    }
    int32_t slot = MostRecentSlot(path, true, &familyNewest);
    for (int32_t i = 0; i <= redundancy; ++i) {
        // Steps on from the newest slot and wraps. With 3 slots, newest 2 and redundancy 1, the
        // targets are .0 and .1; with no copies yet slot is -1, so the first target is .0.
        slot = slot + 1 >= slots ? 0 : slot + 1;
        targets.push_back({path + "." + std::to_string(slot), &familyNewest});
    }
}

void FileUtil::Save(const std::string& path, std::span<const uint8_t> data, std::string_view secret, int32_t offset,
                    int32_t length, int32_t redundancy, int32_t slots, const std::optional<std::string>& alternatePath,
                    int32_t alternateRedundancy, int32_t alternateSlots) {
    std::span<const uint8_t> payload = CheckedPayload(data, offset, length, path);
    std::vector<uint8_t> file = BuildSlotFile(payload, secret);
    std::vector<Target> targets;
    // The lowest value stands for no copies yet, so every real write time counts as newer.
    int64_t newest = std::numeric_limits<int64_t>::min();
    int64_t alternateNewest = std::numeric_limits<int64_t>::min();
    AddTargets(targets, path, redundancy, slots, newest);
    if (alternatePath) AddTargets(targets, *alternatePath, alternateRedundancy, alternateSlots, alternateNewest);

    bool anyWritten = false;
    // Each target is tried on its own: one that fails is logged and the rest still run, and the
    // save fails only if none was written.
    for (const auto& target : targets) {
        try {
            WriteReplacing(target.path, file);
            // Set before the time stamp is touched, so trouble with the time does not turn a
            // written copy into a failed save.
            anyWritten = true;
            if (target.familyNewest) {
                // Copies are ordered by write time; two saves within the file system's
                // time granularity must still sort the new copy first.
                int64_t written = FileOps::LastWriteTicks(target.path);
                // If the family's newest is at tick 1000 and this copy also reads 1000, it is set
                // to 1001; the next copy is then measured against 1001.
                if (written <= *target.familyNewest) {
                    written = *target.familyNewest + 1;
                    FileOps::SetLastWriteTicks(target.path, written);
                }
                *target.familyNewest = written;
            }
        } catch (const std::exception& e) {
            if (auto name = FileNameForEvent(target.path)) SendEvent("FileUtil Save Exception", *name, e.what());
            LogError("Error saving file: " + target.path + ": " + e.what());
        }
    }
    if (!anyWritten) throw IOException("All attempts to write failed");
}

// Lists the plain file and the slot copies, newest first; slotsOnly drops the plain one. A missing
// folder gives an empty list, and an iteration error ends the listing with what was found so far.
std::vector<FileUtil::FileRecord> FileUtil::GetFilesForPath(const std::string& path, bool slotsOnly) {
    fs::path base(path);
    fs::path folder = base.parent_path();
    std::string name = base.filename().string();
    std::vector<FileRecord> files;
    std::error_code ec;
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, ec)) return files;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        auto slot = CopySlot(fileName, name);
        if (!slot || (slotsOnly && *slot < 0)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        FileRecord record{(folder / fileName).string(), fileName, {}, true};
        try {
            record.LastWriteTimeUtc = ::DateTime(FileOps::LastWriteTicks(record.FullName), DateTimeKind::Utc);
        } catch (const IOException&) {
            continue; // removed while listing
        }
        files.push_back(std::move(record));
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const FileRecord& a, const FileRecord& b) { return a.LastWriteTimeUtc > b.LastWriteTimeUtc; });
    return files;
}

int32_t FileUtil::GetMostRecentSlot(const std::string& path, bool fixTimestamps) {
    return MostRecentSlot(path, fixTimestamps, nullptr);
}

// Gives -1 both when no copy exists and when the plain file is newest; AddTargets then starts at
// slot 0. `newestTicks` is written only if a copy was found.
int32_t FileUtil::MostRecentSlot(const std::string& path, bool fixTimestamps, int64_t* newestTicks) {
    std::vector<FileRecord> files = GetFilesForPath(path, false);
    if (files.empty()) return -1;
    int64_t now = Tessal::CDateTime::UtcNow().Ticks();
    if (fixTimestamps && files.front().LastWriteTimeUtc.Ticks() > now) {
        // The clock went back: shift every copy so the newest lies a minute in the
        // past and the next write sorts first.
        int64_t shift = files.front().LastWriteTimeUtc.Ticks() - now + kTicksPerMinute;
        // Every copy moves by the same amount, so order and gaps stay: with the newest 10 minutes
        // ahead, all go back 11. A copy whose time cannot be set on disk is logged, and the rest
        // go on.
        for (auto& file : files) {
            file.LastWriteTimeUtc = ::DateTime(file.LastWriteTimeUtc.Ticks() - shift, DateTimeKind::Utc);
            try {
                FileOps::SetLastWriteTicks(file.FullName, file.LastWriteTimeUtc.Ticks());
            } catch (const IOException& e) {
                LogError(std::string("Could not fix a time stamp: ") + e.what());
            }
        }
    }
    if (newestTicks) *newestTicks = files.front().LastWriteTimeUtc.Ticks();
    return CopySlot(files.front().Name, fs::path(path).filename().string()).value_or(-1);
}

// Looks only at the text after the last dot of the file name: "save.dat.7" gives 7, "save.dat"
// gives -1, and a dot in the folder name does not count.
int32_t FileUtil::GetSlotForPath(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return -1;
    return ParseSlot(std::string_view(name).substr(dot + 1));
}

// Returns the payload if the check matches. Unreadable files and impossible lengths are logged; a
// cut payload or a wrong check is not. Load goes on to the next copy in each case.
std::optional<std::vector<uint8_t>> FileUtil::TryLoadFile(const std::string& path,
                                                          std::span<const uint8_t> secretBytes) {
    std::vector<uint8_t> file;
    try {
        file = FileOps::ReadAll(path);
    } catch (const std::exception& e) {
        LogError(std::string("FileUtil.TryLoadFile: ") + e.what());
        return std::nullopt;
    }
    // Every length comes from the file, so each is checked against what remains.
    auto invalid = [&](const char* why) {
        LogError(std::string("FileUtil.TryLoadFile: ") + why + " in '" + path + "'");
        return std::nullopt;
    };
    size_t at = 0;
    // Each test compares with what remains; `at` never passes the end, so the unsigned subtraction
    // cannot wrap round.
    if (file.size() - at < 4) return invalid("End of file inside the check length");
    int32_t checkLength = ReadInt32(file, at);
    at += 4;
    if (checkLength < 0 || static_cast<size_t>(checkLength) > file.size() - at) return invalid("Invalid check length");
    std::span<const uint8_t> stored(file.data() + at, static_cast<size_t>(checkLength));
    at += static_cast<size_t>(checkLength);
    if (file.size() - at < 4) return invalid("End of file inside the payload length");
    int32_t payloadLength = ReadInt32(file, at);
    at += 4;
    if (payloadLength < 0) return invalid("Invalid payload length");
    // A payload cut short is no read error: it only fails its check.
    if (static_cast<size_t>(payloadLength) > file.size() - at) return std::nullopt;
    std::span<const uint8_t> payload(file.data() + at, static_cast<size_t>(payloadLength));
    std::vector<uint8_t> computed = CheckValue(secretBytes, payload);
    if (!ArrayUtil::ArraysAreEqual(computed, stored)) return std::nullopt;
    return std::vector<uint8_t>(payload.begin(), payload.end());
}

std::vector<uint8_t> FileUtil::Load(const std::string& path, std::string_view secret,
                                    const std::optional<std::string>& alternatePath,
                                    bool useLastModifiedPathIfNoSlots) {
    if (path.empty()) throw ArgumentNullException("path");
    std::span<const uint8_t> secretBytes(reinterpret_cast<const uint8_t*>(secret.data()), secret.size());
    // With an alternate path and the flag set, plain files are held back until the slot copies of
    // both paths have failed.
    bool slotsOnly = useLastModifiedPathIfNoSlots && alternatePath.has_value();
    bool triedAny = false;
    auto tryAll = [&](const std::vector<FileRecord>& files) -> std::optional<std::vector<uint8_t>> {
        for (const auto& file : files) {
            triedAny = true;
            if (auto payload = TryLoadFile(file.FullName, secretBytes)) return payload;
        }
        return std::nullopt;
    };
    // The main path comes first even if the alternate has a newer copy; time ranks copies only
    // within one path here.
    if (auto payload = tryAll(GetFilesForPath(path, slotsOnly))) return *payload;
    if (alternatePath)
        if (auto payload = tryAll(GetFilesForPath(*alternatePath, slotsOnly))) return *payload;
    if (slotsOnly) {
        // Here the two plain files are ranked together by write time, so a newer alternate goes
        // before the main path.
        std::vector<FileRecord> plain;
        for (const auto& candidate : {path, *alternatePath}) {
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            try {
                plain.push_back({candidate, fs::path(candidate).filename().string(),
                                 ::DateTime(FileOps::LastWriteTicks(candidate), DateTimeKind::Utc), true});
            } catch (const IOException&) {
            }
        }
        std::stable_sort(plain.begin(), plain.end(), [](const FileRecord& a, const FileRecord& b) {
            return a.LastWriteTimeUtc > b.LastWriteTimeUtc;
        });
        if (auto payload = tryAll(plain)) return *payload;
    }
    // A candidate that was tried, readable or not, makes this "corrupt"; "not found" means there
    // was none at all.
    if (triedAny) throw IOException("File is corrupt along with all redundant files");
    throw FileNotFoundException("Could not find file '" + path + "'.", path);
}

// Writes "_new" in full, keeps the present file as "_old", then renames "_new" over the path.
// GetFilesForPath lists neither helper, since no dot follows the base name.
void FileUtil::SafeSave(const std::string& path, std::span<const uint8_t> data, std::string_view secret, int32_t offset,
                        int32_t length) {
    std::span<const uint8_t> payload = CheckedPayload(data, offset, length, path);
    std::vector<uint8_t> file = BuildSlotFile(payload, secret);
    const std::string fresh = path + "_new";
    const std::string old = path + "_old";
    // Always throws, with a fixed message; the step and the cause go only to the analytics event.
    auto fail = [&](const std::string& step, const std::exception& e) {
        if (auto name = FileNameForEvent(fresh)) SendEvent("FileUtil SafeSave Exception", step + *name, e.what());
        throw IOException("FileUtil SafeSave : Attempt to write failed");
    };
    try {
        FileOps::WriteAllDurably(fresh, file);
    } catch (const std::exception& e) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        fail("File Write : ", e);
    }
    try {
        // The previous content stays at path until the rename replaces it in one
        // step; "_old" keeps a link to it.
        FileOps::DeleteIfExists(old);
        std::error_code ec;
        if (fs::exists(path, ec)) {
            // The link keeps the previous content when the rename moves the path to the new file;
            // where linking fails, the content is copied instead. Linking needs a free name, hence
            // the delete above.
            fs::create_hard_link(path, old, ec);
            if (ec) FileOps::CopyDurably(path, old);
        }
        FileOps::Replace(fresh, path);
        FileOps::SyncDirectory(fs::path(path).parent_path());
    } catch (const std::exception& e) {
        fail("File Rename: ", e);
    }
}

std::vector<uint8_t> FileUtil::ReadAllBytes(const std::string& filename) {
    std::error_code ec;
    auto size = fs::file_size(filename, ec);
    if (ec) FileOps::ThrowErrno("Could not open", filename, ec.value());
    if (size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
        throw OverflowException("File too large to read into one array: " + filename);
    return FileOps::ReadAll(filename);
}

// Writes the bytes without a check header, so they are read back with ReadAllBytes, not Load.
void FileUtil::WriteAllBytes(const std::string& filename, std::span<const uint8_t> bytes) {
    WriteReplacing(filename, bytes);
}

void FileUtil::CopyFileOrDirectory(const std::string& from, const std::string& to, bool copySubDirs) {
    std::error_code ec;
    if (fs::is_directory(from, ec)) {
        CopyDirectory(from, to, copySubDirs);
        return;
    }
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) FileOps::ThrowErrno("Could not copy", from, ec.value());
}

// Merges into an existing destination folder, but stops at the first file name already there; what
// was copied before stays. Without copySubDirs, subfolders are skipped, not created.
void FileUtil::CopyDirectory(const std::string& sourceDirName, const std::string& destDirName, bool copySubDirs) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec))
        throw DirectoryNotFoundException("Source directory does not exist or could not be found: " + sourceDirName);
    fs::create_directories(destDirName, ec);
    if (ec) FileOps::ThrowErrno("Could not create", destDirName, ec.value());
    for (const auto& entry : fs::directory_iterator(sourceDirName)) {
        fs::path target = fs::path(destDirName) / entry.path().filename();
        if (entry.is_directory()) {
            if (copySubDirs) CopyDirectory(entry.path().string(), target.string(), true);
            continue;
        }
        fs::copy_file(entry.path(), target, fs::copy_options::none, ec);
        if (ec) FileOps::ThrowErrno("Could not copy", entry.path(), ec.value());
    }
}

::DateTime FileUtil::GetLastWriteTimeUtc(const FileRecord& file) {
    // Asks the file system again rather than returning the time held in the record.
    return ::DateTime(FileOps::LastWriteTicks(file.FullName), DateTimeKind::Utc);
}

void FileUtil::SetLastWriteTimeUtc(const FileRecord& file, ::DateTime time) {
    FileOps::SetLastWriteTicks(file.FullName, time.ToUniversalTime().Ticks());
}

void FileUtil::DebugCorruptFile(const std::string& path) {
    std::function<bool()> isDebug;
    {
        std::lock_guard lock(TheHooks().mutex);
        isDebug = TheHooks().isDebug;
    }
    if (!isDebug || !isDebug()) return;
    std::vector<uint8_t> bytes;
    // Reads back as check length 1, then, from byte 5 on, a payload length of 00 00 00 01, or
    // 16,777,216, with 4 bytes left, so TryLoadFile refuses it.
    for (int i = 0; i < 3; ++i)
        AppendInt32(bytes, 1);
    bytes.push_back(0);
    WriteReplacing(path, bytes);
}

} // namespace Tessal::Common::Utility
