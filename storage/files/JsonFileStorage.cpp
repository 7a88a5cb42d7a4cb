/*
 * Supplies the JSON half of a file store: the serializer works on text, and the stream writer and
 * reader convert that text to and from the bytes of the stream passed in.
 */
#include "storage/files/JsonFileStorage.h"

#include "storage/Exceptions.h"
#include "storage/io/TextReader.h"
#include "storage/io/TextWriter.h"

namespace Tessal::Common::Utility {

JsonFileStorage::JsonFileStorage(std::shared_ptr<IDirectory> directory, std::shared_ptr<IJsonSerializer> jsonSerializer)
    : BaseFileStorage(std::move(directory)), _jsonSerializer(std::move(jsonSerializer)) {
    // Tests the member because the parameter was moved from above and is null by now, even for a
    // valid argument.
    if (!_jsonSerializer) throw ArgumentNullException("jsonSerializer");
}

void JsonFileStorage::WriteObject(Serialization::Parsing::ValueRef obj, Stream& outputStream) {
    StreamWriter writer(outputStream);
    _jsonSerializer->WriteJsonValue(obj, writer);
    writer.Flush(); // the whole text must reach the frame before it closes
}

void JsonFileStorage::ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, void* result) {
    StreamReader reader(inputStream);
    _jsonSerializer->ReadJsonValue(type, reader, result);
}

} // namespace Tessal::Common::Utility
