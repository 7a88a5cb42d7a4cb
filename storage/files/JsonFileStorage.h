#pragma once
#include <memory>

#include "storage/files/BaseFileStorage.h"
#include "storage/serialization/IJsonSerializer.h"

// Items stored as UTF-8 JSON text (no byte-order mark written; one is skipped when
// read). The text is readable after the 28-byte frame header: the frame detects
// damage but hides nothing, so no secret belongs in such an item.
namespace Tessal::Common::Utility {

class JsonFileStorage : public BaseFileStorage {
public:
    // Absent arguments are ArgumentNullExceptions naming "directory" or "jsonSerializer".
    JsonFileStorage(std::shared_ptr<IDirectory> directory, std::shared_ptr<IJsonSerializer> jsonSerializer);

protected:
    void WriteObject(Serialization::Parsing::ValueRef obj, Stream& outputStream) override;
    void ReadObject(const storage::TypeDescriptor& type, Stream& inputStream, void* result) override;

private:
    std::shared_ptr<IJsonSerializer> _jsonSerializer;
};

} // namespace Tessal::Common::Utility
