/*
 * Turns caller-supplied names into absolute paths confined to one root and carries out file and
 * directory operations on them. Names given to File, Subdirectory, WithPath or ToRelativePath pass
 * through ResolveInside, and the resulting entries share ownership of the SafeFileSystem, which
 * gives them the root, the salt and the backup count. Raw operations go straight to the path. Save
 * instead builds a frame in memory, writes it to a temporary file, rotates the generations and
 * then swaps the new file in, in that order; Load checks the frame before the callback sees a
 * byte, and Revert walks the generations back.
 */
#include "storage/files/SafeFileSystem.h"

#include "storage/Exceptions.h"
#include "storage/files/BoundedInputStream.h"
#include "storage/files/FileOps.h"
#include "storage/io/FileStream.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Tessal::Common::Utility {

namespace fs = std::filesystem;

namespace {

constexpr char kSeparator = '/';

// The size test keeps "/" itself intact; stripping it would leave an empty string, and callers use
// back() on directories.
std::string StripTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

// Works on the text alone, so the path need not exist. Stripping comes last because
// lexically_normal can leave a trailing separator: "/a/b/.." becomes "/a/" and then "/a".
// ResolveInside compares prefixes and relies on this single form.
std::string Normalise(const std::string& path) {
    return StripTrailingSeparators(fs::path(path).lexically_normal().string());
}

// An empty string counts as blank, since all_of holds for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// "/data/Save" gives "Save"; the root "/" gives an empty name.
std::string LastComponent(const std::string& path) {
    size_t slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a" and "/a" gives "/", while a name without a separator gives an empty string.
std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind(kSeparator);
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string(1, kSeparator) : path.substr(0, slash);
}

void CreateParentDirectory(const std::string& path) {
    std::error_code ec;
    // Creates every missing level; folders that already exist are not an error.
    fs::create_directories(ParentOf(path), ec);
    if (ec) FileOps::ThrowErrno("Could not create the folder of", path, ec.value());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::shared_ptr<IFile> MakeFile(const std::shared_ptr<const SafeFileSystem>& fileSystem, std::string path) {
    return std::make_shared<SafeFileSystem::FileSystemFile>(fileSystem, std::move(path));
}

std::shared_ptr<IDirectory> MakeDirectory(const std::shared_ptr<const SafeFileSystem>& fileSystem, std::string path) {
    return std::make_shared<SafeFileSystem::FileSystemDirectory>(fileSystem, std::move(path));
}

void CheckNotEmpty(const std::string& path) {
    if (path.empty()) throw ArgumentException("Value cannot be null or empty.", "path");
}

template <class Entry>
std::vector<std::shared_ptr<Entry>> List(const std::shared_ptr<const SafeFileSystem>& fileSystem,
                                         const std::string& directory, bool directories) {
    std::vector<std::shared_ptr<Entry>> entries;
    std::error_code ec;
    // A missing directory, or a path that is not one, lists as empty instead of throwing.
    if (!fs::is_directory(directory, ec)) return entries;
    // The error_code overloads keep iteration from throwing; an error ends the loop and the
    // entries gathered so far are returned.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        bool isDirectory = it->is_directory(typeError);
        // Something that is neither a directory nor a regular file, such as a socket or a dangling
        // link, appears in neither listing.
        if (isDirectory != directories || (!directories && !it->is_regular_file(typeError))) continue;
        // The child path is joined by hand so that it keeps the directory's exact prefix, which
        // VirtualPath later removes. Only a directory of "/" already ends in the separator.
        std::string child = directory + (directory.back() == kSeparator ? "" : "/") + it->path().filename().string();
        if constexpr (std::is_same_v<Entry, IFile>)
            entries.push_back(MakeFile(fileSystem, std::move(child)));
        else
            entries.push_back(MakeDirectory(fileSystem, std::move(child)));
    }
    return entries;
}

} // namespace

// ---- Root and path rules

SafeFileSystem::SafeFileSystem(Token, std::optional<std::string> path, std::optional<std::vector<uint8_t>> salt,
                               int32_t backups)
    : m_backups(backups), _salt(std::move(salt)) {
    if (backups < 0) throw ArgumentOutOfRangeException("backups", "Non-negative number required.");
    if (path) {
        std::error_code ec;
        fs::path absolute = fs::absolute(fs::path(*path), ec);
        if (ec) throw ArgumentException("Invalid root path: " + *path, "path");
        // The root is stored absolute and normalised, so later changes of the working directory do
        // not move it and the prefix test in ResolveInside can compare it as text.
        m_absolutePath = Normalise(absolute.string());
        m_name = LastComponent(*m_absolutePath);
    }
}

std::shared_ptr<SafeFileSystem> SafeFileSystem::Create(std::optional<std::string> path,
                                                       std::optional<std::vector<uint8_t>> salt, int32_t backups) {
    // make_shared needs a public constructor, so the private Token type steers callers here.
    // Shared ownership is required: File, Subdirectory and the listings call shared_from_this.
    return std::make_shared<SafeFileSystem>(Token{}, std::move(path), std::move(salt), backups);
}

// With a root, the new path is resolved inside it, so a derived instance can narrow the root but
// not leave it: "slot1" under "/data/Save" gives "/data/Save/slot1", and "../x" throws. Without a
// root, newPath becomes the root.
std::shared_ptr<SafeFileSystem> SafeFileSystem::WithPath(const std::string& newPath) const {
    if (!m_absolutePath) return Create(newPath, _salt, m_backups);
    return Create(ResolveInside(*m_absolutePath, newPath), _salt, m_backups);
}

std::shared_ptr<SafeFileSystem> SafeFileSystem::WithSalt(std::optional<std::vector<uint8_t>> newSalt) const {
    return Create(m_absolutePath, std::move(newSalt), m_backups);
}

std::shared_ptr<SafeFileSystem> SafeFileSystem::WithBackups(int32_t newBackups) const {
    return Create(m_absolutePath, _salt, newBackups);
}

// The span points into _salt and is valid only while this instance lives; entries ensure that
// through their shared_ptr. No salt and an empty salt remain distinct results.
std::optional<std::span<const uint8_t>> SafeFileSystem::Salt() const {
    if (!_salt) return std::nullopt;
    return std::span<const uint8_t>(*_salt);
}

std::string SafeFileSystem::ResolveInside(const std::string& directory, const std::string& path) {
    // Rejecting blank text first also guarantees that unified.front() below has a character to
    // read.
    if (IsBlank(path)) throw ArgumentException("Value cannot be null or whitespace", "path");
    std::string unified = path;
    // Backslashes become separators before normalising, so "..\x" is seen as climbing out and not
    // as one odd file name.
    std::replace(unified.begin(), unified.end(), '\\', kSeparator);
    auto refuse = [&]() -> ArgumentException {
        return ArgumentException("Invalid path: " + unified + ", when root is " + directory, "path");
    };
    // A NUL would cut the name short at the system call.
    if (unified.find('\0') != std::string::npos) throw refuse();
    // A path with a leading separator is taken as absolute, not appended: under "/data/Save",
    // "/data/Save/a" is accepted and "/a" is refused.
    std::string combined = unified.front() == kSeparator ? unified : directory + kSeparator + unified;
    std::string resolved = Normalise(combined);
    // A matching prefix is not enough; the next character must be a separator. For root
    // "/data/Save", "../Save2/x" resolves to "/data/Save2/x", whose first 10 characters match, but
    // index 10 is '2', so it is refused. The root itself, reached by "." or "a/..", is accepted. A
    // directory of "/" already ends in the separator, so its prefix match suffices.
    bool inside = resolved == directory ||
                  (resolved.size() > directory.size() && resolved.compare(0, directory.size(), directory) == 0 &&
                   (directory.back() == kSeparator || resolved[directory.size()] == kSeparator));
    if (!inside) throw refuse();
    return resolved;
}

std::string SafeFileSystem::VirtualPath(const std::string& directory, const std::string& absolutePath) {
    std::string prefix = directory.back() == kSeparator ? directory : directory + kSeparator;
    // The directory itself has no relative name, so it is refused here although ResolveInside
    // accepts it.
    if (absolutePath.size() <= prefix.size() || absolutePath.compare(0, prefix.size(), prefix) != 0)
        throw ArgumentException("Invalid path: " + absolutePath + ", when root is: " + directory, "absolutePath");
    std::string relative = absolutePath.substr(prefix.size());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
}

// ---- The root directory

bool SafeFileSystem::exists() const {
    std::error_code ec;
    return m_absolutePath && fs::is_directory(*m_absolutePath, ec);
}

std::vector<std::shared_ptr<IDirectory>> SafeFileSystem::GetSubdirectories() const {
    if (!m_absolutePath) return {};
    return List<IDirectory>(shared_from_this(), *m_absolutePath, true);
}

std::vector<std::shared_ptr<IFile>> SafeFileSystem::GetFiles() const {
    if (!m_absolutePath) return {};
    return List<IFile>(shared_from_this(), *m_absolutePath, false);
}

std::shared_ptr<IFile> SafeFileSystem::File(const std::string& path) const {
    // The missing root is tested first, so a rootless instance returns null even for an empty
    // path.
    if (!m_absolutePath) return nullptr;
    CheckNotEmpty(path);
    return MakeFile(shared_from_this(), ResolveInside(*m_absolutePath, path));
}

std::shared_ptr<IDirectory> SafeFileSystem::Subdirectory(const std::string& path) const {
    if (!m_absolutePath) return nullptr;
    CheckNotEmpty(path);
    return MakeDirectory(shared_from_this(), ResolveInside(*m_absolutePath, path));
}

std::string SafeFileSystem::ToRelativePath(const std::string& path) const {
    CheckNotEmpty(path);
    if (!m_absolutePath) throw InvalidOperationException("The file system has no root.");
    return VirtualPath(*m_absolutePath, ResolveInside(*m_absolutePath, path));
}

void SafeFileSystem::Delete(bool recursive) {
    if (!m_absolutePath) return;
    // Goes through a temporary directory entry so that the root follows the same rules, including
    // the exception when the folder is missing.
    MakeDirectory(shared_from_this(), *m_absolutePath)->Delete(recursive);
}

std::string SafeFileSystem::GetPath(const IDirectory* relativeTo) const {
    if (relativeTo == nullptr) throw ArgumentNullException("relativeTo");
    if (!m_absolutePath) throw InvalidOperationException("The file system has no root.");
    return relativeTo->ToRelativePath(*m_absolutePath);
}

std::string SafeFileSystem::GetAbsolutePath(const IFileSystemEntry* entry) const {
    // IFileSystemEntry is a virtual base, so only dynamic_cast can go down from it. A null entry
    // fails both casts and reaches the throw, as does a file system without a root.
    if (auto* e = dynamic_cast<const FileSystemEntry*>(entry)) return e->absolutePath();
    if (auto* root = dynamic_cast<const SafeFileSystem*>(entry); root && root->m_absolutePath)
        return *root->m_absolutePath;
    throw InvalidOperationException();
}

// ---- Entries

SafeFileSystem::FileSystemEntry::FileSystemEntry(std::shared_ptr<const SafeFileSystem> fileSystem,
                                                 std::string absolutePath)
    : m_fileSystem(std::move(fileSystem)), m_absolutePath(std::move(absolutePath)),
      m_name(LastComponent(m_absolutePath)) {}

std::string SafeFileSystem::FileSystemEntry::GetPath(const IDirectory* relativeTo) const {
    if (relativeTo == nullptr) throw ArgumentNullException("relativeTo");
    return relativeTo->ToRelativePath(m_absolutePath);
}

std::shared_ptr<IDirectory> SafeFileSystem::FileSystemEntry::GetParent() const {
    const std::string& root = *m_fileSystem->m_absolutePath;
    std::string parent = ParentOf(m_absolutePath);
    // Climbing stops at the root, which is represented by the file system object itself. The cast
    // only drops the const added by the entry's pointer, since Create makes the object non-const.
    if (parent == root) return std::const_pointer_cast<SafeFileSystem>(m_fileSystem);
    return MakeDirectory(m_fileSystem, ResolveInside(root, parent));
}

// ---- Directories

bool SafeFileSystem::FileSystemDirectory::exists() const {
    std::error_code ec;
    return fs::is_directory(m_absolutePath, ec);
}

std::vector<std::shared_ptr<IDirectory>> SafeFileSystem::FileSystemDirectory::GetSubdirectories() const {
    return List<IDirectory>(m_fileSystem, m_absolutePath, true);
}

std::vector<std::shared_ptr<IFile>> SafeFileSystem::FileSystemDirectory::GetFiles() const {
    return List<IFile>(m_fileSystem, m_absolutePath, false);
}

std::shared_ptr<IFile> SafeFileSystem::FileSystemDirectory::File(const std::string& path) const {
    CheckNotEmpty(path);
    return MakeFile(m_fileSystem, ResolveInside(m_absolutePath, path));
}

std::shared_ptr<IDirectory> SafeFileSystem::FileSystemDirectory::Subdirectory(const std::string& path) const {
    CheckNotEmpty(path);
    return MakeDirectory(m_fileSystem, ResolveInside(m_absolutePath, path));
}

std::string SafeFileSystem::FileSystemDirectory::ToRelativePath(const std::string& path) const {
    CheckNotEmpty(path);
    return VirtualPath(m_absolutePath, ResolveInside(m_absolutePath, path));
}

void SafeFileSystem::FileSystemDirectory::Delete(bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(m_absolutePath, ec))
        throw DirectoryNotFoundException("Could not find a part of the path '" + m_absolutePath + "'.");
    if (recursive)
        fs::remove_all(m_absolutePath, ec);
    else
        fs::remove(m_absolutePath, ec);
    if (ec) FileOps::ThrowErrno("Could not delete", m_absolutePath, ec.value());
}

// ---- Files: raw access

bool SafeFileSystem::FileSystemFile::exists() const {
    return FileExists(m_absolutePath);
}

int64_t SafeFileSystem::FileSystemFile::GetSize() const {
    std::error_code ec;
    auto size = fs::file_size(m_absolutePath, ec);
    if (ec) FileOps::ThrowErrno("Could not find file", m_absolutePath, ec.value());
    return static_cast<int64_t>(size);
}

// Only the file itself goes; its generations stay, so a later Revert can bring it back.
void SafeFileSystem::FileSystemFile::Delete() {
    FileOps::DeleteIfExists(m_absolutePath);
}

void SafeFileSystem::FileSystemFile::CopyTo(const IFile& destination, bool overwrite) {
    if (!exists()) throw FileNotFoundException();
    // The destination supplies its own absolute path, so it may belong to a SafeFileSystem with a
    // different root.
    std::string target = m_fileSystem->GetAbsolutePath(&destination);
    CreateParentDirectory(target);
    std::error_code ec;
    // Without overwrite, an existing target makes copy_file fail, which is reported below.
    fs::copy_file(m_absolutePath, target, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none,
                  ec);
    if (ec) FileOps::ThrowErrno("Could not copy to", target, ec.value());
}

void SafeFileSystem::FileSystemFile::MoveTo(const IFile& destination) {
    if (!exists()) throw FileNotFoundException();
    std::string target = m_fileSystem->GetAbsolutePath(&destination);
    CreateParentDirectory(target);
    FileOps::MoveNoReplace(m_absolutePath, target);
}

std::unique_ptr<Stream> SafeFileSystem::FileSystemFile::OpenRead() {
    return std::make_unique<FileStream>(m_absolutePath, FileMode::Open, FileAccess::Read);
}

std::unique_ptr<Stream> SafeFileSystem::FileSystemFile::OpenWrite(bool replaceExisting) {
    CreateParentDirectory(m_absolutePath);
    return std::make_unique<FileStream>(m_absolutePath, replaceExisting ? FileMode::Create : FileMode::CreateNew,
                                        FileAccess::Write);
}

// ---- Files: framed access

void SafeFileSystem::FileSystemFile::Save(const WriteDataFunc& writeDataFunc) {
    if (!writeDataFunc) throw ArgumentNullException("writeDataFunc");
    const std::string temp = m_absolutePath + TEMP_SUFFIX;
    // Saves never create F.bak.temp; one left beside F by an interrupted save goes
    // first, whether this save succeeds or not. A leftover F.temp is replaced by the
    // write below, or removed with a failed one.
    std::error_code ignored;
    fs::remove(m_absolutePath + BAK_SUFFIX + TEMP_SUFFIX, ignored);
    try {
        // The whole frame is built in memory and written with one call: payload writers
        // make many small writes, and saved records are small.
        MemoryStream frame;
        StreamExtensions::WriteTamperProofData(&frame, writeDataFunc, m_fileSystem->Salt());
        CreateParentDirectory(temp);
        // The new content must be complete on disk before any generation moves; a throwing
        // callback or failed write therefore ends before Rotate.
        FileOps::WriteAllDurably(temp, frame.Data());
        // The backups test is essential: with a count of 0, Rotate at level 0 would take its
        // delete branch and remove the current file. A first save has nothing to rotate.
        if (m_fileSystem->m_backups >= 1 && exists()) Rotate(m_absolutePath, 0);
        FileOps::Replace(temp, m_absolutePath);
        // Comes after the rename, because it is the directory that records the new name.
        FileOps::SyncDirectory(ParentOf(m_absolutePath));
    } catch (...) {
        // Uses the non-throwing form so that a failed cleanup cannot replace the exception being
        // rethrown.
        fs::remove(temp, ignored);
        throw;
    }
}

// Shifts generation `level` of the chain starting at `path` one place down; the
// current file (level 0) is linked in, so it never leaves its place.
void SafeFileSystem::FileSystemFile::Rotate(const std::string& path, int32_t level) const {
    // With two backups, F calls F.bak at level 1, which calls F.bak.bak at level 2, where it is
    // deleted. Unwinding then renames F.bak to F.bak.bak and links F as F.bak.
    if (level >= m_fileSystem->m_backups) {
        FileOps::DeleteIfExists(path);
        return;
    }
    const std::string next = path + BAK_SUFFIX;
    // The older generation must move first to free the name `next`. A gap in the chain ends the
    // recursion, leaving anything beyond it untouched.
    if (FileExists(next)) Rotate(next, level + 1);
    if (level > 0) {
        FileOps::Replace(path, next);
        return;
    }
    std::error_code ec;
    // Both names share one file until Save renames the new content over F; F.bak then keeps the
    // old content. Where links are unavailable, a copy takes its place.
    fs::create_hard_link(path, next, ec);
    if (ec) FileOps::CopyDurably(path, next);
}

// Never looks at the temporary file or the generations: Save keeps F in place at
// every step, and recovering from a generation is the caller's choice (Revert).
std::any SafeFileSystem::FileSystemFile::Load(const ReadDataFunc& readDataFunc) {
    if (!readDataFunc) throw ArgumentNullException("readDataFunc");
    MemoryStream framed(FileOps::ReadAll(m_absolutePath), false);
    std::vector<uint8_t> payload = StreamExtensions::ReadTamperProofPayload(framed, m_fileSystem->Salt());
    // The size has to be read before the payload is moved away.
    auto length = static_cast<int32_t>(payload.size());
    MemoryStream verified(std::move(payload), false);
    BoundedInputStream view(verified, length); // forward-only, as the frame's own stream
    return readDataFunc(view);
}

bool SafeFileSystem::FileSystemFile::RevertPath(const std::string& path) const {
    const std::string backup = path + BAK_SUFFIX;
    if (!FileExists(backup)) return false;
    // One rename replaces the current content with the backup; the file is never absent.
    FileOps::Replace(backup, path);
    // Pulls the next older generation into the name just freed. Its result is ignored because
    // false only means that the chain has ended.
    RevertPath(backup);
    return true;
}

bool SafeFileSystem::FileSystemFile::Revert() {
    // The current file need not exist; one generation is enough. Without any, nothing is changed.
    if (!RevertPath(m_absolutePath)) return false;
    FileOps::DeleteIfExists(m_absolutePath + TEMP_SUFFIX);
    FileOps::SyncDirectory(ParentOf(m_absolutePath));
    return true;
}

} // namespace Tessal::Common::Utility
