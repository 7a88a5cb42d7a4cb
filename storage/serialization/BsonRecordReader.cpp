/*
 * Fills a record straight from document bytes without building a value tree, and answers false for
 * whatever it does not take, so that the caller can use the tree path instead. TryRead fetches the
 * type's Plan, creates a spare record and runs Reader::Record on it, which matches keys to members
 * and lets Value write at their addresses, recursing through Record, Array and Map. Elements
 * without a member go through Skip, which checks them and stores nothing. The spare is moved into
 * the result only after the whole document has passed. Plans are shared between threads, while a
 * Reader and its key sets belong to one call.
 */
#include "storage/serialization/BsonRecordReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <deque>
#include <memory>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/Value.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/BsonBytes.h"
#include "storage/serialization/BsonConstants.h"
#include "storage/serialization/TessalSerializer.h"

namespace Tessal::Common::Serialization::Parsing {

using storage::TypeDescriptor;
using storage::TypeKind;

namespace {

// What a target type takes directly; None sends the document to the tree path.
enum class Op : uint8_t {
    // The state of a fresh plan: a type stays here unless Build finds every hook it needs.
    None,
    Bool,
    // Covers Char and the signed and unsigned kinds of 8 to 64 bits; the exact width is taken from
    // the descriptor's kind when storing.
    Integer,
    Single,
    Double,
    Decimal,
    String,
    DateTime,
    DateTimeOffset,
    Guid,
    Bytes,
    Enum,
    Optional,
    // Given only to pointers whose target is a record that can be made shared.
    Pointer,
    List,
    Set,
    // Given only to maps with text keys.
    Map,
    Record,
};

// Declared ahead because a member points to a plan and a plan holds members.
struct Plan;

// The name is a view and the field a pointer into the type's descriptor, so descriptors must live
// as long as the plans, which are kept until the program ends.
struct Member {
    std::string_view name;
    const storage::FieldInfo* field = nullptr;
    const Plan* plan = nullptr;
};

struct Plan {
    Op op = Op::None;
    const TypeDescriptor* type = nullptr;
    const Plan* element = nullptr; // Optional, List, Set, Map values; Pointer: the record
    std::vector<Member> members;   // Record: the members the tree path fills, in its order
    // Two member names that one key would match: the tree path fills both from it.
    bool namesClashExactly = false;
    // Members "Id" and "ID" set this flag but not the exact one, so such a record is still read
    // directly when case counts.
    bool namesClashIgnoringCase = false;
};

bool Supported(const Plan* plan) {
    return plan && plan->op != Op::None;
}

// Plans by descriptor, built once per type (with the types it holds) and never
// changed afterwards; readers on any thread share them.
class Plans {
public:
    static Plans& Instance() {
        static Plans plans;
        return plans;
    }

    // Known types need the shared lock only. Another thread may build the same plan between the
    // two locks, which is why Build looks it up again. The reference stays good after unlocking,
    // since plans live on the heap and are not erased.
    const Plan& For(const TypeDescriptor& type) {
        {
            std::shared_lock lock(m_mutex);
            if (auto it = m_plans.find(&type); it != m_plans.end()) return *it->second;
        }
        std::unique_lock lock(m_mutex);
        return Build(type);
    }

private:
    // Needs the exclusive lock held by For and recurses into itself, not into For, which would
    // lock the same mutex twice. Readers wait until the outermost call is done, so they do not see
    // a half-built plan.
    Plan& Build(const TypeDescriptor& type) {
        if (auto it = m_plans.find(&type); it != m_plans.end()) return *it->second;
        // Stored before its members are built, so a record may hold itself.
        Plan& plan = *m_plans.emplace(&type, std::make_unique<Plan>()).first->second;
        plan.type = &type;
        switch (type.kind) {
        case TypeKind::Bool:
            plan.op = Op::Bool;
            break;
        case TypeKind::Char:
        case TypeKind::SByte:
        case TypeKind::Byte:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
            plan.op = Op::Integer;
            break;
        case TypeKind::Single:
            plan.op = Op::Single;
            break;
        case TypeKind::Double:
            plan.op = Op::Double;
            break;
        case TypeKind::Decimal:
            plan.op = Op::Decimal;
            break;
        case TypeKind::String:
            plan.op = Op::String;
            break;
        case TypeKind::DateTime:
            plan.op = Op::DateTime;
            break;
        case TypeKind::DateTimeOffset:
            plan.op = Op::DateTimeOffset;
            break;
        case TypeKind::Guid:
            plan.op = Op::Guid;
            break;
        case TypeKind::Bytes:
            plan.op = Op::Bytes;
            break;
        case TypeKind::Enum:
            if (type.enumInfo) plan.op = Op::Enum;
            break;
        case TypeKind::Optional:
            plan.element = &Build(*type.element);
            // Support is decided from the inside out: an optional, list, set or map whose element
            // has no direct reading gets none either.
            if (Supported(plan.element)) plan.op = Op::Optional;
            break;
        case TypeKind::Pointer:
            if (type.element->kind == TypeKind::Record && type.assignShared) {
                plan.element = &Build(*type.element);
                if (Supported(plan.element) && type.element->makeShared) plan.op = Op::Pointer;
            }
            break;
        case TypeKind::List:
            plan.element = &Build(*type.element);
            if (Supported(plan.element) && type.append && type.clear) plan.op = Op::List;
            break;
        case TypeKind::Set:
            plan.element = &Build(*type.element);
            // A set element cannot be filled in place, so Array needs `create` for a spare object
            // that is inserted once it is complete.
            if (Supported(plan.element) && type.insert && type.clear && type.element->create) plan.op = Op::Set;
            break;
        case TypeKind::Map:
            plan.element = &Build(*type.element);
            // One of two ways in is enough: `emplaceKey` gives a slot to fill in place, while
            // `emplace` takes a finished value and so also needs `create`.
            if (type.key->kind == TypeKind::String && Supported(plan.element) && type.clear &&
                (type.emplaceKey || (type.emplace && type.element->create)))
                plan.op = Op::Map;
            break;
        case TypeKind::Record:
            BuildRecord(type, plan);
            break;
        case TypeKind::Dynamic:
            break;
        }
        return plan;
    }

    void BuildRecord(const TypeDescriptor& type, Plan& plan) {
        // Returning early leaves the op at None. A record needs assignDefault because Value resets
        // nested records with it before filling them.
        if (type.isAbstract || !type.assignDefault) return;
        const storage::RecordInfo& record = type.Record();
        // Writable properties are filled after the fields from the same keys: left to the tree path.
        for (const auto& property : record.properties)
            if (property.isPublic && property.CanWrite()) return;
        // Set before the member plans are built. A record that holds a list of itself meets this
        // unfinished plan through Supported, and with None here that list would be marked
        // unsupported for good.
        plan.op = Op::Record;
        for (const auto& field : record.fields) {
            // A left-out field gets no member entry, so a key with its name is treated as an
            // unknown one and goes through Skip.
            if (!field.isPublic || field.isStatic || field.attributes.nonSerialized) continue;
            plan.members.push_back({field.name, &field, nullptr});
        }
        // Compares each pair of members once; the quadratic cost falls only when the type is first
        // planned.
        for (size_t i = 0; i < plan.members.size(); ++i)
            for (size_t j = i + 1; j < plan.members.size(); ++j) {
                plan.namesClashExactly |= plan.members[i].name == plan.members[j].name;
                plan.namesClashIgnoringCase |= storage::EqualsIgnoreCase(plan.members[i].name, plan.members[j].name);
            }
        // A member without a direct reading does not rule out the record: it is refused only when
        // a document really holds a key for that member.
        for (auto& member : plan.members)
            member.plan = &Build(*member.field->type);
    }

    std::shared_mutex m_mutex;
    std::unordered_map<const TypeDescriptor*, std::unique_ptr<Plan>> m_plans;
};

// The ranges are spelled out so that the locale has no say. An empty key passes.
bool IsValidKey(std::string_view key) {
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool IsAscii(std::string_view text) {
    size_t i = 0;
    // Tests eight bytes at once by their top bits, which are set only in non-ASCII bytes; 11 bytes
    // take one word and three single tests. The memcpy allows any alignment.
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

bool IsUtf8(std::string_view text) {
    // ASCII is valid UTF-8 as it stands, so the full check runs only for other text.
    return IsAscii(text) || Utility::Utf8::IsValid(text);
}

// The keys of one document, to find two that its dictionary would refuse as the same.
class KeySet {
public:
    void Reset(bool ignoreCase) {
        m_ignoreCase = ignoreCase;
        // Clearing keeps the vector's storage, which the next document on this level uses again.
        m_keys.clear();
    }
    // False for a key that is not valid UTF-8: the tree would compare its cleaned form.
    bool Add(std::string_view key) {
        if (!IsUtf8(key)) return false;
        // Stores a view into the document, so the bytes must stay in place until Distinct has run.
        m_keys.push_back({Hash(key), key});
        return true;
    }
    bool Distinct() {
        if (m_keys.size() < 2) return true;
        // Up to 8 keys need at most 28 comparisons, fewer steps than sorting would be worth.
        if (m_keys.size() <= 8) {
            for (size_t i = 0; i < m_keys.size(); ++i)
                for (size_t j = i + 1; j < m_keys.size(); ++j)
                    if (Equal(m_keys[i].second, m_keys[j].second)) return false;
            return true;
        }
        // Equal keys have equal hashes, so after sorting they stand in one run. The reverse does
        // not hold, so keys within a run are still compared in full.
        std::sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < m_keys.size();) {
            size_t run = i + 1;
            while (run < m_keys.size() && m_keys[run].first == m_keys[i].first)
                ++run;
            for (size_t a = i; a < run; ++a)
                for (size_t b = a + 1; b < run; ++b)
                    if (Equal(m_keys[a].second, m_keys[b].second)) return false;
            i = run;
        }
        return true;
    }

private:
    bool Equal(std::string_view a, std::string_view b) const {
        return m_ignoreCase ? storage::EqualsIgnoreCase(a, b) : a == b;
    }
    // Ignoring case, keys that compare equal share their ASCII letters up to case (the
    // folding keeps ASCII and non-ASCII apart), so only those are hashed.
    uint64_t Hash(std::string_view key) const {
        uint64_t h = 0xCBF29CE484222325ull;
        for (char c : key) {
            auto b = static_cast<unsigned char>(c);
            if (m_ignoreCase) {
                // Leaving out non-ASCII bytes can only make more hashes collide, which costs
                // comparisons but does not hide a duplicate.
                if (b >= 0x80) continue;
                // Small letters are hashed as capitals, so "Id" and "ID" fall into the same run.
                if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
            }
            h = (h ^ b) * 0x100000001B3ull;
        }
        return h;
    }

    std::vector<std::pair<uint64_t, std::string_view>> m_keys;
    bool m_ignoreCase = false;
};

int64_t Signed(bool negative, uint64_t magnitude) {
    // Going through magnitude - 1 keeps the lowest value in range: 2^63 becomes 2^63 - 1, is
    // negated and lowered by 1. For -5 the steps are 4, -4, -5.
    return negative ? -static_cast<int64_t>(magnitude - 1) - 1 : static_cast<int64_t>(magnitude);
}

// A range-checked integer into an integer target; false when it does not fit.
bool StoreInteger(TypeKind kind, void* out, bool negative, uint64_t magnitude) {
    // The range test must come first, since the store takes a number that is known to fit.
    return storage::FitsRange(kind, negative, magnitude) &&
           storage::StoreFittingInteger(kind, out, negative, magnitude);
}

// Every check below is one the tree reader makes; a failed check returns false so
// that the tree reader raises its own error.
class Reader {
public:
    Reader(const TessalSerializer& serializer, const uint8_t* data)
        : m_serializer(serializer), m_data(data), m_ignoreCase(serializer.ignoreCase) {}

    // The record document at `begin`, which must lie within [begin, limit); `out` holds
    // the record's default.
    bool Record(const Plan& plan, size_t begin, size_t limit, int depth, void* out) {
        // With clashing names a key would belong to several members, while Match reports just one.
        if (m_ignoreCase ? plan.namesClashIgnoringCase : plan.namesClashExactly) return false;
        size_t end;
        // Comes before Keys, so that the depth used there as an index has passed the nesting
        // limit.
        if (!Frame(begin, limit, depth, end)) return false;
        // Duplicates are found in two halves: `seen` covers keys that match a member, `extras`
        // those that match none. A key of one half cannot equal a key of the other, because both
        // compare under the same case rule.
        Seen seen(plan.members.size());
        KeySet& extras = Keys(depth);
        size_t hint = 0;
        for (size_t pos = begin + 4; pos < end;) {
            uint8_t type = m_data[pos++];
            std::string_view name;
            // A key with other characters is cleaned and stored twice by the tree path.
            if (!KeyName(pos, end, name)) return false;
            long index = Match(plan, name, hint);
            if (index < 0) {
                // The result can be ignored: KeyName lets only ASCII names through, so Add does
                // not refuse them.
                extras.Add(name);
                if (!Skip(type, pos, end, depth)) return false;
                continue;
            }
            if (!seen.Mark(static_cast<size_t>(index))) return false;
            const Member& member = plan.members[static_cast<size_t>(index)];
            // Checked per key, so a member with no direct reading does no harm while the document
            // leaves it out.
            if (!Supported(member.plan)) return false;
            if (!Value(*member.plan, type, pos, end, depth, member.field->Address(out))) return false;
        }
        // Members that no key named keep the default the record came with. Unknown keys are
        // compared only now, when all of them are collected.
        return extras.Distinct();
    }

private:
    // Which members a document has filled; a second key for one is a duplicate.
    class Seen {
    public:
        explicit Seen(size_t count) {
            // Four inline words cover 256 members without an allocation; 300 members need (300 +
            // 63) / 64 = 5 words on the heap.
            if (count > kInline * 64) m_more.resize((count + 63) / 64);
        }
        bool Mark(size_t i) {
            uint64_t* words = m_more.empty() ? m_inline : m_more.data();
            // Member 70 is bit 6 of word 1.
            uint64_t bit = 1ull << (i % 64);
            if (words[i / 64] & bit) return false;
            words[i / 64] |= bit;
            return true;
        }

    private:
        static constexpr size_t kInline = 4;
        uint64_t m_inline[kInline] = {};
        std::vector<uint64_t> m_more;
    };

    // One key set per nesting level, reused across the documents of that level.
    KeySet& Keys(int depth) {
        // Indexed by the depth itself, so slot 0 stays unused. Growing the deque at its end leaves
        // references held by outer levels valid.
        if (m_keys.size() <= static_cast<size_t>(depth)) m_keys.resize(static_cast<size_t>(depth) + 1);
        KeySet& keys = m_keys[static_cast<size_t>(depth)];
        // Documents on the same level are read one after another, so the set can be emptied here
        // without losing keys still needed.
        keys.Reset(m_ignoreCase);
        return keys;
    }

    // Names are short: a plain loop beats a library call.
    static bool SameBytes(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    bool KeysEqual(std::string_view a, std::string_view b) const {
        // The exact comparison comes first because it settles the usual case; folding is tried
        // only when the bytes differ.
        return SameBytes(a, b) || (m_ignoreCase && storage::EqualsIgnoreCase(a, b));
    }

    // Members usually come in declaration order: the one after the last match is tried first.
    long Match(const Plan& plan, std::string_view name, size_t& hint) const {
        size_t count = plan.members.size();
        // With members A, B, C, D and keys A, C, D, the key C misses at B and is found by the
        // scan, which moves the hint to D, so D is matched at once.
        if (hint < count && KeysEqual(plan.members[hint].name, name)) return static_cast<long>(hint++);
        for (size_t i = 0; i < count; ++i)
            if (KeysEqual(plan.members[i].name, name)) {
                hint = i + 1;
                return static_cast<long>(i);
            }
        // The hint is left alone, so an unknown key between two members does not break the run of
        // direct matches.
        return -1;
    }

    // Makes the same checks as the tree reader's Frame but answers false instead of throwing.
    // `end` is the terminator's position and is to be used only when this returns true.
    bool Frame(size_t begin, size_t limit, int depth, size_t& end) const {
        if (depth > BsonConstants::kMaxDepth) return false;
        if (limit - begin < 5) return false;
        int32_t length = Int32(begin);
        if (length < 5 || static_cast<size_t>(length) > limit - begin) return false;
        end = begin + static_cast<size_t>(length) - 1;
        return m_data[end] == 0;
    }

    int32_t Int32(size_t at) const { return BsonBytes::Int32(m_data + at); }
    uint64_t UInt64(size_t at) const { return BsonBytes::UInt64(m_data + at); }

    // Moves `pos` past the zero byte only when one is found before `end`; the document's own
    // terminator does not count.
    bool CString(size_t& pos, size_t end, std::string_view& text) const {
        for (size_t at = pos; at < end; ++at)
            if (m_data[at] == 0) {
                text = std::string_view(reinterpret_cast<const char*>(m_data + pos), at - pos);
                pos = at + 1;
                return true;
            }
        return false;
    }

    // A record key made of valid key characters only, found in one pass.
    bool KeyName(size_t& pos, size_t end, std::string_view& text) const {
        // Built once, on the first call, under the language's guarantee for static locals. The
        // zero byte is not a valid key character, so the scan below also stops at the name's end.
        static const auto valid = [] {
            std::array<bool, 256> table{};
            for (int c = 0; c < 256; ++c)
                table[static_cast<size_t>(c)] = IsValidKey(std::string_view(reinterpret_cast<const char*>(&c), 1));
            return table;
        }();
        const uint8_t* data = m_data;
        size_t at = pos;
        while (at < end && valid[data[at]])
            ++at;
        // Either the bytes ran out or a character stopped the scan that is not the closing zero.
        if (at == end || data[at] != 0) return false;
        text = std::string_view(reinterpret_cast<const char*>(data + pos), at - pos);
        pos = at + 1;
        return true;
    }

    // A BSON string's bytes (not yet checked as UTF-8).
    bool StringBytes(size_t& pos, size_t end, std::string_view& text) const {
        if (end - pos < 4) return false;
        int32_t n = Int32(pos);
        // `n` counts the closing zero, so 1 is the least, and the test for it also keeps negative
        // lengths away from the cast.
        if (n < 1 || static_cast<size_t>(n) > end - pos - 4) return false;
        const uint8_t* bytes = m_data + pos + 4;
        if (bytes[n - 1] != 0) return false;
        text = std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n - 1));
        pos += 4 + static_cast<size_t>(n);
        return true;
    }

    static void AssignText(std::string& out, std::string_view bytes) {
        if (IsUtf8(bytes))
            out.assign(bytes);
        else
            out = Utility::Utf8::Sanitize(bytes);
    }

    // A 32- or 64-bit integer element.
    bool Integer(uint8_t type, size_t& pos, size_t end, bool& negative, uint64_t& magnitude) const {
        // Sign and magnitude are kept apart so that one range check serves signed and unsigned
        // targets up to the full 64 bits.
        switch (type) {
        case 0x10: {
            if (end - pos < 4) return false;
            int32_t v = Int32(pos);
            pos += 4;
            negative = v < 0;
            // Adding 1 before negating keeps the steps in range: -2147483648 gives -2147483647,
            // then 2147483647, then 2147483648.
            magnitude = v < 0 ? static_cast<uint64_t>(-(static_cast<int64_t>(v) + 1)) + 1 : static_cast<uint64_t>(v);
            return true;
        }
        case 0x12: {
            if (end - pos < 8) return false;
            auto v = static_cast<int64_t>(UInt64(pos));
            pos += 8;
            negative = v < 0;
            // Here the detour is required: the lowest 64-bit value has no positive counterpart, so
            // negating it directly would overflow.
            magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
            return true;
        }
        case 0x11:
            if (end - pos < 8) return false;
            magnitude = UInt64(pos);
            negative = false;
            pos += 8;
            return true;
        // Doubles, text and other codes are not turned into integers here; the document goes to
        // the tree path.
        default:
            return false;
        }
    }

    static bool IsText(uint8_t type) { return type == 0x02 || type == 0x0D || type == 0x0E; }

    // The value of one element of BSON `type` at `pos` into `out`, an object of the plan's type.
    bool Value(const Plan& plan, uint8_t type, size_t& pos, size_t end, int depth, void* out) {
        // Tested before the op because both codes have no payload, so `pos` is already on the next
        // element.
        if (type == 0x0A || type == 0x06) return Null(plan, out);
        switch (plan.op) {
        case Op::Bool:
            if (type != 0x08 || end - pos < 1) return false;
            *static_cast<bool*>(out) = m_data[pos++] != 0;
            return true;
        case Op::Integer: {
            // The kinds the writer produces for these targets, taken as they are.
            if (type == 0x10 && plan.type->kind == TypeKind::Int32 && end - pos >= 4) {
                // Type and width match the target exactly, so the bytes are copied with no range
                // check. The memcpy also allows for an unaligned source.
                std::memcpy(out, m_data + pos, 4);
                pos += 4;
                return true;
            }
            if (type == 0x12 && plan.type->kind == TypeKind::Int64 && end - pos >= 8) {
                std::memcpy(out, m_data + pos, 8);
                pos += 8;
                return true;
            }
            bool negative;
            uint64_t magnitude;
            // Takes whatever integer code fits the target: a stored 32-bit 200 fills a Byte, while
            // 300 fails the range check.
            return Integer(type, pos, end, negative, magnitude) &&
                   StoreInteger(plan.type->kind, out, negative, magnitude);
        }
        case Op::Single:
        case Op::Double: {
            double result;
            if (type == 0x01) {
                if (end - pos < 8) return false;
                result = BsonBytes::Double(m_data + pos);
                pos += 8;
            } else {
                bool negative;
                uint64_t magnitude;
                if (!Integer(type, pos, end, negative, magnitude)) return false;
                // The magnitude is converted first and negated after. Integers beyond 2^53 may be
                // rounded to the nearest double.
                result = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
            }
            if (plan.op == Op::Single)
                *static_cast<float*>(out) = static_cast<float>(result);
            else
                *static_cast<double*>(out) = result;
            return true;
        }
        case Op::Decimal: {
            if (type != 0x13 || end - pos < 16) return false;
            const storage::Decimal d = BsonBytes::Decimal(m_data + pos);
            if (!d.IsValid()) return false;
            *static_cast<storage::Decimal*>(out) = d;
            pos += 16;
            return true;
        }
        case Op::String: {
            std::string_view text;
            if (!IsText(type) || !StringBytes(pos, end, text)) return false;
            AssignText(*static_cast<std::string*>(out), text);
            return true;
        }
        case Op::DateTime:
            if (type != 0x09 || end - pos < 8) return false;
            *static_cast<::DateTime*>(out) = BsonBytes::FromMilliseconds(static_cast<int64_t>(UInt64(pos)));
            pos += 8;
            return true;
        case Op::DateTimeOffset:
            return DateTimeOffset(type, pos, end, out);
        case Op::Guid:
            return Guid(type, pos, end, out);
        case Op::Bytes: {
            if (type != 0x05 || end - pos < 5) return false;
            int32_t n = Int32(pos);
            // Subtype 0x04 is refused because the tree reader makes a GUID of it, not a byte
            // array.
            if (n < 0 || static_cast<size_t>(n) > end - pos - 5 || m_data[pos + 4] == 0x04) return false;
            const uint8_t* bytes = m_data + pos + 5;
            static_cast<std::vector<uint8_t>*>(out)->assign(bytes, bytes + n);
            pos += 5 + static_cast<size_t>(n);
            return true;
        }
        case Op::Enum:
            return Enum(plan, type, pos, end, out);
        case Op::Optional:
            // The element is written into the storage emplaceValue hands back. Null codes were
            // dealt with at the top, so a value is really present here.
            return Value(*plan.element, type, pos, end, depth, plan.type->emplaceValue(out));
        case Op::Pointer: {
            if (type != 0x03) return false;
            // The new record is filled while still private to this call and attached only when
            // complete. It comes fresh from makeShared, so it needs no assignDefault.
            std::shared_ptr<void> object = plan.element->type->makeShared();
            if (!Record(*plan.element, pos, end, depth + 1, object.get())) return false;
            plan.type->assignShared(out, object, *plan.element->type);
            // Record received the position by value and its Frame has checked the length, so
            // reading it again gives the distance to the next element.
            pos += static_cast<size_t>(Int32(pos));
            return true;
        }
        case Op::Record:
            if (type != 0x03) return false;
            // Record leaves unnamed members alone, so old content must go first. This matters for
            // the spare object of a set or map, which still holds the previous element.
            plan.type->assignDefault(out);
            if (!Record(plan, pos, end, depth + 1, out)) return false;
            pos += static_cast<size_t>(Int32(pos));
            return true;
        case Op::List:
        case Op::Set:
            if (type != 0x04) return false;
            if (!Array(plan, pos, end, depth + 1, out)) return false;
            pos += static_cast<size_t>(Int32(pos));
            return true;
        case Op::Map:
            if (type != 0x03) return false;
            if (!Map(plan, pos, end, depth + 1, out)) return false;
            pos += static_cast<size_t>(Int32(pos));
            return true;
        case Op::None:
            break;
        }
        return false;
    }

    // None gives the empty value to the kinds that take it; the others fail on the tree path.
    static bool Null(const Plan& plan, void* out) {
        switch (plan.op) {
        case Op::Optional:
            // An optional is emptied, which differs from holding its element's default value.
            plan.type->reset(out);
            return true;
        case Op::Pointer:
        case Op::String:
        case Op::Bytes:
        case Op::List:
        case Op::Set:
        case Op::Map:
        case Op::Record:
            // The type's own default is preferred, and reset serves descriptors without one.
            if (plan.type->assignDefault)
                plan.type->assignDefault(out);
            else
                plan.type->reset(out);
            return true;
        // Numbers, bools, dates, GUIDs and enumerations have no empty value to take.
        default:
            return false;
        }
    }

    bool DateTimeOffset(uint8_t type, size_t& pos, size_t end, void* out) {
        std::string_view bytes;
        if (!IsText(type) || !StringBytes(pos, end, bytes) || !IsUtf8(bytes)) return false;
        // Parsing reports bad text by throwing; the exception is turned into false here so that it
        // does not leave the direct path.
        try {
            *static_cast<::DateTimeOffset*>(out) = m_serializer.ParseDateTimeOffset(bytes);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    bool Guid(uint8_t type, size_t& pos, size_t end, void* out) {
        if (type == 0x05) {
            // The order matters: five bytes must be present before the length and subtype are
            // read, and another 16 before the GUID is taken.
            if (end - pos < 5 || Int32(pos) != 16 || end - pos - 5 < 16 || m_data[pos + 4] != 0x04) return false;
            *static_cast<storage::Guid*>(out) = storage::Guid::FromBytes(m_data + pos + 5);
            pos += 5 + 16;
            return true;
        }
        std::string_view text;
        // Text is accepted too, as long as TryParse can make a GUID of it.
        if (!IsText(type) || !StringBytes(pos, end, text) || !IsUtf8(text)) return false;
        auto guid = storage::Guid::TryParse(text);
        if (!guid) return false;
        *static_cast<storage::Guid*>(out) = *guid;
        return true;
    }

    // A defined member's number, or a single member name in any case.
    bool Enum(const Plan& plan, uint8_t type, size_t& pos, size_t end, void* out) const {
        const storage::EnumInfo& info = *plan.type->enumInfo;
        if (IsText(type)) {
            std::string_view text;
            if (!StringBytes(pos, end, text) || !IsUtf8(text) || text.empty()) return false;
            auto first = static_cast<unsigned char>(text.front());
            // Padded text, numbers written as text and comma lists are not resolved here, so they
            // go to the tree path. The casts are needed because isspace is undefined for negative
            // char values.
            if (std::isspace(first) || std::isspace(static_cast<unsigned char>(text.back())) ||
                (first >= '0' && first <= '9') || first == '-' || first == '+' ||
                text.find(',') != std::string_view::npos)
                return false;
            // The first member whose name matches in any case wins, so declaration order decides
            // between names that differ only in case.
            for (const auto& member : info.members)
                if (storage::EqualsIgnoreCase(member.name, text)) {
                    info.set(out, member.value);
                    return true;
                }
            return false;
        }
        bool negative;
        uint64_t magnitude;
        if (!Integer(type, pos, end, negative, magnitude) || !storage::FitsRange(info.underlying, negative, magnitude))
            return false;
        // An unsigned 64-bit number above the signed range turns into the negative number with the
        // same bits before it is looked up.
        int64_t number = Signed(negative, magnitude);
        // Numbers that no member has are refused here, even when the underlying type could hold
        // them.
        if (!info.FindValue(number)) return false;
        info.set(out, number);
        return true;
    }

    bool Array(const Plan& plan, size_t begin, size_t limit, int depth, void* out) {
        size_t end;
        if (!Frame(begin, limit, depth, end)) return false;
        const TypeDescriptor& type = *plan.type;
        // The document's elements replace what the container held; nothing is merged.
        type.clear(out);
        // Stays null for a list, whose elements are built in place, and otherwise frees the spare
        // element on every way out, including the early returns.
        std::unique_ptr<void, void (*)(void*)> item(nullptr, type.element->destroy);
        if (plan.op == Op::Set) item.reset(type.element->create());
        for (size_t pos = begin + 4; pos < end;) {
            uint8_t elementType = m_data[pos++];
            std::string_view ignored;
            if (!CString(pos, end, ignored)) return false;
            if (plan.op == Op::List) {
                // `append` adds an element and gives its address. If reading it fails, a partly
                // filled list remains, but it belongs to the spare record that TryRead discards.
                if (!Value(*plan.element, elementType, pos, end, depth, type.append(out))) return false;
            } else {
                // One spare serves all elements, which works because Value overwrites its target:
                // nested records are reset and nested containers cleared first.
                if (!Value(*plan.element, elementType, pos, end, depth, item.get())) return false;
                type.insert(out, item.get()); // a set drops duplicates silently
            }
        }
        return true;
    }

    bool Map(const Plan& plan, size_t begin, size_t limit, int depth, void* out) {
        size_t end;
        if (!Frame(begin, limit, depth, end)) return false;
        const TypeDescriptor& type = *plan.type;
        type.clear(out);
        // Matched exactly, a key met twice is refused by the map itself; only keys that
        // are equal ignoring case need the key set.
        KeySet& keys = Keys(depth);
        std::unique_ptr<void, void (*)(void*)> item(nullptr, type.element->destroy);
        std::string key;
        for (size_t pos = begin + 4; pos < end;) {
            uint8_t elementType = m_data[pos++];
            std::string_view name;
            if (!CString(pos, end, name)) return false;
            // Both branches refuse a key with broken UTF-8. When case counts, the key set stays
            // empty and the Distinct call at the end is trivially true.
            if (m_ignoreCase ? !keys.Add(name) : !IsUtf8(name)) return false;
            key.assign(name);
            if (type.emplaceKey) {
                void* slot = type.emplaceKey(out, &key);
                // A null slot means the map did not take the key, so the document is given up.
                if (!slot || !Value(*plan.element, elementType, pos, end, depth, slot)) return false;
                continue;
            }
            // Created at the first entry, so an empty map or one with `emplaceKey` does not pay
            // for it.
            if (!item) item.reset(type.element->create());
            if (!Value(*plan.element, elementType, pos, end, depth, item.get())) return false;
            if (!type.emplace(out, &key, item.get())) return false;
        }
        return keys.Distinct();
    }

    // Checks an element the record does not take as the tree reader would read it.
    bool Skip(uint8_t type, size_t& pos, size_t end, int depth) {
        // Checks and moves in one step, for payloads of fixed size; `pos` stays put when too few
        // bytes are left.
        auto need = [&](size_t bytes) {
            if (end - pos < bytes) return false;
            pos += bytes;
            return true;
        };
        switch (type) {
        case 0x01:
        case 0x09:
        case 0x11:
        case 0x12:
            return need(8);
        case 0x02:
        case 0x0D:
        case 0x0E: {
            std::string_view text;
            return StringBytes(pos, end, text);
        }
        case 0x03:
        case 0x04: {
            size_t childEnd;
            // A nested value counts one level deeper even though it is not stored, so the nesting
            // limit holds for unknown keys as well.
            if (!Frame(pos, end, depth + 1, childEnd)) return false;
            // Only documents need distinct, well-formed names. Array element names are dropped by
            // the tree reader unchecked, so they get no set.
            KeySet* keys = type == 0x03 ? &Keys(depth + 1) : nullptr;
            // Walks with its own position, so `pos` stays on the nested length that is read again
            // below to step over the whole value.
            for (size_t p = pos + 4; p < childEnd;) {
                uint8_t elementType = m_data[p++];
                std::string_view name;
                if (!CString(p, childEnd, name)) return false;
                if (keys && !keys->Add(name)) return false;
                // Deeper levels may add key sets to the deque, which leaves the pointer `keys`
                // valid.
                if (!Skip(elementType, p, childEnd, depth + 1)) return false;
            }
            if (keys && !keys->Distinct()) return false;
            pos += static_cast<size_t>(Int32(pos));
            return true;
        }
        case 0x05: {
            if (end - pos < 5) return false;
            int32_t n = Int32(pos);
            if (n < 0 || static_cast<size_t>(n) > end - pos - 5) return false;
            if (m_data[pos + 4] == 0x04 && n != 16) return false;
            pos += 5 + static_cast<size_t>(n);
            return true;
        }
        case 0x06:
        case 0x0A:
            return true;
        case 0x07:
            return need(12);
        case 0x08:
            return need(1);
        case 0x0B: {
            std::string_view pattern, options;
            // The payload is two C-strings in a row, and both must end within the enclosing
            // document.
            return CString(pos, end, pattern) && CString(pos, end, options);
        }
        case 0x10:
            return need(4);
        case 0x13: {
            if (end - pos < 16) return false;
            storage::Decimal d;
            std::memcpy(&d.flags, m_data + pos + 12, 4);
            if (!d.IsValid()) return false;
            pos += 16;
            return true;
        }
        // Without a known code the payload's size is unknown, so the next element cannot be found.
        default:
            return false;
        }
    }

    const TessalSerializer& m_serializer;
    const uint8_t* m_data;
    bool m_ignoreCase;
    std::deque<KeySet> m_keys; // a deque: growing keeps the outer levels' sets in place
};

} // namespace

bool BsonRecordReader::TryRead(const TessalSerializer& serializer, const TypeDescriptor& type,
                               std::span<const uint8_t> document, void* result) {
    // A mapping decides member lookups and concrete types itself.
    if (serializer.mapping || type.kind != TypeKind::Record || !type.create || !type.moveAssign) return false;
    const Plan& plan = Plans::Instance().For(type);
    // Abstract records, records without a default and those with writable public properties end
    // here with op None.
    if (plan.op != Op::Record || document.size() < 5) return false;
    const uint32_t declared = BsonBytes::UInt32(document.data());
    // The span must hold exactly one document, with nothing after it. A negative length, read
    // unsigned, does not match either.
    if (declared != document.size()) return false;
    // Filled apart, so that giving up leaves `result` as it was.
    std::unique_ptr<void, void (*)(void*)> record(type.create(), type.destroy);
    Reader reader(serializer, document.data());
    // Starts at depth 1 like the tree reader, so both refuse the same nesting. On failure the
    // spare is freed by `destroy` and `result` is not touched.
    if (!reader.Record(plan, 0, document.size(), 1, record.get())) return false;
    type.moveAssign(result, record.get());
    return true;
}

} // namespace Tessal::Common::Serialization::Parsing
