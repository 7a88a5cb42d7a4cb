/*
 * Hands each stored item to a BSON serializer through a binary writer or reader set up over the
 * stream it is given.
 */
#include "storage/files/BsonFileStorage.h"

#include "storage/Exceptions.h"

namespace Tessal::Common::Utility {

BsonFileStorage::BsonFileStorage(std::shared_ptr<IDirectory> directory, std::shared_ptr<IBsonSerializer> bsonSerializer)
    : BaseFileStorage(std::move(directory)), _bsonSerializer(std::move(bsonSerializer)) {
    if (!_bsonSerializer) throw ArgumentNullException("bsonSerializer");
}

void BsonFileStorage::WriteObject(Serialization::Parsing::ValueRef obj, Stream& outputStream) {
    BinaryWriter writer(outputStream);
    _bsonSerializer->WriteBsonObject(obj, writer);
    // The writer ends with this call, so bytes it may still hold must reach the stream now.
    writer.Flush();
}

void BsonFileStorage::ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, void* result) {
    BinaryReader reader(inputStream);
    _bsonSerializer->ReadBsonObject(type, reader, result);
}

} // namespace Tessal::Common::Utility
