#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// Low-level file steps shared by the safe file system and the slot files: writes
// that reach the disk before a rename makes them visible, renames that are
// atomic, and folder syncs so that a rename survives a power cut. Errors are
// raised as IOException (FileNotFoundException for a missing source).
namespace Tessal::Common::Utility::FileOps {

// Flushes the file's data to the device.
void SyncFile(const std::filesystem::path& path);
// Flushes the directory entry list, making earlier renames and creations durable.
void SyncDirectory(const std::filesystem::path& directory);

// Files are created only readable and writable by their owner.

// Flushes to the device on (the default) or off (the engine's switch, which the
// preference store follows too). Off makes every flush below, and a file stream's,
// a no-op: for test programs that do not test durability, never for the game.
void SetDeviceFlush(bool enabled);
bool DeviceFlush();

// Creates the file anew and writes all bytes: whatever is at the path first (a
// temporary left by a killed write, or a link) is removed, never followed; a name
// recreated between the removal and the creation is an error.
void WriteNew(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// WriteNew, then flushes the bytes to the device.
void WriteAllDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::vector<uint8_t> ReadAll(const std::filesystem::path& path);

// rename(2): replaces an existing target atomically.
void Replace(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves only onto a free name; an existing target is an error.
void MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// A copy whose bytes are on the device before it returns; the target is created
// anew as WriteNew creates.
void CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes a file; a missing one is no error.
void DeleteIfExists(const std::filesystem::path& path);

// Last write time as 100-ns ticks since 0001-01-01 UTC.
int64_t LastWriteTicks(const std::filesystem::path& path);
void SetLastWriteTicks(const std::filesystem::path& path, int64_t ticks);

// The system error text, as IOException, naming the operation and path.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int error);

} // namespace Tessal::Common::Utility::FileOps
