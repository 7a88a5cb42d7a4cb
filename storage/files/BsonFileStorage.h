#pragma once
#include <memory>

#include "storage/files/BaseFileStorage.h"
#include "storage/serialization/IBsonSerializer.h"

// Items stored as one BSON document each.
namespace Tessal::Common::Utility {

class BsonFileStorage : public BaseFileStorage {
public:
    // Absent arguments are ArgumentNullExceptions naming "directory" or "bsonSerializer".
    BsonFileStorage(std::shared_ptr<IDirectory> directory, std::shared_ptr<IBsonSerializer> bsonSerializer);

protected:
    void WriteObject(Serialization::Parsing::ValueRef obj, Stream& outputStream) override;
    void ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, void* result) override;

private:
    std::shared_ptr<IBsonSerializer> _bsonSerializer;
};

} // namespace Tessal::Common::Utility
