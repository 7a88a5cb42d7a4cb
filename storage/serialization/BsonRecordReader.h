#pragma once
#include <cstdint>
#include <span>

#include "storage/TypeDescriptor.h"

// Fills a described record straight from BSON bytes, without the value tree, for
// the element kinds saves are made of: numbers, bool, text, dates, GUIDs, decimals,
// bytes, enumerations, nested records, lists, sets and text-keyed maps. It takes
// only readings whose outcome it knows to be the tree path's outcome; anything else
// (a value that needs a rule beyond taking it as it is or a range-checked number,
// a value that would fail, keys that would be cleaned or clash, bytes the tree
// reader would refuse, a member mapping) makes it give up, so the caller reads the
// document through the tree and every rule, error text and "ignore errors" result
// stays the tree path's.
namespace Tessal::Common::Serialization {
class TessalSerializer;
}

namespace Tessal::Common::Serialization::Parsing {

class BsonRecordReader {
public:
    // `document` holds exactly one document. True: `result` (an object of `type`)
    // holds what the tree path would have produced. False: `result` is untouched.
    static bool TryRead(const TessalSerializer& serializer, const storage::TypeDescriptor& type,
                        std::span<const uint8_t> document, void* result);
};

} // namespace Tessal::Common::Serialization::Parsing
