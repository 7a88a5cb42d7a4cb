/*
 * Builds and compares variant-held values and runs the ordered dictionary that nests them.
 * Dictionary entries sit in a vector in insertion order; lookups scan it while it is short and,
 * from sixteen entries, go through per-entry hashes and a probed index of positions. An insert
 * looks the key up first and then appends with the hash it already has, so the three vectors must
 * stay in step. When case is ignored, hashing and comparison share one folding function beyond
 * ASCII, because keys that compare equal must hash alike.
 */
#include "storage/Value.h"

#include <cstring>

#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"
#include "storage/util/ProbedIndex.h"

namespace storage {

namespace Utf8 = Tessal::Common::Utility::Utf8;

Value::Value(std::shared_ptr<ValueList> v) {
    // A null pointer leaves the value Null, so a List built here has a container behind it; the
    // equality operator dereferences without checking.
    if (v) m_value = std::move(v);
}
Value::Value(std::shared_ptr<ValueDict> v) {
    if (v) m_value = std::move(v);
}
Value::Value(ValueList v) : m_value(std::make_shared<ValueList>(std::move(v))) {}
Value::Value(ValueDict v) : m_value(std::make_shared<ValueDict>(std::move(v))) {}

Value Value::List(std::initializer_list<Value> items) {
    return Value(ValueList(items));
}

const std::shared_ptr<ValueList>& Value::AsList() const {
    // The result is a reference, so a value of another kind needs an empty pointer that outlives
    // the call.
    static const std::shared_ptr<ValueList> none;
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&m_value);
    return p ? *p : none;
}

const std::shared_ptr<ValueDict>& Value::AsDict() const {
    static const std::shared_ptr<ValueDict> none;
    auto* p = std::get_if<std::shared_ptr<ValueDict>>(&m_value);
    return p ? *p : none;
}

const TypeDescriptor* Value::HeldType() const {
    // Kind() is the variant's index cast to the enumeration, so enumerators and variant
    // alternatives must keep the same order.
    switch (Kind()) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Bool:
        return &TypeOf<bool>();
    case ValueKind::Char:
        return &TypeOf<char16_t>();
    case ValueKind::SByte:
        return &TypeOf<int8_t>();
    case ValueKind::Byte:
        return &TypeOf<uint8_t>();
    case ValueKind::Int16:
        return &TypeOf<int16_t>();
    case ValueKind::UInt16:
        return &TypeOf<uint16_t>();
    case ValueKind::Int32:
        return &TypeOf<int32_t>();
    case ValueKind::UInt32:
        return &TypeOf<uint32_t>();
    case ValueKind::Int64:
        return &TypeOf<int64_t>();
    case ValueKind::UInt64:
        return &TypeOf<uint64_t>();
    case ValueKind::Single:
        return &TypeOf<float>();
    case ValueKind::Double:
        return &TypeOf<double>();
    case ValueKind::Decimal:
        return &TypeOf<Decimal>();
    case ValueKind::String:
        return &TypeOf<std::string>();
    case ValueKind::DateTime:
        return &TypeOf<::DateTime>();
    case ValueKind::DateTimeOffset:
        return &TypeOf<::DateTimeOffset>();
    case ValueKind::Guid:
        return &TypeOf<Guid>();
    case ValueKind::Bytes:
        return &TypeOf<std::vector<uint8_t>>();
    case ValueKind::List:
        return &TypeOf<ValueList>();
    case ValueKind::Dict:
        return &TypeOf<ValueDict>();
    case ValueKind::Boxed:
        return std::get<BoxedValue>(m_value).type;
    }
    // Reached when the index matches no case, as for a variant left valueless by an exception,
    // whose index becomes 255 in the one-byte enumeration.
    return nullptr;
}

const void* Value::HeldObject() const {
    // For kinds held inline the address points into this Value and lasts until it is reassigned or
    // destroyed; for containers and boxes it points at the shared object, without taking a
    // reference.
    return std::visit(
        [](const auto& held) -> const void* {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<H, std::shared_ptr<ValueList>> ||
                               std::is_same_v<H, std::shared_ptr<ValueDict>>)
                return held.get();
            else if constexpr (std::is_same_v<H, BoxedValue>)
                return held.object.get();
            else
                return &held;
        },
        m_value);
}

bool operator==(const Value& a, const Value& b) {
    // Widths are not converted: an Int32 5 and an Int64 5 are different values.
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
    case ValueKind::List:
        return *a.AsList() == *b.AsList();
    case ValueKind::Dict:
        // Entries are compared pairwise with exact key text, so "Name" and "name" differ here even
        // when both dictionaries ignore case.
        return *a.AsDict() == *b.AsDict();
    case ValueKind::Boxed:
        return a.Get<BoxedValue>().object == b.Get<BoxedValue>().object;
    case ValueKind::DateTime:
        return a.Get<::DateTime>() == b.Get<::DateTime>() && a.Get<::DateTime>().Kind() == b.Get<::DateTime>().Kind();
    case ValueKind::DateTimeOffset:
        return a.Get<::DateTimeOffset>() == b.Get<::DateTimeOffset>() &&
               a.Get<::DateTimeOffset>().Offset() == b.Get<::DateTimeOffset>().Offset();
    default:
        return a.Raw() == b.Raw();
    }
}

namespace {

// Simple upper-case mapping of the letters that keys realistically hold.
char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // 0xF7 is the division sign, not a letter. Example: é, 0xE9, becomes 0xC9.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    // The capital of ÿ lies outside this block; subtracting 0x20 would give 0xDF, which is ß.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A alternates upper/lower in pairs, with a shifted run in the middle.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // In the shifted runs capitals are odd, so 0x13A becomes 0x139; elsewhere they are even,
        // so 0x101 becomes 0x100.
        if (oddLower) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Final sigma, 0x3C2, stays as it is because 0x3A2 is not an assigned letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII byte by byte; the first byte beyond ASCII hands the rest to the folding path.
    size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    for (; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x | y) >= 0x80) break;
        if (x == y) continue;
        // Bytes that differ only in bit 5 match only if they are letters: 'K' and 'k' pass, while
        // '@' and '`' both give 0x60, which is below 'a', and fail.
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
    }
    if (i == n) return a.size() == b.size();
    // Everything before i is ASCII in both strings, so both cursors start on a code point; from
    // here each advances by its own byte count.
    size_t j = i;
    while (i < a.size() && j < b.size())
        if (FoldCase(Utf8::Decode(a, i)) != FoldCase(Utf8::Decode(b, j))) return false;
    return i == a.size() && j == b.size();
}

// Going through Add makes duplicate keys throw, including "Id" and "ID" when case is ignored.
ValueDict::ValueDict(std::initializer_list<value_type> entries, bool ignoreCase) : m_ignoreCase(ignoreCase) {
    for (const auto& entry : entries)
        Add(entry.first, entry.second);
}

bool ValueDict::KeysEqual(std::string_view a, std::string_view b) const {
    return m_ignoreCase ? EqualsIgnoreCase(a, b) : a == b;
}

uint32_t ValueDict::Hash(std::string_view key) const {
    // Eight bytes at a time. Ignoring case, ASCII bytes lose bit 5 (so a/A hash alike;
    // the few other pairs this joins are told apart by the comparison), and a key
    // beyond ASCII is folded code point by code point.
    uint64_t mask = m_ignoreCase ? 0xDFDFDFDFDFDFDFDFull : ~0ull;
    // Seeding with the byte length relies on folding keeping UTF-8 lengths: the non-ASCII folds
    // map two-byte letters to two-byte letters. A fold that changed the length would make equal
    // keys hash apart.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, key.data() + i, 8);
        // Stopping before this word is mixed in leaves i on a code point boundary, since all
        // earlier bytes were ASCII.
        if (m_ignoreCase && (word & 0x8080808080808080ull)) break;
        h = (h ^ (word & mask)) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (i + 8 > key.size() || !m_ignoreCase) {
        // At most seven bytes remain, so the shifts fit in 64 bits. For "abcdefghij" the loop
        // takes eight bytes and the tail is 'i' plus 'j' shifted by 8.
        uint64_t tail = 0;
        bool ascii = true;
        for (size_t k = i; k < key.size(); ++k) {
            ascii = ascii && static_cast<unsigned char>(key[k]) < 0x80;
            tail |= static_cast<uint64_t>(static_cast<unsigned char>(key[k])) << (8 * (k - i));
        }
        if (!m_ignoreCase || ascii) {
            h = (h ^ (tail & mask)) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
            return static_cast<uint32_t>(h);
        }
    }
    // Reached only when ignoring case with a non-ASCII byte at or after i; that word or tail has
    // not been mixed in yet.
    for (; i < key.size();) {
        auto c = static_cast<unsigned char>(key[i]);
        char32_t folded = c < 0x80 ? (++i, static_cast<char32_t>(c & 0xDF)) : FoldCase(Utf8::Decode(key, i));
        h = (h ^ folded) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return static_cast<uint32_t>(h);
}

void ValueDict::IndexInsert(size_t entry) {
    InsertProbed(m_index, m_hashes[entry], entry);
}

void ValueDict::Reindex() {
    m_index.clear();
    if (m_entries.size() < kIndexFrom) {
        m_hashes.clear();
        return;
    }
    // Equal counts mean the stored hashes are reused, as when the index merely grows; otherwise
    // every key is hashed again.
    if (m_hashes.size() != m_entries.size()) {
        m_hashes.resize(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_hashes[i] = Hash(m_entries[i].first);
    }
    m_index.assign(ProbedIndexSize(m_entries.size()), 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        IndexInsert(i);
}

long ValueDict::FindIndex(std::string_view key, uint32_t hash) const {
    if (m_index.empty()) {
        // Small dictionaries keep no hashes: a straight comparison is cheaper.
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (KeysEqual(m_entries[i].first, key)) return static_cast<long>(i);
        return -1;
    }
    // The mask works only for a power-of-two index size. With 32 slots, hash 0x2F starts at slot
    // 15, and a probe past slot 31 wraps to 0.
    size_t mask = m_index.size() - 1;
    // Only a free slot ends an unsuccessful probe, so the index must never fill up; Append
    // rebuilds it before it is more than half used.
    for (size_t slot = hash & mask; m_index[slot] != 0; slot = (slot + 1) & mask) {
        size_t i = m_index[slot] - 1;
        if (m_hashes[i] == hash && KeysEqual(m_entries[i].first, key)) return static_cast<long>(i);
    }
    return -1;
}

uint32_t ValueDict::LookupHash(std::string_view key) const {
    // Zero is a placeholder: without an index FindIndex ignores the hash, and Append does not
    // store it.
    return m_index.empty() ? 0 : Hash(key);
}

const Value* ValueDict::Find(std::string_view key) const {
    long i = FindIndex(key, LookupHash(key));
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

Value* ValueDict::Find(std::string_view key) {
    long i = FindIndex(key, LookupHash(key));
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

const Value* ValueDict::Find(std::string_view key, size_t& hint) const {
    // A hit moves the hint to the next entry; a complete miss leaves it unchanged. The returned
    // pointer lasts until entries are added or removed.
    if (hint < m_entries.size() && KeysEqual(m_entries[hint].first, key)) return &m_entries[hint++].second;
    long i = FindIndex(key, LookupHash(key));
    if (i < 0) return nullptr;
    hint = static_cast<size_t>(i) + 1;
    return &m_entries[static_cast<size_t>(i)].second;
}

void ValueDict::Append(std::string key, Value value, uint32_t hash) {
    m_entries.emplace_back(std::move(key), std::move(value));
    if (!m_index.empty()) m_hashes.push_back(hash);
    // The sixteenth entry creates the index and hashes all keys. Later, in a 64-slot index, the
    // 33rd entry triggers a rebuild, since 66 exceeds 64.
    if (m_entries.size() == kIndexFrom || (!m_index.empty() && m_entries.size() * 2 > m_index.size()))
        Reindex();
    else if (!m_index.empty())
        IndexInsert(m_entries.size() - 1);
}

std::pair<ValueDict::iterator, bool> ValueDict::emplace(std::string key, Value value) {
    uint32_t hash = LookupHash(key);
    long found = FindIndex(key, hash);
    // An existing entry keeps its value, and the one passed in is dropped.
    if (found >= 0) return {m_entries.begin() + found, false};
    Append(std::move(key), std::move(value), hash);
    return {m_entries.end() - 1, true};
}

void ValueDict::Add(std::string key, Value value) {
    uint32_t hash = LookupHash(key);
    if (FindIndex(key, hash) >= 0)
        throw Tessal::Common::Utility::ArgumentException("An item with the same key has already been added. Key: " +
                                                         key);
    Append(std::move(key), std::move(value), hash);
}

void ValueDict::Set(std::string key, Value value) {
    // Only the value is replaced: setting "NAME" over "name" in an ignore-case dictionary keeps
    // the old spelling and position.
    if (Value* existing = Find(key))
        *existing = std::move(value);
    else
        emplace(std::move(key), std::move(value));
}

Value& ValueDict::operator[](std::string_view key) {
    if (Value* existing = Find(key)) return *existing;
    // A missing key is inserted with a Null value, so even reading through this operator can grow
    // the dictionary and invalidate earlier references.
    return emplace(std::string(key), Value()).first->second;
}

bool ValueDict::Remove(std::string_view key) {
    long i = FindIndex(key, LookupHash(key));
    if (i < 0) return false;
    // Later entries move down one position, so the index must be rebuilt, which makes removal
    // linear. Dropping to fifteen entries returns to plain scanning.
    m_entries.erase(m_entries.begin() + i);
    m_hashes.clear();
    Reindex();
    return true;
}

void ValueDict::clear() {
    m_entries.clear();
    m_hashes.clear();
    m_index.clear();
}

const TypeDescriptor& ExternalType<Value>::Get() {
    // The initializer runs once, even with concurrent first calls, so every caller gets the same
    // descriptor address.
    static const TypeDescriptor& descriptor = []() -> const TypeDescriptor& {
        TypeDescriptor& d = *new TypeDescriptor; // never destroyed, like every descriptor
        d.kind = TypeKind::Dynamic;
        d.fullName = "storage::Value";
        detail::FillLifetime<Value>(d);
        return d;
    }();
    return descriptor;
}

} // namespace storage
