/*
 * Forwards each named operation to a file obtained from the directory, leaving the conversion
 * between object and stream to the derived class.
 */
#include "storage/files/BaseFileStorage.h"

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

BaseFileStorage::BaseFileStorage(std::shared_ptr<IDirectory> directory) : _directory(std::move(directory)) {
    if (!_directory) throw ArgumentNullException("directory");
}

void BaseFileStorage::Save(const std::string& name, Serialization::Parsing::ValueRef obj) {
    // The lambda captures locals by reference, so it must run before this call returns.
    _directory->File(name)->Save([&](Stream& stream) { WriteObject(obj, stream); });
}

void BaseFileStorage::Load(const storage::TypeDescriptor& type, const std::string& name, void* result) {
    // The object is filled through result, so the callback's own return value stays empty.
    _directory->File(name)->Load([&](Stream& stream) -> std::any {
        ReadObject(type, stream, result);
        return {};
    });
}

bool BaseFileStorage::ItemExists(const std::string& name) {
    return _directory->File(name)->exists();
}

void BaseFileStorage::Delete(const std::string& name) {
    _directory->File(name)->Delete();
}

bool BaseFileStorage::Revert(const std::string& name) {
    return _directory->File(name)->Revert();
}

} // namespace Tessal::Common::Utility
