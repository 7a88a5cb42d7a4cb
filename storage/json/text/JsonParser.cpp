#include "storage/json/text/JsonParser.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/extensions/StringExtensions.h"
#include "storage/Decimal.h"
#include "storage/io/Utf8.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/JsonContext.h"
#include "storage/json/text/JsonStrings.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"

namespace VARNOK::Components::Json::Internal {

namespace {

namespace Utf8 = Tessal::Common::Utility::Utf8;

std::atomic<int32_t> g_builderCapacity{2000};

// The outcome of the calling thread's last parse. Kept per thread because the
// event log parses on a worker while the main thread parses settings and analytics.
struct LastDecode {
    int32_t errorIndex = -1;
    std::string snippet; // cut out when the failure is recorded; empty for an absent text
};
thread_local LastDecode t_lastDecode;

constexpr int32_t kMaximumDepth = JsonContext::MaximumNestingDepth;

// Character classes of the reader.
enum : uint8_t {
    kBlank = 1,           // skipped between tokens
    kNumberChar = 2,      // part of a number text
    kPointOrExponent = 4, // makes a number text floating-point
    kStringSpecial = 8,   // ends a plain run in a string
};

struct CharClasses {
    uint8_t of[256];
    constexpr CharClasses() : of() {
        for (int c : {' ', '\t', '\n', '\r'})
            of[c] |= kBlank;
        for (int c = '0'; c <= '9'; ++c)
            of[c] |= kNumberChar;
        for (int c = 'a'; c <= 'f'; ++c)
            of[c] |= kNumberChar;
        for (int c = 'A'; c <= 'F'; ++c)
            of[c] |= kNumberChar;
        for (int c : {'+', '-', '.', 'x', 'X'})
            of[c] |= kNumberChar;
        for (int c : {'.', 'e', 'E'})
            of[c] |= kPointOrExponent;
        of[static_cast<int>('"')] |= kStringSpecial;
        of[static_cast<int>('\\')] |= kStringSpecial;
    }
};
constexpr CharClasses kClasses;

inline uint8_t ClassOf(char c) {
    return kClasses.of[static_cast<unsigned char>(c)];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether a text is plain ASCII, and so valid UTF-8, without a call: names are
// short and nearly always ASCII.
inline bool IsAscii(std::string_view text) {
    uint64_t seen = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        seen |= word;
    }
    for (; i < text.size(); ++i)
        seen |= static_cast<unsigned char>(text[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

// The containers of one parse are laid out one after another in chunks, in the
// order a tree is later walked (written, destroyed), instead of wherever the heap
// has a hole: the walk then runs along memory rather than jumping. Each container
// counts as a user of its chunk, as does the parse while it fills the chunk; the
// chunk goes with its last user, on whatever thread that is.
struct alignas(16) ParseChunk {
    std::atomic<size_t> users{1};
};

inline void ReleaseChunk(ParseChunk* chunk) {
    if (chunk->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~ParseChunk();
        ::operator delete(static_cast<void*>(chunk));
    }
}

class ChunkArena {
public:
    ChunkArena() = default;
    ChunkArena(const ChunkArena&) = delete;
    ChunkArena& operator=(const ChunkArena&) = delete;
    ~ChunkArena() {
        if (m_chunk) ReleaseChunk(m_chunk);
    }

    // Makes room for `bytes` in the current chunk, a new one sized from the text
    // still to read (a tree takes about four times its text) when it is full.
    ParseChunk* Prepare(size_t bytes, size_t textLeft) {
        if (m_chunk && static_cast<size_t>(m_end - m_at) >= bytes) return m_chunk;
        if (m_chunk) ReleaseChunk(m_chunk);
        size_t capacity = std::clamp<size_t>(textLeft * 4, kSmallest, kLargest);
        capacity = (std::max(capacity, bytes) + 15) & ~size_t{15};
        void* block = ::operator new(sizeof(ParseChunk) + capacity);
        m_chunk = new (block) ParseChunk();
        m_at = static_cast<char*>(block) + sizeof(ParseChunk);
        m_end = m_at + capacity;
        return m_chunk;
    }
    // Room that Prepare made for the chunk's new user.
    void* Take(ParseChunk* chunk, size_t bytes) {
        if (chunk != m_chunk || static_cast<size_t>(m_end - m_at) < bytes) throw std::bad_alloc();
        chunk->users.fetch_add(1, std::memory_order_relaxed);
        void* room = m_at;
        m_at += (bytes + 15) & ~size_t{15};
        return room;
    }

private:
    static constexpr size_t kSmallest = 512, kLargest = 64 * 1024;
    ParseChunk* m_chunk = nullptr;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// What a shared container's control block allocates and frees itself with: one
// block taken from the arena, given back to its chunk.
template <class T>
class ChunkAllocator {
public:
    using value_type = T;
    ChunkAllocator(ChunkArena& arena, ParseChunk* chunk) : m_arena(&arena), m_chunk(chunk) {}
    template <class U>
    ChunkAllocator(const ChunkAllocator<U>& other) : m_arena(other.m_arena), m_chunk(other.m_chunk) {}

    T* allocate(size_t n) { return static_cast<T*>(m_arena->Take(m_chunk, n * sizeof(T))); }
    void deallocate(T*, size_t) { ReleaseChunk(m_chunk); }
    friend bool operator==(const ChunkAllocator& a, const ChunkAllocator& b) { return a.m_chunk == b.m_chunk; }

private:
    template <class U>
    friend class ChunkAllocator;
    ChunkArena* m_arena; // used only while the parse allocates
    ParseChunk* m_chunk;
};

} // namespace

// One parse, in one pass over the text: the position every step moves and the
// nesting guard. Members and elements wait on a stack until their container
// closes; their texts stay views of the input (or of the decoded escapes) until
// then, so that each text is built once, in its final place, and each container
// is allocated at its final size.
class JsonTextReader {
public:
    explicit JsonTextReader(std::string_view text)
        : m_begin(text.data()), m_at(text.data()), m_end(text.data() + text.size()),
          m_scratch(t_scratch.inUse ? m_ownScratch : t_scratch), m_items(m_scratch.items),
          m_decoded(m_scratch.decoded) {
        m_scratch.inUse = true;
    }
    JsonTextReader(const JsonTextReader&) = delete;
    JsonTextReader& operator=(const JsonTextReader&) = delete;
    ~JsonTextReader() {
        m_items.clear();
        m_decoded.clear();
        // What an unusually large text needed is not kept.
        if (m_items.capacity() > kKeptItems) std::vector<Item>().swap(m_items);
        if (m_decoded.capacity() > kKeptDecoded) std::string().swap(m_decoded);
        m_scratch.inUse = false;
    }

    JsonValue ParseTop(bool& success) {
        m_items.emplace_back();
        ParseValue(0, success);
        if (m_tooDeep) {
            success = false;
            m_at = m_begin + m_tooDeepIndex;
            return JsonValue();
        }
        return ValueOf(m_items[0]);
    }

    size_t Index() const { return static_cast<size_t>(m_at - m_begin); }

private:
    // A text of the input or, when it held escapes, of the decoded buffer.
    struct Span {
        size_t at;
        size_t length;
        bool decoded;
    };
    // A member or element waiting for its container to close. Plain data but for
    // the containers, so that waiting costs no more than the value's bytes.
    struct Item {
        // Only what tells the kind is set up front: a waiting item is made per value.
        Item() : kind(JsonValueKind::Null) {}
        Span key;  // members only
        Span text; // String
        JsonValueKind kind;
        union {
            bool flag;
            int32_t int32;
            int64_t int64;
            double real;
        };
        JsonDictPtr dict;
        JsonListPtr list;
    };

    std::string_view View(const Span& span) const {
        return {(span.decoded ? m_decoded.data() : m_begin) + span.at, span.length};
    }
    // Calls make(x) with what the item's value is constructed from.
    template <class Make>
    decltype(auto) WithValueOf(Item& item, Make&& make) const {
        switch (item.kind) {
        case JsonValueKind::Bool:
            return make(item.flag);
        case JsonValueKind::Int32:
            return make(item.int32);
        case JsonValueKind::Int64:
            return make(item.int64);
        case JsonValueKind::Double:
            return make(item.real);
        case JsonValueKind::String:
            return make(View(item.text));
        case JsonValueKind::Dict:
            return make(std::move(item.dict));
        case JsonValueKind::List:
            return make(std::move(item.list));
        default:
            return make(nullptr);
        }
    }
    JsonValue ValueOf(Item& item) const {
        return WithValueOf(item, [](auto&& from) { return JsonValue(std::forward<decltype(from)>(from)); });
    }

    void SkipBlanks() {
        // Worked on a copy of the position, which the compiler keeps in a register.
        const char* at = m_at;
        const char* const end = m_end;
        while (at != end && (ClassOf(*at) & kBlank)) {
            // Indentation repeats one character; eight of it are passed at a time.
            const char c = *at++;
            if (c != '\n' || end - at < 9 || (*at != '\t' && *at != ' ')) continue;
            const uint64_t run = 0x0101010101010101ull * static_cast<unsigned char>(*at);
            for (;;) {
                uint64_t bytes;
                std::memcpy(&bytes, at, 8);
                if (uint64_t differ = bytes ^ run) {
                    at += std::countr_zero(differ) / 8;
                    break;
                }
                at += 8;
                if (end - at < 8) break;
            }
        }
        m_at = at;
    }

    void SkipBlanksAndCommas() {
        SkipBlanks();
        while (m_at != m_end && *m_at == ',') {
            ++m_at;
            SkipBlanks();
        }
    }

    // The words match without looking at what follows them.
    bool IsWordAt(std::string_view word) const {
        return static_cast<size_t>(m_end - m_at) >= word.size() && std::memcmp(m_at, word.data(), word.size()) == 0;
    }
    bool Word(std::string_view word) {
        if (!IsWordAt(word)) return false;
        m_at += word.size();
        return true;
    }

    // Whether a token starts at the current character: the punctuation, a quote, a
    // number's first character or one of the words.
    bool TokenStartsHere() const {
        switch (*m_at) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case '"':
        case ':':
        case '-':
            return true;
        case 'f':
            return IsWordAt("false");
        case 't':
            return IsWordAt("true");
        case 'n':
            return IsWordAt("null");
        default:
            return *m_at >= '0' && *m_at <= '9';
        }
    }

    // Reads past the token at the current character, as a token is read where
    // another was expected: one character, or a whole word.
    void SkipToken() {
        if (m_at == m_end || !TokenStartsHere()) return;
        switch (*m_at) {
        case 'f':
            m_at += 5;
            return;
        case 't':
        case 'n':
            m_at += 4;
            return;
        default:
            ++m_at;
        }
    }

    // One value into the waiting item at `at` (a nested container adds items, so
    // it is found again afterwards); false in `success` when no value starts here,
    // with the position left where it was.
    void ParseValue(size_t at, bool& success) {
        const char* start = m_at;
        SkipBlanks();
        if (m_at != m_end) {
            switch (*m_at) {
            case '{':
                if (JsonDictPtr dict = ParseObject()) { // a malformed object is null
                    m_items[at].dict = std::move(dict);
                    m_items[at].kind = JsonValueKind::Dict;
                }
                return;
            case '[':
                if (JsonListPtr list = ParseArray()) {
                    m_items[at].list = std::move(list);
                    m_items[at].kind = JsonValueKind::List;
                }
                return;
            default:
                break;
            }
            Item& item = m_items[at];
            switch (*m_at) {
            case '"':
                if (ParseString(item.text)) item.kind = JsonValueKind::String; // a text cut off is null
                return;
            case 't':
                if (Word("true")) {
                    item.kind = JsonValueKind::Bool;
                    item.flag = true;
                    return;
                }
                break;
            case 'f':
                if (Word("false")) {
                    item.kind = JsonValueKind::Bool;
                    item.flag = false;
                    return;
                }
                break;
            case 'n':
                if (Word("null")) return;
                break;
            default:
                if (*m_at == '-' || (*m_at >= '0' && *m_at <= '9')) {
                    ParseNumber(item);
                    return;
                }
            }
        }
        m_at = start;
        success = false;
    }

    // Entering a container: past the limit the whole parse fails at that bracket.
    bool Enter() {
        if (++m_depth <= kMaximumDepth) return true;
        m_tooDeep = true;
        m_tooDeepIndex = Index();
        return false;
    }

    // A container being read, complete or not: on leaving, its waiting items and
    // decoded texts go.
    struct Frame {
        JsonTextReader& reader;
        size_t firstItem;
        size_t decodedSize;
        explicit Frame(JsonTextReader& r) : reader(r), firstItem(r.m_items.size()), decodedSize(r.m_decoded.size()) {}
        ~Frame() {
            reader.m_items.resize(firstItem);
            reader.m_decoded.resize(decodedSize);
            --reader.m_depth;
        }
    };

    // None for a malformed object.
    JsonDictPtr ParseObject() {
        if (!Enter()) return nullptr;
        Frame frame(*this);
        ++m_at; // {
        for (;;) {
            SkipBlanksAndCommas();
            if (m_at == m_end) return nullptr;
            if (*m_at == '}') {
                ++m_at;
                return CloseObject(frame.firstItem);
            }
            if (!TokenStartsHere()) return nullptr;
            const size_t at = m_items.size();
            if (!ParseString(m_items.emplace_back().key)) return nullptr;
            KeepNameAsWritten(m_items.back().key);
            SkipBlanks();
            if (m_at == m_end) return nullptr;
            if (*m_at != ':') {
                SkipToken();
                return nullptr;
            }
            ++m_at;
            if (ParseScalar(at)) continue;
            bool success = true;
            ParseValue(at, success);
            if (!success || m_tooDeep) return nullptr;
        }
    }

    // The common values read in place, without going through ParseValue: a text or a
    // number after the blanks. False when the value is of another kind.
    [[gnu::always_inline]] bool ParseScalar(size_t at) {
        SkipBlanks();
        if (m_at == m_end) return false;
        const char c = *m_at;
        if (c == '"') {
            Item& item = m_items[at];
            if (ParseString(item.text)) item.kind = JsonValueKind::String; // a text cut off is null
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            ParseNumber(m_items[at]);
            return true;
        }
        return false;
    }

    JsonListPtr ParseArray() {
        if (!Enter()) return nullptr;
        Frame frame(*this);
        ++m_at; // [
        for (;;) {
            SkipBlanksAndCommas();
            if (m_at == m_end) return nullptr;
            if (*m_at == ']') {
                ++m_at;
                return CloseArray(frame.firstItem);
            }
            const size_t at = m_items.size();
            m_items.emplace_back();
            if (ParseScalar(at)) continue;
            bool success = true;
            ParseValue(at, success);
            if (!success || m_tooDeep) return nullptr;
        }
    }

    // A shared T in the arena; its control block holds the allocator besides T.
    template <class T>
    std::shared_ptr<T> MakeShared() {
        constexpr size_t kBlock = sizeof(T) + 64;
        ParseChunk* chunk = m_arena.Prepare(kBlock, static_cast<size_t>(m_end - m_at));
        return std::allocate_shared<T>(ChunkAllocator<T>(m_arena, chunk));
    }

    JsonListPtr CloseArray(size_t first) {
        auto list = MakeShared<JsonList>();
        list->reserve(m_items.size() - first);
        for (size_t i = first; i < m_items.size(); ++i)
            WithValueOf(m_items[i], [&](auto&& from) { list->emplace_back(std::forward<decltype(from)>(from)); });
        return list;
    }

    // Members in text order under the rule of JsonDict::Set: a repeated name keeps
    // its first place and takes the last value.
    // A dictionary and room for its entries in one allocation.
    template <size_t N>
    struct DictWithRoom {
        DictWithRoom() : dict(JsonDict::Room(reinterpret_cast<JsonDict::Entry*>(room), N)) {}
        JsonDict dict;
        alignas(JsonDict::Entry) unsigned char room[N * sizeof(JsonDict::Entry)];
    };
    template <size_t N>
    JsonDictPtr MakeDictWithRoom() {
        auto block = MakeShared<DictWithRoom<N>>();
        JsonDict* dict = &block->dict;
        return JsonDictPtr(std::move(block), dict);
    }
    // A dictionary with room for exactly `count` entries, 1 <= count <= sizeof...(N).
    template <size_t... N>
    JsonDictPtr MakeDictWithRoomFor(size_t count, std::index_sequence<N...>) {
        JsonDictPtr dict;
        (void)((count == N + 1 && (dict = MakeDictWithRoom<N + 1>(), true)) || ...);
        return dict;
    }
    JsonDictPtr MakeDict(size_t count) {
        constexpr size_t kMostWithRoom = 8;
        if (count == 0) return MakeShared<JsonDict>();
        if (count <= kMostWithRoom) return MakeDictWithRoomFor(count, std::make_index_sequence<kMostWithRoom>());
        auto dict = MakeShared<JsonDict>();
        dict->m_entries.reserve(count);
        return dict;
    }

    JsonDictPtr CloseObject(size_t first) {
        const size_t count = m_items.size() - first;
        JsonDictPtr dict = MakeDict(count);
        auto& entries = dict->m_entries;
        auto append = [&](std::string_view key, Item& item) {
            WithValueOf(item, [&](auto&& from) {
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                     std::forward_as_tuple(std::forward<decltype(from)>(from)));
            });
        };
        constexpr size_t kNotFound = static_cast<size_t>(-1);
        if (count < JsonDict::kIndexFrom) {
            // Small objects have no index; a mask of the names' lengths and first
            // characters spares the search for most names seen for the first time.
            uint64_t seen = 0;
            for (size_t i = first; i < m_items.size(); ++i) {
                Item& item = m_items[i];
                std::string_view key = View(item.key);
                size_t hash = key.size() * 7 + (key.empty() ? 0 : static_cast<unsigned char>(key[0]));
                uint64_t bit = uint64_t{1} << (hash & 63);
                if (seen & bit) {
                    size_t index = dict->FindIndex(key);
                    if (index != kNotFound) {
                        entries[index].second = ValueOf(item);
                        continue;
                    }
                }
                seen |= bit;
                append(key, item);
            }
        } else {
            for (size_t i = first; i < m_items.size(); ++i) {
                Item& item = m_items[i];
                std::string_view key = View(item.key);
                size_t index = dict->FindIndex(key);
                if (index != kNotFound) {
                    entries[index].second = ValueOf(item);
                    continue;
                }
                append(key, item);
                dict->IndexAppended();
            }
        }
        return dict;
    }

    // Reads \u digits: four characters, blanks around the hex digits allowed.
    static uint32_t ParseUnicodeUnit(std::string_view digits) {
        digits = Tessal::Common::Extensions::StringExtensions::Trim(digits);
        if (digits.empty()) throw FormatException();
        uint32_t unit = 0;
        for (char c : digits) {
            int digit = HexDigit(c);
            if (digit < 0) throw FormatException();
            unit = unit * 16 + static_cast<uint32_t>(digit);
        }
        return unit;
    }

    // Escaped UTF-16 units become UTF-8; a high and a low surrogate that follow
    // each other become one code point.
    static void AppendUnit(std::string& out, uint32_t unit, uint32_t& pendingHigh) {
        if (pendingHigh) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                Utf8::AppendKeepingSurrogates(out, Utf8::CombineSurrogates(pendingHigh, unit));
                pendingHigh = 0;
                return;
            }
            Utf8::AppendKeepingSurrogates(out, pendingHigh);
            pendingHigh = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh = unit;
        else
            Utf8::AppendKeepingSurrogates(out, unit);
    }

    // Moves to the next quote or backslash, or to the end.
    [[gnu::always_inline]] void SkipPlainText() {
        // Eight bytes at a time while they hold neither.
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        const char* at = m_at;
        const char* const end = m_end;
        while (end - at >= 8) {
            uint64_t bytes;
            std::memcpy(&bytes, at, 8);
            const uint64_t quote = bytes ^ (kOnes * '"'), backslash = bytes ^ (kOnes * '\\');
            const uint64_t found = (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHighs;
            if (found) {
                m_at = at + std::countr_zero(found) / 8;
                return;
            }
            at += 8;
        }
        while (at != end && !(ClassOf(*at) & kStringSpecial))
            ++at;
        m_at = at;
    }

    // A name with bytes that are no UTF-8 holds U+FFFD for each, the form the writer
    // gives it, so names the writer cannot tell apart are one member here too.
    void KeepNameAsWritten(Span& span) {
        std::string_view name = View(span);
        if (IsAscii(name) || Utf8::IsValidKeepingSurrogates(name)) return;
        std::string sanitized = Utf8::SanitizeKeepingSurrogates(name); // before m_decoded may move
        span = {m_decoded.size(), sanitized.size(), true};
        m_decoded += sanitized;
    }

    // Skips the character that opens the text without looking at it, as a member
    // name does too. False for a text cut off by the end of the input.
    [[gnu::always_inline]] bool ParseString(Span& span) {
        ++m_at;
        const char* start = m_at;
        SkipPlainText();
        if (m_at == m_end) return false;
        if (*m_at == '"') {
            span = {static_cast<size_t>(start - m_begin), static_cast<size_t>(m_at - start), false};
            ++m_at;
            return true;
        }
        // A text with escapes is decoded behind the texts still waiting.
        const size_t at = m_decoded.size();
        m_decoded.append(start, m_at);
        if (!DecodeEscapes(m_decoded)) return false;
        span = {at, m_decoded.size() - at, true};
        return true;
    }

    // From a backslash up to and past the closing quote.
    bool DecodeEscapes(std::string& out) {
        uint32_t pendingHigh = 0;
        auto flush = [&] {
            if (pendingHigh) Utf8::AppendKeepingSurrogates(out, pendingHigh);
            pendingHigh = 0;
        };
        for (;;) {
            if (m_at == m_end) return false;
            const char* run = m_at;
            SkipPlainText();
            if (m_at != run) {
                flush();
                out.append(run, m_at);
                continue;
            }
            char c = *m_at++;
            if (c == '"') {
                flush();
                return true;
            }
            if (m_at == m_end) return false;
            char escaped = *m_at++;
            if (escaped == 'u') {
                if (m_end - m_at < 4) return false;
                uint32_t unit = ParseUnicodeUnit(std::string_view(m_at, 4));
                m_at += 4;
                AppendUnit(out, unit, pendingHigh);
                continue;
            }
            flush();
            // an unknown escape is dropped with its backslash
            if (char plain = storage::UnescapedJsonChar(escaped)) {
                out.push_back(plain);
            } else if (static_cast<unsigned char>(escaped) >= 0x80) {
                // the whole character, not just its first byte: the rest would be no UTF-8
                --m_at;
                size_t used = 0;
                Utf8::DecodeKeepingSurrogates(std::string_view(m_at, static_cast<size_t>(m_end - m_at)), used);
                m_at += used;
            }
        }
    }

    void ParseNumber(Item& item) {
        const char* start = m_at;
        // Decimal integers too short to overflow are read at once; anything else is
        // scanned and handed to the general readers.
        {
            const char* p = start + (*start == '-');
            const char* digitsEnd = std::min(m_end, p + 18);
            int64_t value = 0;
            const char* first = p;
            for (; p != digitsEnd; ++p) {
                auto digit = static_cast<unsigned>(*p - '0');
                if (digit > 9) break;
                value = value * 10 + static_cast<int64_t>(digit);
            }
            if (p != first && (p == m_end || !(ClassOf(*p) & kNumberChar))) {
                m_at = p;
                item.kind = JsonValueKind::Int64;
                item.int64 = *start == '-' ? -value : value;
                return;
            }
            // The sign and digits read so far are number characters of no class
            // that matters below; the scan goes on from where they stopped.
            m_at = p;
        }
        uint8_t classes = 0;
        while (m_at != m_end) {
            uint8_t c = ClassOf(*m_at);
            if (!(c & kNumberChar)) break;
            classes |= c;
            ++m_at;
        }
        std::string_view number(start, static_cast<size_t>(m_at - start));
        if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X'))
            return ParseHex(item, number.substr(2));
        // An exponent makes a floating-point number too, so that what the writer
        // writes as 1E+20 reads back.
        if (classes & kPointOrExponent) {
            item.real = ParseDouble(number);
            item.kind = JsonValueKind::Double;
            return;
        }
        item.kind = JsonValueKind::Int64;
        item.int64 = ParseInt64(number);
    }

    static void ParseHex(Item& item, std::string_view digits) {
        if (digits.size() > 16) throw OverflowException("Value was either too large or too small for an Int64.");
        uint64_t bits = 0;
        for (char c : digits) {
            int digit = HexDigit(c);
            if (digit < 0) throw FormatException("Could not find any recognizable digits.");
            bits = bits << 4 | static_cast<uint64_t>(digit);
        }
        if (digits.size() <= 8) {
            item.int32 = static_cast<int32_t>(static_cast<uint32_t>(bits));
            item.kind = JsonValueKind::Int32;
        } else {
            item.int64 = static_cast<int64_t>(bits);
            item.kind = JsonValueKind::Int64;
        }
    }

    // The waiting items and decoded texts of the parses on one thread, kept between
    // them so that a parse starts with room.
    struct Scratch {
        std::vector<Item> items;
        std::string decoded;
        bool inUse = false;
    };
    static constexpr size_t kKeptItems = 4096;
    static constexpr size_t kKeptDecoded = size_t{1} << 20;
    static thread_local Scratch t_scratch;

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    int32_t m_depth = 0;
    bool m_tooDeep = false;
    size_t m_tooDeepIndex = 0;
    ChunkArena m_arena;
    Scratch m_ownScratch; // a parse begun while another is under way on this thread
    Scratch& m_scratch;
    std::vector<Item>& m_items;
    std::string& m_decoded;
};

thread_local JsonTextReader::Scratch JsonTextReader::t_scratch;

namespace {

// The output of one write: a buffer kept per thread, so a write of a large tree
// neither regrows nor touches fresh memory; the result is copied out at its final
// size. The writer keeps its own position in it.
class OutputBuffer {
public:
    OutputBuffer() : m_storage(t_inUse ? m_own : t_storage), m_owner(!t_inUse) {
        t_inUse = true;
        size_t wanted = static_cast<size_t>(std::max(JsonParser::BuilderCapacity(), 0));
        if (m_storage.size() < wanted) m_storage.resize(wanted);
    }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() {
        if (!m_owner) return;
        t_inUse = false;
        // A very large write does not keep its memory for the thread's lifetime.
        if (m_storage.size() > kKeptCapacity) std::string().swap(m_storage);
    }

    char* Begin() { return m_storage.data(); }
    char* End() { return m_storage.data() + m_storage.size(); }
    // Room for n characters after `at`, which moves with the buffer.
    [[gnu::noinline]] char* Grow(char* at, size_t n) {
        size_t used = static_cast<size_t>(at - m_storage.data());
        m_storage.resize(std::max(m_storage.size() * 2, used + n + 4096));
        return m_storage.data() + used;
    }
    std::string Take(const char* at) const {
        return std::string(m_storage.data(), static_cast<size_t>(at - m_storage.data()));
    }

private:
    static constexpr size_t kKeptCapacity = size_t{4} << 20;
    static thread_local std::string t_storage;
    static thread_local bool t_inUse;

    std::string m_own; // a write begun while another is under way on this thread
    std::string& m_storage;
    bool m_owner;
};

thread_local std::string OutputBuffer::t_storage;
thread_local bool OutputBuffer::t_inUse = false;

// A line feed and a tab per level, for every depth a write reaches, with room
// past the deepest so that a short indentation is copied as two words.
struct Indentation {
    char text[kMaximumDepth + 17];
    constexpr Indentation() : text() {
        text[0] = '\n';
        for (size_t i = 1; i < sizeof text; ++i)
            text[i] = '\t';
    }
};
constexpr Indentation kIndentation;

#if !defined(__SSE2__)
// The low n bytes of a word, for n from 0 to 8.
constexpr uint64_t kLowBytes[] = {
    0, 0xFFull, 0xFFFFull, 0xFFFFFFull, 0xFFFFFFFFull, 0xFFFFFFFFFFull, 0xFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFull, ~0ull};
#endif

// One write: the output buffer and the options of the context. Room is made
// once per member or element for everything but long texts, which make their own.
class Writer {
public:
    Writer(OutputBuffer& out, bool removeWhitespace)
        : m_out(out), m_at(out.Begin()), m_end(out.End()), m_removeWhitespace(removeWhitespace) {}

    bool WriteValue(const JsonValue& value) {
        Reserve(kItemRoom);
        return WriteItem(value);
    }
    std::string Take() const { return m_out.Take(m_at); }

    // The room protocol of storage::WriteJsonString.
    [[gnu::always_inline]] char* Reserve(size_t n) {
        if (static_cast<size_t>(m_end - m_at) < n) {
            m_at = m_out.Grow(m_at, n);
            m_end = m_out.End();
        }
        return m_at;
    }
    [[gnu::always_inline]] void Commit(char* end) { m_at = end; }

private:
    // The most a value other than a long text or a container writes.
    static constexpr size_t kItemRoom = 64;
    // A separator, the indentation (as two words when short), a short name with its
    // quotes and colon, and an item.
    static constexpr size_t kEntryRoom = 1 + 17 + 19 + kItemRoom;

    // Writes a value with kItemRoom made; false when it has no JSON form.
    [[gnu::always_inline]] bool WriteItem(const JsonValue& value) {
        switch (value.Kind()) {
        case JsonValueKind::Null:
            std::memcpy(m_at, "null", 4);
            m_at += 4;
            return true;
        case JsonValueKind::Bool:
            if (*value.AsBool()) {
                std::memcpy(m_at, "true", 4);
                m_at += 4;
            } else {
                std::memcpy(m_at, "false", 5);
                m_at += 5;
            }
            return true;
        case JsonValueKind::Int32:
            m_at = WriteInteger(m_at, *value.AsInt32());
            return true;
        case JsonValueKind::Int64:
            m_at = WriteInteger(m_at, *value.AsInt64());
            return true;
        case JsonValueKind::UInt64:
            WriteNumber(static_cast<double>(*value.AsUInt64()));
            return true;
        case JsonValueKind::Double:
            WriteNumber(*value.AsDouble());
            return true;
        case JsonValueKind::String:
            if (!WriteShortText(*value.AsString())) WriteString(*value.AsString());
            return true;
        case JsonValueKind::Dict:
            return WriteObject(*value.DictOrNull());
        case JsonValueKind::List:
            return WriteArray(*value.ListOrNull());
        case JsonValueKind::Other:
            return WriteOther(*value.AsOther());
        }
        return false;
    }

    // A decimal is written as the text of its digits, a character as a text of
    // one; any other kind has no JSON form and fails the write.
    bool WriteOther(const std::any& value) {
        if (const auto* decimal = std::any_cast<storage::Decimal>(&value)) {
            WriteString(decimal->ToString());
            return true;
        }
        if (const auto* unit = std::any_cast<char16_t>(&value)) {
            std::string text;
            Utf8::AppendKeepingSurrogates(text, *unit);
            WriteString(text);
            return true;
        }
        return false;
    }

    void WriteNumber(double value) {
        if (std::isinf(value)) throw JsonSerializationException("Cannot serialize infinity to JSON.");
        if (std::isnan(value)) throw JsonSerializationException("Cannot serialize NaN to JSON.");
        // "-0" would read back as the integer 0, which has no sign.
        if (value == 0 && std::signbit(value)) {
            std::memcpy(m_at, "-0.0", 4);
            m_at += 4;
            return;
        }
        m_at = WriteRoundTrip(m_at, value);
    }

    // A text of up to 16 bytes with nothing to escape, copied whole, with room for
    // 18 characters made; false (nothing written) for any other. The buffer of a
    // std::string holds at least 16 bytes: its own, or capacity() + 1 on the heap.
    [[gnu::always_inline]] bool WriteShortText(const std::string& text) {
        const size_t size = text.size();
        if (size > 16) return false;
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
        // Bytes from 0x80 up are negative as signed, so one comparison takes them
        // with the controls.
        const __m128i escaped = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        if (static_cast<uint32_t>(_mm_movemask_epi8(escaped)) & ((1u << size) - 1)) return false;
        m_at[0] = '"';
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_at + 1), bytes);
#else
        uint64_t low, high;
        std::memcpy(&low, text.data(), 8);
        std::memcpy(&high, text.data() + 8, 8);
        if ((storage::detail::FlagEscapes(low) & kLowBytes[size < 8 ? size : 8]) |
            (storage::detail::FlagEscapes(high) & kLowBytes[size > 8 ? size - 8 : 0]))
            return false;
        m_at[0] = '"';
        std::memcpy(m_at + 1, &low, 8);
        std::memcpy(m_at + 9, &high, 8);
#endif
        m_at[1 + size] = '"';
        m_at += size + 2;
        return true;
    }

    // Escapes per UTF-16 code unit, as the stored texts have always been written.
    void WriteString(const std::string& text) {
        storage::WriteJsonString<Utf8::DecodeKeepingSurrogates>(*this, text);
    }

    // A member name and its colon, with kEntryRoom made; the item's room is made again
    // after a long name.
    [[gnu::always_inline]] void WriteName(const std::string& key) {
        if (WriteShortText(key)) {
            *m_at++ = ':';
            return;
        }
        // Every invalid byte would be written as the same U+FFFD, and members
        // would merge when the text is read.
        if (!IsAscii(key) && !Utf8::IsValidKeepingSurrogates(key))
            throw JsonSerializationException("A member name is not valid UTF-8.");
        WriteString(key);
        Reserve(1 + kItemRoom);
        *m_at++ = ':';
    }

    // With room for 17 characters and the depth made.
    [[gnu::always_inline]] void WriteIndentation() {
        if (m_removeWhitespace) return;
        const size_t length = 1 + static_cast<size_t>(m_depth);
        if (length <= 16)
            std::memcpy(m_at, kIndentation.text, 16);
        else
            std::memcpy(m_at, kIndentation.text, length);
        m_at += length;
    }

    void Enter() {
        if (++m_depth > kMaximumDepth)
            throw JsonSerializationException("Nesting depth must be less than " + std::to_string(kMaximumDepth));
    }

    [[gnu::always_inline]] bool WriteEntry(const JsonDict::Entry& member) {
        WriteName(member.first);
        return WriteItem(member.second);
    }
    [[gnu::always_inline]] bool WriteEntry(const JsonValue& element) {
        return WriteItem(element);
    }

    // The members or elements after the opening bracket, each on its own line, then
    // the closing bracket on a line of the enclosing depth.
    template <class Entries>
    [[gnu::always_inline]] bool WriteEntries(const Entries& entries, char close) {
        bool first = true;
        for (const auto& entry : entries) {
            Reserve(kEntryRoom + static_cast<size_t>(m_depth));
            if (!first) *m_at++ = ',';
            first = false;
            WriteIndentation();
            if (!WriteEntry(entry)) {
                --m_depth;
                return false;
            }
        }
        --m_depth;
        Reserve(18 + static_cast<size_t>(m_depth));
        WriteIndentation();
        *m_at++ = close;
        return true;
    }

    bool WriteObject(const JsonDict& dict) {
        *m_at++ = '{';
        Enter();
        return WriteEntries(dict, '}');
    }

    bool WriteArray(const JsonList& list) {
        *m_at++ = '[';
        Enter();
        if (list.empty()) {
            --m_depth;
            *m_at++ = ']';
            return true;
        }
        return WriteEntries(list, ']');
    }

    OutputBuffer& m_out;
    char* m_at;
    char* m_end;
    bool m_removeWhitespace;
    int32_t m_depth = 0;
};

} // namespace

int32_t JsonParser::BuilderCapacity() {
    return g_builderCapacity.load(std::memory_order_relaxed);
}

void JsonParser::SetBuilderCapacity(int32_t capacity) {
    g_builderCapacity.store(capacity, std::memory_order_relaxed);
}

JsonValue JsonParser::DeserializeDom(std::string_view json) {
    JsonTextReader reader(json);
    bool success = true;
    JsonValue value = reader.ParseTop(success);
    LastDecode& last = t_lastDecode;
    if (success) {
        last.errorIndex = -1;
        last.snippet.clear();
    } else {
        size_t e = reader.Index();
        last.errorIndex = static_cast<int32_t>(e);
        size_t from = e >= 5 ? e - 5 : 0;
        size_t to = json.empty() ? 0 : std::min(e + 15, json.size() - 1) + 1;
        last.snippet = from < to ? std::string(json.substr(from, to - from)) : std::string();
    }
    return value;
}

JsonValue JsonParser::DeserializeDom(std::optional<std::string_view> json) {
    if (json) return DeserializeDom(*json);
    t_lastDecode.snippet.clear();
    return JsonValue();
}

JsonValue JsonParser::DeserializeDom(const char* json) {
    return json ? DeserializeDom(std::string_view(json)) : DeserializeDom(std::optional<std::string_view>());
}

std::optional<std::string> JsonParser::SerializeDom(const JsonValue& json, const JsonContext& context) {
    OutputBuffer out;
    Writer writer(out, context.RemoveWhitespace);
    if (!writer.WriteValue(json)) return std::nullopt;
    return writer.Take();
}

bool JsonParser::LastDecodeSuccessful() {
    return t_lastDecode.errorIndex == -1;
}

int32_t JsonParser::GetLastErrorIndex() {
    return t_lastDecode.errorIndex;
}

std::string JsonParser::GetLastErrorSnippet() {
    return t_lastDecode.errorIndex == -1 ? std::string() : t_lastDecode.snippet;
}

} // namespace VARNOK::Components::Json::Internal
