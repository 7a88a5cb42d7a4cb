/*
 * Keeps JSON items in files that only their owner can read or write. Save does the extra work: it
 * resolves the item's path, makes the folder, prepares the temporary file with narrow rights, and
 * then hands the content to the wrapped JsonFileStorage. The other operations go straight to that
 * storage, which works in the same folder, so PathOf and m_items must agree on where an item
 * lives.
 */
#include "backend/auth/PrivateFileStorage.h"

#include "storage/Exceptions.h"
#include "storage/files/JsonFileStorage.h"
#include "storage/files/SafeFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace Tessal::Common::Backend::Authentication {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Creates the file owner-only, or narrows an existing one; writes that truncate it
// later keep those rights.
void MakeOwnerOnly(const std::string& path) {
    // The mode given to open counts only when the file is created, so the fchmod below narrows a
    // file that was already there. O_NOFOLLOW makes the open fail on a symbolic link in the last
    // path part.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
    if (fd < 0) throw Utility::IOException("Could not prepare a private file: " + std::string(std::strerror(errno)));
    const int changed = ::fchmod(fd, kOwnerOnly);
    // Taken before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (changed != 0)
        throw Utility::IOException("Could not restrict a private file: " + std::string(std::strerror(error)));
}

} // namespace

PrivateFileStorage::PrivateFileStorage(std::string folder, std::shared_ptr<Utility::IJsonSerializer> jsonSerializer)
    : m_folder(std::filesystem::absolute(folder).lexically_normal().string()) {
    if (!jsonSerializer) throw Utility::ArgumentNullException("jsonSerializer");
    m_items = std::make_shared<Utility::JsonFileStorage>(Utility::SafeFileSystem::Create(m_folder, std::nullopt, 0),
                                                         std::move(jsonSerializer));
}

std::string PrivateFileStorage::PathOf(const std::string& name) const {
    try {
        return Utility::SafeFileSystem::ResolveInside(m_folder, name);
    } catch (const std::exception&) {
        return {};
    }
}

void PrivateFileStorage::Save(const std::string& name, Serialization::Parsing::ValueRef obj) {
    const std::string path = PathOf(name);
    if (path.empty()) throw Utility::ArgumentException("The item name leaves the storage folder");
    std::error_code ignored;
    // A failure here surfaces in MakeOwnerOnly, whose open fails when the folder is missing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    MakeOwnerOnly(path + Utility::SafeFileSystem::TEMP_SUFFIX);
    m_items->Save(name, obj);
    // An item written before it was kept private.
    ::chmod(path.c_str(), kOwnerOnly);
}

void PrivateFileStorage::Load(const storage::TypeDescriptor& type, const std::string& name, void* result) {
    m_items->Load(type, name, result);
}

bool PrivateFileStorage::ItemExists(const std::string& name) {
    return m_items->ItemExists(name);
}

void PrivateFileStorage::Delete(const std::string& name) {
    m_items->Delete(name);
}

bool PrivateFileStorage::Revert(const std::string& name) {
    return m_items->Revert(name);
}

} // namespace Tessal::Common::Backend::Authentication
