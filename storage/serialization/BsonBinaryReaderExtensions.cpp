/*
 * Turns the bytes of one document into a tree of dictionaries, lists and scalar values by
 * recursive descent. The span form of ReadBsonObject checks the outermost length and starts the
 * Decoder, whose Document and Array frame their bytes and then call Element until the terminator,
 * while Element calls them back for nested values. The stream forms first get hold of a whole
 * document, in place when the stream has it buffered or copied in chunks otherwise, and pass it to
 * the same decoder. Positions are offsets into that one buffer and are bounded by the end of the
 * innermost enclosing document.
 */
#include "storage/serialization/BsonBinaryReaderExtensions.h"

#include <cstring>
#include <limits>

#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/BsonBytes.h"
#include "storage/serialization/BsonConstants.h"
#include "storage/serialization/SerializationExceptions.h"

namespace Tessal::Common::Serialization::Parsing {

using storage::Value;
using storage::ValueDict;
using storage::ValueList;

namespace {

// Keeps a bare pointer without a size, so the limits passed down the calls are what bounds the
// reads, and the bytes must outlive the decoder. Text and binary values are copied out, so the
// finished tree no longer needs the buffer.
class Decoder {
public:
    Decoder(const uint8_t* data, bool ignoreCase) : m_data(data), m_ignoreCase(ignoreCase) {}

    // The document at [begin, begin + its declared length), which must lie within
    // [begin, limit).
    std::shared_ptr<ValueDict> Document(size_t begin, size_t limit, int depth) {
        auto dictionary = std::make_shared<ValueDict>(m_ignoreCase);
        // Runs before the reserve below, so the size estimate comes from a length already proved
        // to lie within the data.
        size_t end = Frame(begin, limit, depth);
        dictionary->reserve(Estimate(end - begin));
        // Elements start after the four length bytes, and `end` is the terminator's position. An
        // empty document of 5 bytes has begin + 4 == end, so the loop does not run.
        for (size_t pos = begin + 4; pos < end;) {
            std::string name;
            Value value = Element(pos, end, depth, &name);
            dictionary->Add(std::move(name), std::move(value));
        }
        return dictionary;
    }

    // Elements are kept in byte order; their stored names are passed over without checking that
    // they count up from 0.
    std::shared_ptr<ValueList> Array(size_t begin, size_t limit, int depth) {
        auto list = std::make_shared<ValueList>();
        size_t end = Frame(begin, limit, depth);
        list->reserve(Estimate(end - begin));
        for (size_t pos = begin + 4; pos < end;)
            list->push_back(Element(pos, end, depth, nullptr));
        return list;
    }

private:
    // A guess at the element count from the byte count, bounded by the bytes.
    static size_t Estimate(size_t bytes) { return bytes / 12 + 1; }

    // Checks a document's length and terminator; returns the terminator's position.
    size_t Frame(size_t begin, size_t limit, int depth) {
        // The outermost document counts as depth 1, so 100 levels pass and the 101st is refused,
        // which bounds the recursion of Document, Array and Element.
        if (depth > BsonConstants::kMaxDepth)
            throw BsonException("BSON documents nest deeper than " + std::to_string(BsonConstants::kMaxDepth) +
                                " levels.");
        // Four length bytes and the terminator make 5 the least size. Callers keep begin at or
        // below limit, so the unsigned difference does not wrap.
        if (limit - begin < 5) throw BsonException("BSON document is cut short.");
        int32_t length = Int32(begin);
        // Negative lengths fail the first test, before the cast to size_t would make them huge.
        if (length < 5 || static_cast<size_t>(length) > limit - begin)
            throw BsonException("BSON document length " + std::to_string(length) + " does not fit its container.");
        // The length counts itself and the terminator: begin 10 with length 12 puts the terminator
        // at 21 and the elements at 14 to 20.
        size_t end = begin + static_cast<size_t>(length) - 1;
        if (m_data[end] != 0) throw BsonException("BSON document does not end with its terminator.");
        return end;
    }

    int32_t Int32(size_t at) const { return BsonBytes::Int32(m_data + at); }
    uint64_t UInt64(size_t at) const { return BsonBytes::UInt64(m_data + at); }

    // Compares the bytes left instead of computing pos + bytes, which cannot overflow as long as
    // pos is not past end.
    static void Need(size_t pos, size_t end, size_t bytes, std::string_view name) {
        if (end - pos < bytes)
            throw BsonException("BSON element " + std::string(name) + " runs past the end of its document.");
    }

    // The raw bytes of a C-string, not yet checked as UTF-8.
    std::string_view CStringView(size_t& pos, size_t end) {
        // The search stops short of the document's own terminator, so a name cannot borrow that
        // byte as its end.
        const void* zero = std::memchr(m_data + pos, 0, end - pos);
        if (!zero) throw BsonException("BSON name is not terminated within its document.");
        size_t length = static_cast<const uint8_t*>(zero) - (m_data + pos);
        std::string_view text(reinterpret_cast<const char*>(m_data + pos), length);
        pos += length + 1;
        return text;
    }
    std::string CString(size_t& pos, size_t end) { return Utility::Utf8::Sanitize(CStringView(pos, end)); }

    std::string String(size_t& pos, size_t end, std::string_view name) {
        Need(pos, end, 4, name);
        // The stored length includes the closing zero: "hi" has n = 3, and the text returned is
        // the first n - 1 = 2 bytes. Zero bytes inside the text are kept, since the length decides
        // where it ends.
        int32_t n = Int32(pos);
        if (n < 1 || static_cast<size_t>(n) > end - pos - 4)
            throw BsonException("BSON string " + std::string(name) + " has an invalid length " + std::to_string(n) +
                                ".");
        const uint8_t* bytes = m_data + pos + 4;
        if (bytes[n - 1] != 0) throw BsonException("BSON string " + std::string(name) + " is not terminated.");
        pos += 4 + static_cast<size_t>(n);
        return Utility::Utf8::Sanitize(
            std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n - 1)));
    }

    // Expects `pos` on a type byte before `end` and leaves it on the next element's type byte or
    // on the terminator. `nameOut` is null for array elements, whose names then serve error
    // messages only.
    Value Element(size_t& pos, size_t end, int depth, std::string* nameOut) {
        uint8_t type = m_data[pos++];
        // Array element names are dropped, so only document keys are checked as UTF-8.
        std::string_view name = CStringView(pos, end);
        Value value;
        switch (type) {
        case 0x01: {
            Need(pos, end, 8, name);
            value = BsonBytes::Double(m_data + pos);
            pos += 8;
            break;
        }
        case 0x02:
        case 0x0D:
        case 0x0E:
            value = String(pos, end, name);
            break;
        case 0x03:
            value = Document(pos, end, depth + 1);
            // Document took the position by value, so `pos` still stands on the nested length,
            // which its Frame call has already checked.
            pos += static_cast<size_t>(Int32(pos));
            break;
        case 0x04:
            value = Array(pos, end, depth + 1);
            pos += static_cast<size_t>(Int32(pos));
            break;
        case 0x05: {
            // Five bytes precede the data: the four-byte length and the subtype. The length covers
            // the data alone.
            Need(pos, end, 5, name);
            int32_t n = Int32(pos);
            if (n < 0 || static_cast<size_t>(n) > end - pos - 5)
                throw BsonException("BSON binary " + std::string(name) + " has an invalid length " + std::to_string(n) +
                                    ".");
            uint8_t subType = m_data[pos + 4];
            const uint8_t* bytes = m_data + pos + 5;
            if (subType == 0x04) {
                if (n != 16)
                    throw BsonException("BSON GUID " + std::string(name) + " must hold 16 bytes, not " +
                                        std::to_string(n) + ".");
                value = storage::Guid::FromBytes(bytes);
            } else {
                value = std::vector<uint8_t>(bytes, bytes + n);
            }
            pos += 5 + static_cast<size_t>(n);
            break;
        }
        // These two codes carry no payload, so the value stays as it was constructed and `pos`
        // does not move.
        case 0x06:
        case 0x0A:
            break;
        case 0x07:
            Need(pos, end, 12, name);
            // Kept as a plain array of 12 bytes, so the tree does not tell it from binary data of
            // that size.
            value = std::vector<uint8_t>(m_data + pos, m_data + pos + 12);
            pos += 12;
            break;
        case 0x08:
            Need(pos, end, 1, name);
            value = m_data[pos++] != 0;
            break;
        case 0x09:
            Need(pos, end, 8, name);
            value = BsonBytes::FromMilliseconds(static_cast<int64_t>(UInt64(pos)));
            pos += 8;
            break;
        // Two C-strings in a row become one text: pattern "ab" with options "i" gives "/ab/i".
        // Slashes inside the pattern are not escaped.
        case 0x0B: {
            std::string pattern = CString(pos, end);
            std::string options = CString(pos, end);
            value = "/" + pattern + "/" + options;
            break;
        }
        case 0x10:
            Need(pos, end, 4, name);
            value = Int32(pos);
            pos += 4;
            break;
        case 0x11:
            Need(pos, end, 8, name);
            value = UInt64(pos);
            pos += 8;
            break;
        case 0x12:
            Need(pos, end, 8, name);
            value = static_cast<int64_t>(UInt64(pos));
            pos += 8;
            break;
        case 0x13: {
            Need(pos, end, 16, name);
            const storage::Decimal d = BsonBytes::Decimal(m_data + pos);
            if (!d.IsValid())
                throw BsonException("BSON decimal " + std::string(name) + " holds invalid decimal bytes.");
            value = d;
            pos += 16;
            break;
        }
        // An unknown code has an unknown payload size, so the elements after it could not be found
        // and reading has to stop.
        default:
            throw BsonException("Unknown BSON type for " + std::string(name) + ": " +
                                std::to_string(static_cast<int>(type)));
        }
        if (nameOut) *nameOut = Utility::Utf8::Sanitize(name);
        return value;
    }

    const uint8_t* m_data;
    bool m_ignoreCase;
};

// The declared length of the document at the start of `bytes` when they hold all
// of it; 0 otherwise.
size_t WholeDocumentLength(std::span<const uint8_t> bytes) {
    // Zero can stand for "not all here" because a document has at least 5 bytes. With 30 bytes
    // held, a declared 20 returns 20; with 12 held it returns 0.
    if (bytes.size() < 5) return 0;
    const int32_t declared = BsonBytes::Int32(bytes.data());
    return declared >= 5 && static_cast<size_t>(declared) <= bytes.size() ? static_cast<size_t>(declared) : 0;
}

void CheckLeastLength(int32_t length) {
    if (length < 5) throw BsonException("BSON document length " + std::to_string(length) + " is below 5.");
}

} // namespace

std::span<const uint8_t> BsonBinaryReaderExtensions::ReadBsonDocument(std::span<const uint8_t> bytes) {
    if (size_t declared = WholeDocumentLength(bytes)) return bytes.first(declared);
    // Failures are told apart in the order a stream would meet them: too few bytes for the length,
    // then a length below 5, then a body that is cut short.
    if (bytes.size() < 4) throw Utility::EndOfStreamException();
    const int32_t length = BsonBytes::Int32(bytes.data());
    CheckLeastLength(length);
    throw Utility::EndOfStreamException();
}

std::shared_ptr<ValueDict> BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t> document,
                                                                      bool ignoreCase) {
    if (document.size() < 5) throw BsonException("BSON document is cut short.");
    Decoder decoder(document.data(), ignoreCase);
    const uint32_t length = BsonBytes::UInt32(document.data());
    // Trailing bytes are refused as well as missing ones. Compared unsigned, a negative length
    // becomes a large number that does not match, and the message shows it signed again.
    if (length != document.size())
        throw BsonException("BSON document length " + std::to_string(static_cast<int32_t>(length)) +
                            " does not match its " + std::to_string(document.size()) + " bytes.");
    return decoder.Document(0, document.size(), 1);
}

std::shared_ptr<ValueDict> BsonBinaryReaderExtensions::ReadBsonObject(Utility::BinaryReader& reader, bool ignoreCase) {
    std::shared_ptr<ValueDict> document;
    // Decoding happens inside the callback, because the span may point into the stream's own
    // buffer or into a local vector that is gone once ReadBsonDocument returns.
    ReadBsonDocument(reader, [&](std::span<const uint8_t> bytes) { document = ReadBsonObject(bytes, ignoreCase); });
    return document;
}

void BsonBinaryReaderExtensions::ReadBsonDocument(Utility::BinaryReader& reader,
                                                  const std::function<void(std::span<const uint8_t>)>& parse) {
    Utility::Stream& source = reader.BaseStream();
    // A document already in memory is parsed where it lies.
    std::span<const uint8_t> inPlace = source.BufferedRemainder();
    if (size_t declared = WholeDocumentLength(inPlace)) {
        parse(inPlace.first(declared));
        source.Seek(static_cast<int64_t>(declared), Utility::SeekOrigin::Current);
        return;
    }
    // Reached when the buffered bytes do not hold the whole document; nothing has been consumed
    // yet, so the length is read from the stream itself.
    int32_t length = reader.ReadInt32();
    CheckLeastLength(length);
    Utility::Stream& stream = reader.BaseStream();

    size_t body = static_cast<size_t>(length) - 4;
    std::vector<uint8_t> bytes(4);
    // The four length bytes already consumed are put back in front, since `parse` expects a
    // complete document.
    std::memcpy(bytes.data(), &length, 4);
    // A stream that knows its length fails here, before any of the body is read or room is made
    // for it.
    if (stream.CanSeek() && stream.Length() - stream.Position() < static_cast<int64_t>(body))
        throw Utility::EndOfStreamException();
    // Grow with the bytes that actually arrive, so a forged length cannot make us
    // allocate beyond the data.
    constexpr size_t kChunk = 1 << 16;
    while (bytes.size() < static_cast<size_t>(length)) {
        // For a length of 150000 the vector grows from 4 to 65540, then 131076, and a last piece
        // of 18924 completes it.
        size_t want = std::min(kChunk, static_cast<size_t>(length) - bytes.size());
        size_t at = bytes.size();
        bytes.resize(at + want);
        reader.ReadExactly(bytes.data() + at, want);
    }
    parse(std::span<const uint8_t>(bytes));
}

} // namespace Tessal::Common::Serialization::Parsing
