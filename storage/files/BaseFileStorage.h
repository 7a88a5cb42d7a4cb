#pragma once
#include <memory>

#include "storage/files/IStorage.h"
#include "storage/files/SafeFileSystem.h"

// A storage over a directory of the safe file system: item n is the framed file
// `directory.File(n)`, so names may hold subfolders but never leave the directory,
// and every save goes through the temporary file and the backup generations. A
// concrete storage says how an object becomes the payload.
namespace Tessal::Common::Utility {

class BaseFileStorage : public IStorage {
public:
    // An absent directory is an ArgumentNullException naming "directory".
    explicit BaseFileStorage(std::shared_ptr<IDirectory> directory);

    void Save(const std::string& name, Serialization::Parsing::ValueRef obj) final;
    // A missing item is FileNotFoundException, a damaged one (with no valid backup)
    // InvalidTamperProofDataException.
    void Load(const storage::TypeDescriptor& type, const std::string& name, void* result) final;
    bool ItemExists(const std::string& name) final;
    void Delete(const std::string& name) final;
    bool Revert(const std::string& name) final;

protected:
    virtual void WriteObject(Serialization::Parsing::ValueRef obj, Stream& outputStream) = 0;
    virtual void ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, void* result) = 0;

private:
    std::shared_ptr<IDirectory> _directory;
};

} // namespace Tessal::Common::Utility
