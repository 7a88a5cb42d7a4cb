/*
 * Turns JSON text into a tree of JsonValue and back into text. Parser is a recursive-descent
 * reader with one cursor; its methods return false on failure, and the first failure is kept for
 * Json::Parse to hand out. JsonWriterImpl walks a value recursively and appends to one string.
 * Both check strings with Utf8SequenceLength, but the reader refuses malformed bytes while the
 * writer replaces them. JsonObject keeps its members in the order they were added, with an index
 * from name to position beside them that has to change in step.
 */
#include "engine/Json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

const char* JsonTypeName(JsonType type) {
    switch (type) {
    case JsonType::Null:
        return "null";
    case JsonType::Bool:
        return "bool";
    case JsonType::Number:
        return "number";
    case JsonType::String:
        return "string";
    case JsonType::Array:
        return "array";
    case JsonType::Object:
        return "object";
    }
    return "unknown";
}

// ---- JsonObject

JsonObject::JsonObject(const JsonObject& other) = default;
JsonObject& JsonObject::operator=(const JsonObject& other) = default;
JsonObject::~JsonObject() = default;

const JsonValue* JsonObject::Find(std::string_view name) const {
    // Small objects are faster to scan than to hash.
    if (m_members.size() <= 8) {
        for (const Member& m : m_members)
            if (m.first == name) return &m.second;
        return nullptr;
    }
    auto it = m_index.find(name);
    // The index holds positions, not pointers, so it stays right when the member storage grows.
    return it == m_index.end() ? nullptr : &m_members[it->second].second;
}

JsonValue* JsonObject::Find(std::string_view name) {
    return const_cast<JsonValue*>(static_cast<const JsonObject*>(this)->Find(name));
}

// A name already present keeps its position and gets the new value; a new name goes to the end.
JsonValue& JsonObject::Set(std::string name, JsonValue value) {
    if (JsonValue* existing = Find(name)) {
        *existing = std::move(value);
        return *existing;
    }
    // The size before the append is the position the new member is about to get.
    m_index.emplace(name, m_members.size());
    m_members.emplace_back(std::move(name), std::move(value));
    return m_members.back().second;
}

bool JsonObject::TryAdd(std::string name, JsonValue value) {
    // One index operation both tests for the name and claims it. If the name is taken, nothing
    // changes and the old value stays.
    auto [it, added] = m_index.emplace(name, m_members.size());
    if (!added) return false;
    m_members.emplace_back(std::move(name), std::move(value));
    return true;
}

bool JsonObject::Erase(std::string_view name) {
    auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The members after the erased one have moved down by one, so their indexed positions are out
    // of date.
    Reindex();
    return true;
}

void JsonObject::Reindex() {
    m_index.clear();
    for (size_t i = 0; i < m_members.size(); ++i)
        m_index.emplace(m_members[i].first, i);
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    // Compares the members in order, so {"a":1,"b":2} and {"b":2,"a":1} are not equal.
    return a.m_members == b.m_members;
}

// ---- JsonValue

bool JsonValue::IsInteger() const {
    const Number* n = std::get_if<Number>(&m_data);
    // True when the number carries an exact int64. A whole number held as a double alone gives
    // false, although GetInt64 can still return it.
    return n && n->hasExact;
}

std::optional<bool> JsonValue::GetBool() const {
    if (const bool* b = std::get_if<bool>(&m_data)) return *b;
    return std::nullopt;
}

std::optional<double> JsonValue::GetDouble() const {
    if (const Number* n = std::get_if<Number>(&m_data)) return n->value;
    return std::nullopt;
}

std::optional<float> JsonValue::GetFloat() const {
    const Number* n = std::get_if<Number>(&m_data);
    if (!n) return std::nullopt;
    // Halfway between the largest float and 2^128: anything at or past it rounds to infinity.
    constexpr double kLimit = 0x1.ffffffp127;
    // Written as a negated "less than" so that NaN is refused as well. 3.4e38 passes; 3.5e38 gives
    // no value.
    if (!(std::abs(n->value) < kLimit)) return std::nullopt;
    return static_cast<float>(n->value);
}

std::optional<int64_t> JsonValue::GetInt64() const {
    const Number* n = std::get_if<Number>(&m_data);
    if (!n) return std::nullopt;
    // The exact integer comes first because a double cannot hold every int64: 9007199254740993
    // would come back as 9007199254740992.
    if (n->hasExact) return n->exact;
    // 2^63 is exact as a double; anything below it that is whole converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    // The range takes in -2^63 but leaves out 2^63, whose cast would be undefined. 2.0 gives 2,
    // while 2.5, NaN and infinity give no value.
    if (std::isfinite(n->value) && std::trunc(n->value) == n->value && n->value >= -kLimit && n->value < kLimit)
        return static_cast<int64_t>(n->value);
    return std::nullopt;
}

const std::string* JsonValue::GetString() const {
    return std::get_if<std::string>(&m_data);
}
const JsonValue::Array* JsonValue::GetArray() const {
    return std::get_if<Array>(&m_data);
}
JsonValue::Array* JsonValue::GetArray() {
    return std::get_if<Array>(&m_data);
}
const JsonObject* JsonValue::GetObject() const {
    return std::get_if<JsonObject>(&m_data);
}
JsonObject* JsonValue::GetObject() {
    return std::get_if<JsonObject>(&m_data);
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    const JsonObject* object = GetObject();
    // Null means either that this is not an object or that the object has no such member.
    return object ? object->Find(name) : nullptr;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    return a.m_data == b.m_data;
}

std::string JsonError::ToString() const {
    return message + " at line " + std::to_string(line) + ", column " + std::to_string(column) + " (offset " +
           std::to_string(offset) + ")";
}

namespace {

// Length of the well-formed UTF-8 sequence at p (1-4), or 0 when it is not one
// (overlong forms, encoded surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    size_t n;
    // Bounds for the second byte, which four lead bytes narrow. After E0, anything below A0 would
    // be an overlong form; after ED, anything above 9F a surrogate; after F0, anything below 90
    // overlong again; after F4, anything above 8F is past U+10FFFF. Lead bytes C0 and C1 can only
    // begin overlong forms, so the ranges below start at C2.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads of p[1] and beyond, as the text may end inside a sequence.
    if (static_cast<size_t>(end - p) < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// Splits the code point into groups of six bits, lowest group last: U+00E9 becomes C3 A9. It does
// not check for surrogates; ParseEscape joins or refuses them before calling.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Holds pointers into the text and a reference to the options, so both must outlive it. A Parse
// method starts with m_p on the first character of its item and on success leaves it just past the
// last one.
class Parser {
public:
    Parser(std::string_view text, const JsonParseOptions& options)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()), m_options(options) {}

    std::optional<JsonValue> Run() {
        // Skips a UTF-8 byte order mark. Error offsets are still counted from the true start, so
        // they include its three bytes.
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0) m_p += 3;
        SkipWhitespace();
        JsonValue value;
        if (!ParseValue(value, 0)) return std::nullopt;
        SkipWhitespace();
        // A text holds one value: "1 2" is refused here, with the error at offset 2.
        if (m_p != m_end) {
            Fail("unexpected text after the value");
            return std::nullopt;
        }
        return value;
    }

    // Call it only after Run has failed, since m_errorAt is null until then. Line and column are
    // worked out here by rescanning the text, so a parse that succeeds does not pay for them.
    // Columns count bytes, not characters.
    JsonError TakeError() {
        JsonError error;
        error.offset = static_cast<size_t>(m_errorAt - m_begin);
        error.message = std::move(m_error);
        for (const char* c = m_begin; c < m_errorAt; ++c) {
            if (*c == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        return error;
    }

private:
    bool Fail(const char* message) { return Fail(message, m_p); }
    bool Fail(std::string message, const char* at) {
        // The first failure wins; its message and position are kept together.
        if (m_error.empty()) {
            m_error = std::move(message);
            m_errorAt = at;
        }
        return false;
    }

    void SkipWhitespace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    // depth is the number of containers around the value, 0 at the top. A container passes on its
    // own level, so with maxDepth 1 the text [1] is accepted and [[1]] is refused.
    bool ParseValue(JsonValue& out, size_t depth) {
        if (m_p == m_end) return Fail("expected a value, found the end of the text");
        switch (*m_p) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"': {
            std::string s;
            if (!ParseString(s)) return false;
            out = JsonValue(std::move(s));
            return true;
        }
        case 't':
            return ParseLiteral("true", JsonValue(true), out);
        case 'f':
            return ParseLiteral("false", JsonValue(false), out);
        case 'n':
            return ParseLiteral("null", JsonValue(), out);
        default:
            if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) return ParseNumber(out);
            return Fail("expected a value");
        }
    }

    bool ParseLiteral(std::string_view word, JsonValue value, JsonValue& out) {
        // The length is tested first so that the comparison cannot read past the end. What follows
        // the word is left to the caller: "truex" passes here and fails at the x.
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return Fail("invalid literal");
        m_p += word.size();
        out = std::move(value);
        return true;
    }

    bool EnterContainer(size_t depth) {
        // ParseValue, ParseArray and ParseObject call one another, so this limit is what bounds
        // the stack a hostile or broken text can use.
        if (depth > m_options.maxDepth)
            return Fail("nesting deeper than " + std::to_string(m_options.maxDepth) + " levels", m_p);
        return true;
    }

    bool ParseArray(JsonValue& out, size_t depth) {
        if (!EnterContainer(depth)) return false;
        ++m_p;
        JsonValue::Array items;
        SkipWhitespace();
        // The empty array is settled before the loop. Inside the loop a value must follow, so
        // "[1,]" fails at the closing bracket.
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = JsonValue(std::move(items));
            return true;
        }
        for (;;) {
            SkipWhitespace();
            JsonValue item;
            if (!ParseValue(item, depth)) return false;
            items.push_back(std::move(item));
            SkipWhitespace();
            if (m_p == m_end) return Fail("unterminated array");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                out = JsonValue(std::move(items));
                return true;
            }
            return Fail("expected ',' or ']' in array");
        }
    }

    bool ParseObject(JsonValue& out, size_t depth) {
        if (!EnterContainer(depth)) return false;
        ++m_p;
        JsonObject object;
        SkipWhitespace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = JsonValue(std::move(object));
            return true;
        }
        for (;;) {
            SkipWhitespace();
            // Also reached after a comma, which is why {"a":1,} is refused.
            if (m_p == m_end || *m_p != '"') return Fail("expected a string key in object");
            // Kept so that a duplicate is reported at its key; by then the cursor is past the
            // value.
            const char* keyAt = m_p;
            std::string key;
            if (!ParseString(key)) return false;
            SkipWhitespace();
            if (m_p == m_end || *m_p != ':') return Fail("expected ':' after key");
            ++m_p;
            SkipWhitespace();
            JsonValue value;
            if (!ParseValue(value, depth)) return false;
            // The key is copied in, not moved, because the message still needs it. A repeated name
            // fails the whole parse instead of replacing the earlier value.
            if (!object.TryAdd(key, std::move(value))) return Fail("duplicate key \"" + key + "\"", keyAt);
            SkipWhitespace();
            if (m_p == m_end) return Fail("unterminated object");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                out = JsonValue(std::move(object));
                return true;
            }
            return Fail("expected ',' or '}' in object");
        }
    }

    // Reads four hex digits, four bits at a time: "00e9" gives 0xE9. The cursor moves on only when
    // all four are good.
    bool ReadHex4(uint32_t& out) {
        if (m_end - m_p < 4) return Fail("truncated \\u escape");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_p[i];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return Fail("invalid hex digit in \\u escape", m_p + i);
        }
        m_p += 4;
        out = v;
        return true;
    }

    bool ParseEscape(std::string& out) {
        // Marks the backslash, so errors about the escape as a whole point at its start.
        const char* escapeAt = m_p;
        ++m_p; // the backslash
        if (m_p == m_end) return Fail("unterminated string");
        char c = *m_p++;
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail("invalid escape", escapeAt);
        }
        uint32_t cp = 0;
        if (!ReadHex4(cp)) return false;
        // Surrogates have meaning only as a pair, high half first, so a low half met here has no
        // partner.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate escape", escapeAt);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                return Fail("high surrogate escape without its low half", escapeAt);
            m_p += 2;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("high surrogate escape without its low half", escapeAt);
            // Each half carries ten bits above its base, counted from U+10000: D83D and DE00 give
            // 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }

    bool ParseString(std::string& out) {
        ++m_p; // opening quote
        for (;;) {
            // Start of a stretch that needs no decoding. It is checked byte by byte but appended
            // in one go, and a new stretch begins after each escape.
            const char* run = m_p;
            while (m_p < m_end) {
                // Unsigned, so that bytes of 0x80 and above do not count as control characters
                // below 0x20.
                auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++m_p;
                    continue;
                }
                size_t n = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(m_p),
                                              reinterpret_cast<const unsigned char*>(m_end));
                if (n == 0) return Fail("invalid UTF-8 in string");
                m_p += n;
            }
            out.append(run, static_cast<size_t>(m_p - run));
            if (m_p == m_end) return Fail("unterminated string");
            if (*m_p == '"') {
                ++m_p;
                return true;
            }
            if (*m_p == '\\') {
                if (!ParseEscape(out)) return false;
                continue;
            }
            // What gets here is a raw byte below 0x20, such as a line break or tab, which JSON
            // allows in a string only as an escape.
            return Fail("control character in string");
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand first, because std::from_chars also takes forms that JSON
    // forbids, such as "01" and "1.". It scans with a local p, so m_p stays at the start until the
    // form is known to be good.
    bool ParseNumber(JsonValue& out) {
        const char* start = m_p;
        const char* p = m_p;
        if (*p == '-') ++p;
        if (p == m_end || !IsDigit(*p)) return Fail("invalid number", start);
        if (*p == '0') {
            ++p;
            // "0" and "0.5" pass; "01" is refused.
            if (p < m_end && IsDigit(*p)) return Fail("leading zero in number", start);
        } else {
            while (p < m_end && IsDigit(*p))
                ++p;
        }
        bool integral = true;
        if (p < m_end && *p == '.') {
            integral = false;
            ++p;
            if (p == m_end || !IsDigit(*p)) return Fail("digit expected after '.'", p);
            while (p < m_end && IsDigit(*p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p < m_end && (*p == '+' || *p == '-')) ++p;
            if (p == m_end || !IsDigit(*p)) return Fail("digit expected in exponent", p);
            while (p < m_end && IsDigit(*p))
                ++p;
        }
        // The cursor is past the number from here on, so the errors below name start as their
        // position.
        m_p = p;
        // "-0" stays a double so its sign survives.
        if (integral && !(p - start == 2 && start[0] == '-')) {
            int64_t exact = 0;
            auto [end, ec] = std::from_chars(start, p, exact);
            // An integer outside int64 is not an error but falls through to the double:
            // 9223372036854775807 stays exact, while 9223372036854775808 becomes a double.
            if (ec == std::errc() && end == p) {
                out = JsonValue(exact);
                return true;
            }
        }
        double value = 0;
        auto [end, ec] = std::from_chars(start, p, value);
        if (ec == std::errc::result_out_of_range) {
            // The same error code covers too large and too small, and value is left unset by it.
            // 1e-400 becomes zero, with -1e-400 keeping its sign, while 1e400 is refused.
            if (!IsUnderflow(start, p)) return Fail("number out of range", start);
            value = *start == '-' ? -0.0 : 0.0;
        } else if (ec != std::errc() || end != p) {
            return Fail("invalid number", start);
        }
        out = JsonValue(value);
        return true;
    }

    // Whether an out-of-range literal is too small (rounds to zero) rather than too large.
    static bool IsUnderflow(const char* p, const char* end) {
        if (*p == '-') ++p;
        int64_t magnitude = 0; // decimal exponent of the first significant digit, +1
        bool seenDigit = false;
        bool afterPoint = false;
        // Counts digits before the point from the first one that is not zero, or takes off the
        // zeros straight after the point. 123.4 gives 3; 0.001 gives -2.
        for (; p < end && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                afterPoint = true;
                continue;
            }
            if (!seenDigit) {
                if (*p == '0') {
                    if (afterPoint) --magnitude;
                    continue;
                }
                seenDigit = true;
            }
            if (!afterPoint) ++magnitude;
        }
        // With no digit but zeros the value is zero, whatever the exponent says.
        if (!seenDigit) return true;
        if (p < end) {
            ++p;
            bool negative = *p == '-';
            if (*p == '+' || *p == '-') ++p;
            int64_t exponent = 0;
            // The cap keeps an exponent with very many digits from overflowing int64.
            for (; p < end; ++p)
                exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
            magnitude += negative ? -exponent : exponent;
        }
        // 1e400 comes to 1 + 400 = 401 and is too large; 0.001e-400 comes to -2 - 400 = -402 and
        // is too small. The sign is enough, since the literal is already known to be out of range
        // and both limits of a double lie far from 0.
        return magnitude <= 0;
    }

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    const JsonParseOptions& m_options;
    std::string m_error;
    const char* m_errorAt = nullptr;
};

} // namespace

class JsonWriterImpl {
public:
    JsonWriterImpl(JsonStyle style, int indent) : m_indented(style == JsonStyle::Indented), m_indent(indent) {}

    // level is the number of containers around the value and serves the indentation.
    void Value(const JsonValue& value, int level) {
        switch (value.type()) {
        case JsonType::Null:
            m_out += "null";
            break;
        case JsonType::Bool:
            // type() has already settled what is held, so the optional and the pointers in these
            // cases are not empty.
            m_out += *value.GetBool() ? "true" : "false";
            break;
        case JsonType::Number:
            Number(std::get<JsonValue::Number>(value.m_data));
            break;
        case JsonType::String:
            QuoteTo(m_out, *value.GetString());
            break;
        case JsonType::Array:
            ArrayValue(*value.GetArray(), level);
            break;
        case JsonType::Object:
            ObjectValue(*value.GetObject(), level);
            break;
        }
    }

    // Static, so that Json::Quote can use it without a writer. Its output is well-formed UTF-8
    // whatever bytes come in.
    static void QuoteTo(std::string& out, std::string_view text) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += '"';
        auto* p = reinterpret_cast<const unsigned char*>(text.data());
        auto* end = p + text.size();
        while (p < end) {
            unsigned char c = *p;
            if (c >= 0x80) {
                size_t n = Utf8SequenceLength(p, end);
                if (n == 0) {
                    // One bad byte becomes one U+FFFD and the scan moves on by a single byte, so a
                    // good character right after it is kept.
                    out += "\xEF\xBF\xBD";
                    ++p;
                } else {
                    out.append(reinterpret_cast<const char*>(p), n);
                    p += n;
                }
                continue;
            }
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++p;
        }
        out += '"';
    }

    std::string Take() { return std::move(m_out); }

private:
    void Number(const JsonValue::Number& n) {
        // Ample room: an int64 takes at most 20 characters and the shortest form of a double at
        // most 24, so the results are used without an error check.
        char buffer[64];
        std::to_chars_result r;
        if (n.hasExact) {
            r = std::to_chars(buffer, buffer + sizeof buffer, n.exact);
        } else if (!std::isfinite(n.value)) {
            // JSON has no form for NaN or infinity, so these read back as null and no longer as
            // numbers.
            m_out += "null";
            return;
        } else if (n.single) {
            // Readers take numbers as doubles; for a few floats the shortest float text
            // rounds twice to a neighbour, so those get the double's digits instead.
            const auto f = static_cast<float>(n.value);
            // The shortest text that gives this float back: 0.1f is written as 0.1, where its
            // double would take 0.10000000149011612.
            r = std::to_chars(buffer, buffer + sizeof buffer, f);
            double back = 0;
            std::from_chars(buffer, r.ptr, back);
            if (static_cast<float>(back) != f) r = std::to_chars(buffer, buffer + sizeof buffer, n.value);
        } else {
            r = std::to_chars(buffer, buffer + sizeof buffer, n.value);
        }
        m_out.append(buffer, r.ptr);
    }

    void NewLine(int level) {
        if (!m_indented) return;
        m_out += '\n';
        // Level 2 with an indent of 2 gives four spaces. The indent must not be negative, or the
        // cast would turn it into a huge count; Json::Write sees to that.
        m_out.append(static_cast<size_t>(level * m_indent), ' ');
    }

    void ArrayValue(const JsonValue::Array& items, int level) {
        m_out += '[';
        // An empty array stays "[]" in the indented style too, with no line break inside.
        if (items.empty()) {
            m_out += ']';
            return;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) m_out += ',';
            NewLine(level + 1);
            Value(items[i], level + 1);
        }
        // Back at the array's own level, so the bracket lines up with the line that opened it.
        NewLine(level);
        m_out += ']';
    }

    void ObjectValue(const JsonObject& object, int level) {
        m_out += '{';
        if (object.empty()) {
            m_out += '}';
            return;
        }
        bool first = true;
        // Members are written in the order the object keeps them, so a parsed object comes out in
        // its source order.
        for (const auto& [name, value] : object) {
            if (!first) m_out += ',';
            first = false;
            NewLine(level + 1);
            QuoteTo(m_out, name);
            m_out += m_indented ? ": " : ":";
            Value(value, level + 1);
        }
        NewLine(level);
        m_out += '}';
    }

    bool m_indented;
    int m_indent;
    std::string m_out;
};

std::optional<JsonValue> Json::Parse(std::string_view text, JsonError* error, const JsonParseOptions& options) {
    Parser parser(text, options);
    std::optional<JsonValue> value = parser.Run();
    // The caller's error is written on failure alone; after a success it still holds what it held
    // before. A null pointer means that no details are wanted.
    if (!value && error) *error = parser.TakeError();
    return value;
}

std::string Json::Write(const JsonValue& value, JsonStyle style, int indent) {
    // A negative indent counts as 0, which in the indented style still breaks lines but adds no
    // spaces.
    JsonWriterImpl writer(style, indent < 0 ? 0 : indent);
    writer.Value(value, 0);
    return writer.Take();
}

std::string Json::Quote(std::string_view text) {
    std::string out;
    // Room for the text and its two quotes; escapes can make the string grow beyond that.
    out.reserve(text.size() + 2);
    JsonWriterImpl::QuoteTo(out, text);
    return out;
}

} // namespace engine
