#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/files/TamperProofData.h"
#include "storage/io/Stream.h"

// A file system rooted at one directory. Every name handed to it is resolved
// against that root and refused when it would leave it (".." climbing out, an
// absolute path elsewhere, or the sibling "Save2" of a root "Save").
//
// Files offer raw access (streams, copy, move, delete) and framed access:
// - Save writes the new content inside the integrity frame to F.temp and flushes
//   it; only then are the backup generations F.bak, F.bak.bak, ... shifted, the
//   current file linked in as the newest generation, and F.temp renamed over F in
//   one atomic step. F is therefore never absent, and a failed write leaves F and
//   every generation byte for byte as they were.
// - Load verifies the frame of F and hands its payload on; it never looks at F.temp
//   or the generations, so a damaged F is reported, not repaired: going back to a
//   generation is the caller's decision, through Revert.
// - Revert promotes generation 1 to F and moves every older generation up one.
// Entries are plain handles on a path; the instances hold no mutable state and take
// no locks: one file is saved, loaded or reverted by one caller at a time.
namespace Tessal::Common::Utility {

class IDirectory;

class IFileSystemEntry {
public:
    virtual ~IFileSystemEntry() = default;
    virtual std::string name() const = 0;
    virtual bool exists() const = 0;
    // This entry's path relative to the directory, "/"-separated.
    virtual std::string GetPath(const IDirectory* relativeTo) const = 0;
    virtual std::shared_ptr<IDirectory> GetParent() const = 0;
};

class IFile : public virtual IFileSystemEntry {
public:
    virtual int64_t GetSize() const = 0;
    virtual void Delete() = 0;
    virtual void CopyTo(const IFile& destination, bool overwrite) = 0;
    virtual void MoveTo(const IFile& destination) = 0;
    // Raw bytes; the caller owns the stream.
    virtual std::unique_ptr<Stream> OpenRead() = 0;
    virtual std::unique_ptr<Stream> OpenWrite(bool replaceExisting) = 0;
    virtual void Save(const WriteDataFunc& writeDataFunc) = 0;
    virtual std::any Load(const ReadDataFunc& readDataFunc) = 0;
    virtual bool Revert() = 0;

    // Typed form of Load: the callback's own result type.
    template <class F>
    auto LoadAs(F&& readData) -> std::invoke_result_t<F&, Stream&>;
};

class IDirectory : public virtual IFileSystemEntry {
public:
    virtual std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const = 0;
    virtual std::vector<std::shared_ptr<IFile>> GetFiles() const = 0;
    virtual std::shared_ptr<IFile> File(const std::string& path) const = 0;
    virtual std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const = 0;
    virtual std::string ToRelativePath(const std::string& path) const = 0;
    virtual void Delete(bool recursive) = 0;
};

class IFileSystem : public IDirectory {};

// Always held by shared_ptr: entries keep their file system alive, and the parent of
// a top-level entry is the file system itself.
class SafeFileSystem : public IFileSystem, public std::enable_shared_from_this<SafeFileSystem> {
public:
    static constexpr const char* TEMP_SUFFIX = ".temp";
    static constexpr const char* BAK_SUFFIX = ".bak";

    class FileSystemEntry;
    class FileSystemFile;
    class FileSystemDirectory;

    // A negative backups count is an argument-range error naming "backups". Without
    // a path the instance has no root: File and Subdirectory return nothing.
    static std::shared_ptr<SafeFileSystem> Create(std::optional<std::string> path,
                                                  std::optional<std::vector<uint8_t>> salt = std::nullopt,
                                                  int32_t backups = 0);

    std::shared_ptr<SafeFileSystem> WithPath(const std::string& newPath) const;
    std::shared_ptr<SafeFileSystem> WithSalt(std::optional<std::vector<uint8_t>> newSalt) const;
    std::shared_ptr<SafeFileSystem> WithBackups(int32_t newBackups) const;

    const std::optional<std::string>& absolutePath() const { return m_absolutePath; }
    int32_t backups() const { return m_backups; }

    std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const override;
    std::vector<std::shared_ptr<IFile>> GetFiles() const override;
    std::shared_ptr<IFile> File(const std::string& path) const override;
    std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const override;
    std::string ToRelativePath(const std::string& path) const override;
    void Delete(bool recursive) override;
    std::string name() const override { return m_name; }
    bool exists() const override;
    std::string GetPath(const IDirectory* relativeTo) const override;
    std::shared_ptr<IDirectory> GetParent() const override { return nullptr; }

    // The absolute path of an entry or root of any SafeFileSystem; anything else is
    // an InvalidOperationException.
    std::string GetAbsolutePath(const IFileSystemEntry* entry) const;

    // The root rule: `path` resolved inside `directory`, or an ArgumentException.
    static std::string ResolveInside(const std::string& directory, const std::string& path);
    // The virtual path rule: "/"-separated path of `absolutePath` below `directory`.
    static std::string VirtualPath(const std::string& directory, const std::string& absolutePath);

private:
    struct Token {};

public:
    SafeFileSystem(Token, std::optional<std::string> path, std::optional<std::vector<uint8_t>> salt, int32_t backups);

private:
    friend class FileSystemFile;
    friend class FileSystemDirectory;
    std::optional<std::span<const uint8_t>> Salt() const;

    std::optional<std::string> m_absolutePath;
    int32_t m_backups = 0;
    std::string m_name;
    std::optional<std::vector<uint8_t>> _salt;
};

class SafeFileSystem::FileSystemEntry : public virtual IFileSystemEntry {
public:
    FileSystemEntry(std::shared_ptr<const SafeFileSystem> fileSystem, std::string absolutePath);
    std::string name() const override { return m_name; }
    std::string GetPath(const IDirectory* relativeTo) const override;
    std::shared_ptr<IDirectory> GetParent() const override;
    const std::string& absolutePath() const { return m_absolutePath; }
    const std::shared_ptr<const SafeFileSystem>& fileSystem() const { return m_fileSystem; }

protected:
    std::shared_ptr<const SafeFileSystem> m_fileSystem;
    std::string m_absolutePath;
    std::string m_name;
};

class SafeFileSystem::FileSystemFile : public FileSystemEntry, public IFile {
public:
    using FileSystemEntry::FileSystemEntry;
    bool exists() const override;
    int64_t GetSize() const override;
    void Delete() override;
    void CopyTo(const IFile& destination, bool overwrite) override;
    void MoveTo(const IFile& destination) override;
    std::unique_ptr<Stream> OpenRead() override;
    std::unique_ptr<Stream> OpenWrite(bool replaceExisting) override;
    void Save(const WriteDataFunc& writeDataFunc) override;
    std::any Load(const ReadDataFunc& readDataFunc) override;
    bool Revert() override;

private:
    void Rotate(const std::string& path, int32_t level) const;
    bool RevertPath(const std::string& path) const;
};

class SafeFileSystem::FileSystemDirectory : public FileSystemEntry, public IDirectory {
public:
    using FileSystemEntry::FileSystemEntry;
    bool exists() const override;
    std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const override;
    std::vector<std::shared_ptr<IFile>> GetFiles() const override;
    std::shared_ptr<IFile> File(const std::string& path) const override;
    std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const override;
    std::string ToRelativePath(const std::string& path) const override;
    void Delete(bool recursive) override;
};

template <class F>
auto IFile::LoadAs(F&& readData) -> std::invoke_result_t<F&, Stream&> {
    using R = std::invoke_result_t<F&, Stream&>;
    if constexpr (std::is_void_v<R>) {
        Load([&](Stream& s) -> std::any {
            readData(s);
            return {};
        });
    } else {
        std::optional<R> result;
        Load([&](Stream& s) -> std::any {
            result.emplace(readData(s));
            return {};
        });
        return std::move(*result);
    }
}

} // namespace Tessal::Common::Utility
