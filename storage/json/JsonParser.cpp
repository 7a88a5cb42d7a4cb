#include "storage/json/JsonParser.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>

#include "storage/Decimal.h"
#include "storage/io/Utf8.h"
#include "storage/json/JsonContext.h"
#include "storage/json/JsonDict.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonList.h"
#include "storage/json/JsonStrings.h"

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

} // namespace

// One parse, in one pass over the text: the position every step moves and the
// nesting guard. Members and elements wait on a stack until their container
// closes; their texts stay views of the input (or of the decoded escapes) until
// then, so that each text is built once, in its final place, and each container
// is allocated at its final size.
class JsonTextReader {
public:
    explicit JsonTextReader(std::string_view text)
        : m_begin(text.data()), m_at(text.data()), m_end(text.data() + text.size()) {}

    JsonValue ParseTop(bool& success) {
        Item item;
        ParseValue(item, success);
        if (m_tooDeep) {
            success = false;
            m_at = m_begin + m_tooDeepIndex;
            return JsonValue();
        }
        return ValueOf(item);
    }

    size_t Index() const { return static_cast<size_t>(m_at - m_begin); }

private:
    // A text of the input or, when it held escapes, of the decoded buffer.
    struct Span {
        size_t at = 0;
        size_t length = 0;
        bool decoded = false;
    };
    // A member or element waiting for its container to close.
    struct Item {
        Span key;
        Span text;
        bool isText = false;
        JsonValue value; // when not a text
    };

    std::string_view View(const Span& span) const {
        return {(span.decoded ? m_decoded.data() : m_begin) + span.at, span.length};
    }
    JsonValue ValueOf(Item& item) const { return item.isText ? JsonValue(View(item.text)) : std::move(item.value); }

    void SkipBlanks() {
        while (m_at != m_end && (ClassOf(*m_at) & kBlank))
            ++m_at;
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

    // One value into `item`; false in `success` when no value starts here, with the
    // position left where it was.
    void ParseValue(Item& item, bool& success) {
        const char* start = m_at;
        SkipBlanks();
        if (m_at != m_end) {
            switch (*m_at) {
            case '{':
                item.value = ParseObject();
                return;
            case '[':
                item.value = ParseArray();
                return;
            case '"':
                item.isText = ParseString(item.text); // a text cut off is null
                return;
            case 't':
                if (Word("true")) {
                    item.value = true;
                    return;
                }
                break;
            case 'f':
                if (Word("false")) {
                    item.value = false;
                    return;
                }
                break;
            case 'n':
                if (Word("null")) return;
                break;
            default:
                if (*m_at == '-' || (*m_at >= '0' && *m_at <= '9')) {
                    item.value = ParseNumber();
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

    JsonValue ParseObject() {
        if (!Enter()) return JsonValue();
        Frame frame(*this);
        ++m_at; // {
        for (;;) {
            SkipBlanksAndCommas();
            if (m_at == m_end) return JsonValue();
            if (*m_at == '}') {
                ++m_at;
                return CloseObject(frame.firstItem);
            }
            if (!TokenStartsHere()) return JsonValue();
            Item item;
            if (!ParseString(item.key)) return JsonValue();
            SkipBlanks();
            if (m_at == m_end) return JsonValue();
            if (*m_at != ':') {
                SkipToken();
                return JsonValue();
            }
            ++m_at;
            bool success = true;
            ParseValue(item, success);
            if (!success || m_tooDeep) return JsonValue();
            m_items.push_back(std::move(item));
        }
    }

    JsonValue ParseArray() {
        if (!Enter()) return JsonValue();
        Frame frame(*this);
        ++m_at; // [
        for (;;) {
            SkipBlanksAndCommas();
            if (m_at == m_end) return JsonValue();
            if (*m_at == ']') {
                ++m_at;
                return CloseArray(frame.firstItem);
            }
            Item item;
            bool success = true;
            ParseValue(item, success);
            if (!success || m_tooDeep) return JsonValue();
            m_items.push_back(std::move(item));
        }
    }

    JsonValue CloseArray(size_t first) {
        auto list = std::make_shared<JsonList>();
        list->reserve(m_items.size() - first);
        for (size_t i = first; i < m_items.size(); ++i) {
            Item& item = m_items[i];
            if (item.isText)
                list->emplace_back(View(item.text));
            else
                list->emplace_back(std::move(item.value));
        }
        return JsonValue(std::move(list));
    }

    // Members in text order under the rule of JsonDict::Set: a repeated name keeps
    // its first place and takes the last value.
    JsonValue CloseObject(size_t first) {
        auto dict = std::make_shared<JsonDict>();
        auto& entries = dict->m_entries;
        const size_t count = m_items.size() - first;
        entries.reserve(count);
        auto append = [&](std::string_view key, Item& item) {
            if (item.isText)
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                     std::forward_as_tuple(View(item.text)));
            else
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                     std::forward_as_tuple(std::move(item.value)));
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
        return JsonValue(std::move(dict));
    }

    // Reads \u digits: four characters, blanks around the hex digits allowed.
    static uint32_t ParseUnicodeUnit(std::string_view digits) {
        digits = Trim(digits);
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
                Utf8::AppendKeepingSurrogates(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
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

    // Skips the character that opens the text without looking at it, as a member
    // name does too. False for a text cut off by the end of the input.
    bool ParseString(Span& span) {
        ++m_at;
        const char* start = m_at;
        while (m_at != m_end && !(ClassOf(*m_at) & kStringSpecial))
            ++m_at;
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
            while (m_at != m_end && !(ClassOf(*m_at) & kStringSpecial))
                ++m_at;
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
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out.push_back(escaped);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            default:
                break; // an unknown escape is dropped with its backslash
            }
        }
    }

    JsonValue ParseNumber() {
        const char* start = m_at;
        uint8_t classes = 0;
        while (m_at != m_end) {
            uint8_t c = ClassOf(*m_at);
            if (!(c & kNumberChar)) break;
            classes |= c;
            ++m_at;
        }
        std::string_view number(start, static_cast<size_t>(m_at - start));
        if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X'))
            return ParseHex(number.substr(2));
        // An exponent makes a floating-point number too, so that what the writer
        // writes as 1E+20 reads back.
        if (classes & kPointOrExponent) return ParseDouble(number);
        // Decimal integers too short to overflow are read here; the rest, and every
        // malformed text, by the general reader.
        const char* digits = start + (*start == '-');
        const size_t count = static_cast<size_t>(m_at - digits);
        if (count - 1 < 18) {
            int64_t value = 0;
            const char* p = digits;
            for (; p != m_at; ++p) {
                auto digit = static_cast<unsigned>(*p - '0');
                if (digit > 9) break;
                value = value * 10 + static_cast<int64_t>(digit);
            }
            if (p == m_at) return *start == '-' ? -value : value;
        }
        return ParseInt64(number);
    }

    static JsonValue ParseHex(std::string_view digits) {
        if (digits.size() > 16) throw OverflowException("Value was either too large or too small for an Int64.");
        uint64_t bits = 0;
        for (char c : digits) {
            int digit = HexDigit(c);
            if (digit < 0) throw FormatException("Could not find any recognizable digits.");
            bits = bits << 4 | static_cast<uint64_t>(digit);
        }
        if (digits.size() <= 8) return static_cast<int32_t>(static_cast<uint32_t>(bits));
        return static_cast<int64_t>(bits);
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    int32_t m_depth = 0;
    bool m_tooDeep = false;
    size_t m_tooDeepIndex = 0;
    std::vector<Item> m_items;
    std::string m_decoded;
};

namespace {

// The output of one write: room is handed out at the end of a buffer kept per
// thread, so a write of a large tree neither regrows nor touches fresh memory;
// the result is copied out at its final size.
class OutputBuffer {
public:
    OutputBuffer() : m_storage(t_inUse ? m_own : t_storage), m_owner(!t_inUse) {
        t_inUse = true;
        size_t wanted = static_cast<size_t>(std::max(JsonParser::BuilderCapacity(), 0));
        if (m_storage.size() < wanted) m_storage.resize(wanted);
        m_at = m_storage.data();
        m_end = m_at + m_storage.size();
    }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() {
        if (!m_owner) return;
        t_inUse = false;
        // A very large write does not keep its memory for the thread's lifetime.
        if (m_storage.size() > kKeptCapacity) std::string().swap(m_storage);
    }

    char* Reserve(size_t n) {
        if (static_cast<size_t>(m_end - m_at) < n) Grow(n);
        return m_at;
    }
    void Commit(char* end) { m_at = end; }
    void Append(std::string_view text) {
        char* to = Reserve(text.size());
        std::memcpy(to, text.data(), text.size());
        m_at = to + text.size();
    }
    void Put(char c) {
        *Reserve(1) = c;
        ++m_at;
    }
    std::string Take() const { return std::string(m_storage.data(), static_cast<size_t>(m_at - m_storage.data())); }

private:
    static constexpr size_t kKeptCapacity = size_t{4} << 20;
    static thread_local std::string t_storage;
    static thread_local bool t_inUse;

    void Grow(size_t n) {
        size_t used = static_cast<size_t>(m_at - m_storage.data());
        m_storage.resize(std::max(m_storage.size() * 2, used + n + 4096));
        m_at = m_storage.data() + used;
        m_end = m_storage.data() + m_storage.size();
    }

    std::string m_own; // a write begun while another is under way on this thread
    std::string& m_storage;
    bool m_owner;
    char* m_at;
    char* m_end;
};

thread_local std::string OutputBuffer::t_storage;
thread_local bool OutputBuffer::t_inUse = false;

// One write: the output buffer and the options of the context.
class Writer {
public:
    Writer(OutputBuffer& out, bool removeWhitespace) : m_out(out), m_removeWhitespace(removeWhitespace) {}

    bool WriteValue(const JsonValue& value) {
        switch (value.Kind()) {
        case JsonValueKind::Null:
            m_out.Append("null");
            return true;
        case JsonValueKind::List:
            return WriteArray(*value.ListOrNull());
        case JsonValueKind::String:
            WriteString(*value.AsString());
            return true;
        case JsonValueKind::Dict:
            return WriteObject(*value.DictOrNull());
        case JsonValueKind::Bool:
            m_out.Append(*value.AsBool() ? "true" : "false");
            return true;
        case JsonValueKind::Int32:
            WriteInteger(*value.AsInt32());
            return true;
        case JsonValueKind::Int64:
            WriteInteger(*value.AsInt64());
            return true;
        case JsonValueKind::UInt64:
            WriteNumber(static_cast<double>(*value.AsUInt64()));
            return true;
        case JsonValueKind::Double:
            WriteNumber(*value.AsDouble());
            return true;
        case JsonValueKind::Other:
            return WriteOther(*value.AsOther());
        }
        return false;
    }

private:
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

    void WriteInteger(int64_t value) {
        char* to = m_out.Reserve(20);
        m_out.Commit(std::to_chars(to, to + 20, value).ptr);
    }

    void WriteNumber(double value) {
        if (std::isinf(value)) throw JsonSerializationException("Cannot serialize infinity to JSON.");
        if (std::isnan(value)) throw JsonSerializationException("Cannot serialize NaN to JSON.");
        m_out.Commit(WriteRoundTrip(m_out.Reserve(kRoundTripRoom), value));
    }

    // Escapes per UTF-16 code unit, as the stored texts have always been written.
    void WriteString(std::string_view text) { storage::WriteJsonString<Utf8::DecodeKeepingSurrogates>(m_out, text); }

    void WriteIndentation() {
        if (m_removeWhitespace) return;
        char* to = m_out.Reserve(1 + static_cast<size_t>(m_depth));
        *to = '\n';
        std::memset(to + 1, '\t', static_cast<size_t>(m_depth));
        m_out.Commit(to + 1 + m_depth);
    }

    void Enter() {
        if (++m_depth > kMaximumDepth)
            throw JsonSerializationException("Nesting depth must be less than " + std::to_string(kMaximumDepth));
    }

    bool WriteObject(const JsonDict& dict) {
        m_out.Put('{');
        Enter();
        bool first = true;
        for (const auto& [key, value] : dict) {
            if (!first) m_out.Put(',');
            first = false;
            WriteIndentation();
            WriteString(key);
            m_out.Put(':');
            if (!WriteValue(value)) {
                --m_depth;
                return false;
            }
        }
        --m_depth;
        WriteIndentation();
        m_out.Put('}');
        return true;
    }

    bool WriteArray(const JsonList& list) {
        m_out.Put('[');
        Enter();
        if (list.empty()) {
            --m_depth;
            m_out.Put(']');
            return true;
        }
        bool first = true;
        for (const auto& value : list) {
            if (!first) m_out.Put(',');
            first = false;
            WriteIndentation();
            if (!WriteValue(value)) {
                --m_depth;
                return false;
            }
        }
        --m_depth;
        WriteIndentation();
        m_out.Put(']');
        return true;
    }

    OutputBuffer& m_out;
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
    return out.Take();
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
