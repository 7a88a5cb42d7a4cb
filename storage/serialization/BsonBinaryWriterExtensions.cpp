/*
 * Encodes a typed value as one document at the end of a byte vector. EncodeBsonObject refuses what
 * is neither a map nor a record and then runs an Encoder, whose Document and Array walk their
 * items and hand them to Property, which picks the type code from the resolved value's kind and
 * recurses for nested ones. Lengths are left open as four-byte gaps and filled in by Close, so no
 * size is worked out beforehand. The vector has its true size again only when the Encoder, and
 * with it the Output, is destroyed.
 */
#include "storage/serialization/BsonBinaryWriterExtensions.h"

#include <charconv>
#include <cstring>

#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/BsonConstants.h"
#include "storage/serialization/SerializationExceptions.h"

namespace Tessal::Common::Serialization::Parsing {

using storage::TypeKind;

namespace {

// Appends to a byte vector kept at its capacity, tracking the used size apart, so
// small writes are plain stores instead of vector inserts.
class Output {
public:
    // Stretches the vector over its whole capacity, with room for at least 256 more bytes. What
    // lies past `m_size` is filler: 10 used bytes with a capacity of 100 give a vector of 266.
    explicit Output(std::vector<uint8_t>& bytes) : m_bytes(bytes), m_size(bytes.size()) {
        m_bytes.resize(std::max<size_t>(m_bytes.capacity(), m_size + 256));
    }
    // Cuts the filler off again, also while an exception unwinds. Until then the vector's own size
    // says nothing about the document.
    ~Output() { m_bytes.resize(m_size); }
    size_t size() const { return m_size; }
    // The pointer returned holds only until the next Grow, which may move the buffer.
    uint8_t* Grow(size_t n) {
        // Doubling keeps repeated small writes cheap, and the second term covers one large write:
        // with 256 bytes held, 250 used and 1000 wanted, the new size is 1250, not 512.
        if (m_size + n > m_bytes.size()) m_bytes.resize(std::max(m_bytes.size() * 2, m_size + n));
        uint8_t* at = m_bytes.data() + m_size;
        m_size += n;
        return at;
    }
    void push_back(uint8_t b) { *Grow(1) = b; }
    void Append(const void* data, size_t n) {
        uint8_t* at = Grow(n);
        // Names and short texts: a loop the compiler keeps inline beats a call.
        if (n <= 16) {
            const auto* from = static_cast<const uint8_t*>(data);
            for (size_t i = 0; i < n; ++i)
                at[i] = from[i];
        } else {
            std::memcpy(at, data, n);
        }
    }
    uint8_t& operator[](size_t i) { return m_bytes[i]; }

private:
    std::vector<uint8_t>& m_bytes;
    size_t m_size;
};

class Encoder {
public:
    Encoder(std::vector<uint8_t>& out, const TessalSerializerMapping* mapping) : m_out(out), m_mapping(mapping) {}

    // The gap for the length must come before the first element and Close after the last one, as
    // Close measures from `start`.
    void Document(ValueRef obj) {
        Deeper depth(*this);
        size_t start = Placeholder();
        ConversionHelper::KeyValuePairs pairs(obj, m_mapping);
        while (pairs.MoveNext())
            Property(pairs.Key(), pairs.Value(), pairs.KeyFromData());
        Close(start);
    }

    void Array(ValueRef list) {
        Deeper depth(*this);
        size_t start = Placeholder();
        // A 64-bit index has at most 20 digits, so to_chars has room enough. It writes no
        // terminator, so the name's length comes from the returned pointer.
        char name[24];
        size_t index = 0;
        const TypeDescriptor* element = list.type->element;
        storage::ForEachElement(*list.type, list.object, [&](const void* item) {
            auto end = std::to_chars(name, name + sizeof name, index++).ptr;
            Property(std::string_view(name, static_cast<size_t>(end - name)), {element, item}, false);
        });
        Close(start);
    }

    // `checkName`: the name comes from the data (a dictionary key) rather than a
    // member, so it may hold U+0000.
    void Property(std::string_view name, ValueRef ref, bool checkName) {
        // A name ends at its first zero byte, so a reader would take the rest of such a key for
        // the value.
        if (checkName && name.find('\0') != std::string_view::npos)
            throw Utility::ArgumentException("BSON element names cannot contain the character U+0000.", "name");
        ValueRef value = Resolve(ref);
        // None is written as a code and a name without payload, so the key itself survives in the
        // document.
        if (value.IsNone()) return Head(0x0A, name);
        const void* p = value.object;
        switch (value.type->kind) {
        case TypeKind::Bytes: {
            Head(0x05, name);
            const auto& bytes = *static_cast<const std::vector<uint8_t>*>(p);
            Binary(0x00, bytes.data(), bytes.size());
            return;
        }
        case TypeKind::String:
            return String(name, *static_cast<const std::string*>(p));
        case TypeKind::Single:
            return Double(name, static_cast<double>(*static_cast<const float*>(p)));
        case TypeKind::Double:
            return Double(name, *static_cast<const double*>(p));
        case TypeKind::Bool:
            Head(0x08, name);
            m_out.push_back(*static_cast<const bool*>(p) ? 1 : 0);
            return;
        case TypeKind::Char:
            // A character travels as the number of its UTF-16 unit: 'A' becomes 65.
            return Int32(name, *static_cast<const char16_t*>(p));
        case TypeKind::SByte:
            return Int32(name, *static_cast<const int8_t*>(p));
        case TypeKind::Byte:
            return Int32(name, *static_cast<const uint8_t*>(p));
        case TypeKind::Int16:
            return Int32(name, *static_cast<const int16_t*>(p));
        case TypeKind::UInt16:
            return Int32(name, *static_cast<const uint16_t*>(p));
        case TypeKind::Int32:
            return Int32(name, *static_cast<const int32_t*>(p));
        case TypeKind::UInt32:
            // Values above 2147483647 do not fit the signed 32-bit code, so 3000000000 and its
            // smaller neighbours alike go out as signed 64-bit numbers.
            Head(0x12, name);
            return Fixed(static_cast<uint64_t>(*static_cast<const uint32_t*>(p)), 8);
        case TypeKind::UInt64:
            Head(0x11, name);
            return Fixed(*static_cast<const uint64_t*>(p), 8);
        case TypeKind::Int64:
            Head(0x12, name);
            return Fixed(static_cast<uint64_t>(*static_cast<const int64_t*>(p)), 8);
        case TypeKind::DateTime:
            Head(0x09, name);
            return DateTime(*static_cast<const ::DateTime*>(p));
        case TypeKind::Decimal: {
            Head(0x13, name);
            const auto& d = *static_cast<const storage::Decimal*>(p);
            // The word order lo, mid, hi, flags is the one BsonBytes::Decimal reads back; both
            // must change together.
            Fixed(d.lo, 4);
            Fixed(d.mid, 4);
            Fixed(d.hi, 4);
            return Fixed(d.flags, 4);
        }
        case TypeKind::Guid: {
            Head(0x05, name);
            const auto& g = *static_cast<const storage::Guid*>(p);
            return Binary(0x04, g.bytes.data(), g.bytes.size());
        }
        default:
            break;
        }
        // Asked before the container test, so a kind not handled above that has a text form is
        // written as text.
        if (auto text = ConversionHelper::ValueAsString(value)) return String(name, *text);
        // Sets share the array code, so the bytes do not tell a set from a list.
        if (value.type->kind == TypeKind::List || value.type->kind == TypeKind::Set) {
            Head(0x04, name);
            return Array(value);
        }
        Head(0x03, name);
        Document(value);
    }

private:
    // A document the reader would refuse (or a cycle of shared records) is not written.
    struct Deeper {
        // When this throws, the destructor does not run and the count stays raised; that has no
        // effect, because the exception ends the whole encoding and the Encoder with it.
        explicit Deeper(Encoder& e) : encoder(e) {
            if (++encoder.m_depth > BsonConstants::kMaxDepth)
                throw BsonException("BSON documents nest deeper than " + std::to_string(BsonConstants::kMaxDepth) +
                                    " levels.");
        }
        ~Deeper() { --encoder.m_depth; }
        Encoder& encoder;
    };

    // Returns an offset, not a pointer, because the buffer may move before Close fills the gap.
    size_t Placeholder() {
        size_t start = m_out.size();
        m_out.Grow(4);
        return start;
    }
    void Close(size_t start) {
        // The terminator goes in before the length is taken, so that it is counted: an empty
        // document becomes 05 00 00 00 00.
        m_out.push_back(0);
        uint32_t length = static_cast<uint32_t>(m_out.size() - start);
        for (int i = 0; i < 4; ++i)
            m_out[start + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    }
    // Shifts the bytes out lowest first, whatever the machine's own order: 0x1234 in four bytes is
    // 34 12 00 00.
    void Fixed(uint64_t value, int bytes) {
        uint8_t* at = m_out.Grow(static_cast<size_t>(bytes));
        for (int i = 0; i < bytes; ++i)
            at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    void CString(std::string_view text) {
        Bytes(text);
        m_out.push_back(0);
    }
    void Bytes(std::string_view text) { m_out.Append(text.data(), text.size()); }
    void Head(uint8_t type, std::string_view name) {
        m_out.push_back(type);
        CString(name);
    }
    void Int32(std::string_view name, int32_t value) {
        Head(0x10, name);
        Fixed(static_cast<uint32_t>(value), 4);
    }
    void Double(std::string_view name, double value) {
        Head(0x01, name);
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        Fixed(bits, 8);
    }
    void String(std::string_view name, std::string_view text) {
        Head(0x02, name);
        // Broken UTF-8 is written with U+FFFD in place of the broken bytes.
        if (!Utility::Utf8::IsValid(text)) {
            std::string clean = Utility::Utf8::Sanitize(text);
            // The length must come from the cleaned text, which can differ in size because U+FFFD
            // takes three bytes. One is added for the closing zero, so "abc" is stored with length
            // 4.
            Fixed(static_cast<uint32_t>(clean.size() + 1), 4);
            Bytes(clean);
        } else {
            Fixed(static_cast<uint32_t>(text.size() + 1), 4);
            Bytes(text);
        }
        m_out.push_back(0);
    }
    void Binary(uint8_t subType, const uint8_t* data, size_t size) {
        Fixed(static_cast<uint32_t>(size), 4);
        m_out.push_back(subType);
        m_out.Append(data, size);
    }
    void DateTime(const ::DateTime& value) {
        // Local and unmarked times are the device's local time; truncated to whole
        // milliseconds toward zero.
        int64_t ticks = value.Kind() == DateTimeKind::Utc ? value.Ticks() : value.ToUniversalTime().Ticks();
        // Integer division drops the fraction on both sides of the epoch: one and a half
        // milliseconds before it gives -1, not -2.
        int64_t milliseconds = (ticks - ::DateTime::UnixEpochTicks) / ::DateTime::TicksPerMillisecond;
        Fixed(static_cast<uint64_t>(milliseconds), 8);
    }

    Output m_out;
    const TessalSerializerMapping* m_mapping;
    int m_depth = 0;
};

} // namespace

bool BsonBinaryWriterExtensions::CanBeBsonObject(ValueRef obj) {
    ValueRef value = Resolve(obj);
    if (value.IsNone()) return false;
    return value.type->kind == TypeKind::Map || value.type->kind == TypeKind::Record;
}

void BsonBinaryWriterExtensions::EncodeBsonObject(std::vector<uint8_t>& out, ValueRef obj,
                                                  const TessalSerializerMapping* mapping) {
    // Checked before the buffer is touched, so a refusal leaves `out` unchanged.
    if (!CanBeBsonObject(obj)) throw Utility::NotSupportedException("Unsupported type.");
    // Room for what the last document on this thread took: a record saved again and
    // again is written without growing the buffer on the way.
    thread_local size_t lastSize = 0;
    size_t start = out.size();
    out.reserve(start + lastSize);
    try {
        // The temporary Encoder dies at the end of this statement, which trims `out` to the bytes
        // written. If Document throws, that happens before the handler runs, and the handler then
        // drops the partial document.
        Encoder(out, mapping).Document(obj);
    } catch (...) {
        out.resize(start);
        throw;
    }
    lastSize = out.size() - start;
}

void BsonBinaryWriterExtensions::WriteBsonObject(Utility::BinaryWriter& writer, ValueRef obj,
                                                 const TessalSerializerMapping* mapping) {
    std::vector<uint8_t> bytes;
    bytes.reserve(256);
    // Encoding finishes before the writer is used, so an exception from it reaches the caller with
    // nothing written.
    EncodeBsonObject(bytes, obj, mapping);
    writer.Write(std::span<const uint8_t>(bytes));
}

} // namespace Tessal::Common::Serialization::Parsing
