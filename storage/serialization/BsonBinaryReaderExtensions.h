#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "storage/Value.h"
#include "storage/io/BinaryReader.h"

// Reads one BSON document (see BsonBinaryWriterExtensions for the format) into a
// value tree: text-keyed dictionaries (keys compared ignoring case when asked),
// lists, and scalar values. The bytes come from files and the server, so every
// declared length is bounded by what remains of its enclosing document, strings and
// documents must end in their terminator and consume exactly their length, nesting
// is capped, and each breach is a BsonException; a stream that ends inside the
// document is an EndOfStreamException. The stream gives up exactly the document's
// declared length.
namespace Tessal::Common::Serialization::Parsing {

class BsonBinaryReaderExtensions {
public:
    static std::shared_ptr<storage::ValueDict> ReadBsonObject(Utility::BinaryReader& reader, bool ignoreCase);
    // The same over bytes in memory, which must hold exactly one document.
    static std::shared_ptr<storage::ValueDict> ReadBsonObject(std::span<const uint8_t> document, bool ignoreCase);
    // The next document's bytes, handed to `parse`: where they lie when the stream
    // holds them in memory (the stream moves past them only once `parse` returns),
    // else read from the stream first. Raises what ReadBsonObject raises for a
    // stream that cannot give the declared length.
    static void ReadBsonDocument(Utility::BinaryReader& reader,
                                 const std::function<void(std::span<const uint8_t>)>& parse);
    // The same over bytes the caller holds: the leading document's bytes (what
    // follows it is left alone), refused as a stream of those bytes would refuse it.
    static std::span<const uint8_t> ReadBsonDocument(std::span<const uint8_t> bytes);
};

} // namespace Tessal::Common::Serialization::Parsing
