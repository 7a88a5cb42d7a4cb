#include "engine/resources/Json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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
    return it == m_index.end() ? nullptr : &m_members[it->second].second;
}

JsonValue* JsonObject::Find(std::string_view name) {
    return const_cast<JsonValue*>(static_cast<const JsonObject*>(this)->Find(name));
}

JsonValue& JsonObject::Set(std::string name, JsonValue value) {
    if (JsonValue* existing = Find(name)) {
        *existing = std::move(value);
        return *existing;
    }
    m_index.emplace(name, m_members.size());
    m_members.emplace_back(std::move(name), std::move(value));
    return m_members.back().second;
}

bool JsonObject::TryAdd(std::string name, JsonValue value) {
    auto [it, added] = m_index.emplace(name, m_members.size());
    if (!added) return false;
    m_members.emplace_back(std::move(name), std::move(value));
    return true;
}

bool JsonObject::Erase(std::string_view name) {
    auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
}

void JsonObject::Reindex() {
    m_index.clear();
    for (size_t i = 0; i < m_members.size(); ++i)
        m_index.emplace(m_members[i].first, i);
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    return a.m_members == b.m_members;
}

// ---- JsonValue

bool JsonValue::IsInteger() const {
    const Number* n = std::get_if<Number>(&m_data);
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
    if (!(std::abs(n->value) < kLimit)) return std::nullopt;
    return static_cast<float>(n->value);
}

std::optional<int64_t> JsonValue::GetInt64() const {
    const Number* n = std::get_if<Number>(&m_data);
    if (!n) return std::nullopt;
    if (n->hasExact) return n->exact;
    // 2^63 is exact as a double; anything below it that is whole converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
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

// RapidJSON does the reading; what is ours is the tree (insertion order, duplicate
// keys, the depth cap), the number conversion and the wording of errors, which it
// reports as a code and an offset that we turn back into the texts callers know.
constexpr unsigned kParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether an out-of-range literal is too small (rounds to zero) rather than too large.
bool IsUnderflow(std::string_view number) {
    const char* p = number.data();
    const char* end = p + number.size();
    if (*p == '-') ++p;
    int64_t magnitude = 0; // decimal exponent of the first significant digit, +1
    bool seenDigit = false;
    bool afterPoint = false;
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
    if (!seenDigit) return true;
    if (p < end) {
        ++p;
        bool negative = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        int64_t exponent = 0;
        for (; p < end; ++p)
            exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude <= 0;
}

// The value of a well-formed number literal; false when it is past the double range.
bool ConvertNumber(std::string_view number, JsonValue& out) {
    const char* begin = number.data();
    const char* end = begin + number.size();
    const bool integral = number.find_first_of(".eE") == std::string_view::npos;
    // "-0" stays a double so its sign survives.
    if (integral && number != "-0") {
        int64_t exact = 0;
        auto [last, ec] = std::from_chars(begin, end, exact);
        if (ec == std::errc() && last == end) {
            out = JsonValue(exact);
            return true;
        }
    }
    double value = 0;
    auto [last, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(number)) return false;
        value = *begin == '-' ? -0.0 : 0.0;
    }
    out = JsonValue(value);
    return true;
}

struct ParseFailure {
    std::string message;
    size_t offset = 0;
};

// Reader events to a JsonValue tree. Keeps `mark`, where the last reported token
// ended, so that the start of the next one (a key, a string) can be found again.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    TreeBuilder(std::string_view text, const rapidjson::MemoryStream& in, const JsonParseOptions& options)
        : m_text(text), m_in(in), m_options(options), m_mark(in.Tell()) {}

    bool Null() { return Add(JsonValue()); }
    bool Bool(bool value) { return Add(JsonValue(value)); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const size_t end = m_in.Tell();
        const size_t start = end - length;
        std::string_view number(text, length);
        // The reader ends a number at a leading zero and would blame the digit after it.
        if ((number == "0" || number == "-0") && end < m_text.size() && IsDigit(m_text[end]))
            return Fail("leading zero in number", start);
        JsonValue value;
        if (!ConvertNumber(number, value)) return Fail("number out of range", start);
        return Add(std::move(value));
    }

    bool String(const char* text, rapidjson::SizeType length, bool) {
        const size_t start = TokenStart(m_mark);
        if (!CheckSurrogates(text, length, start)) return false;
        return Add(JsonValue(std::string(text, length)));
    }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        Frame& top = m_stack.back();
        top.keyAt = TokenStart(m_mark);
        if (!CheckSurrogates(text, length, top.keyAt)) return false;
        top.key.assign(text, length);
        m_mark = m_in.Tell();
        return true;
    }

    bool StartObject() { return Open(JsonValue::MakeObject()); }
    bool StartArray() { return Open(JsonValue::MakeArray()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

    JsonValue TakeRoot() { return std::move(m_root); }
    const ParseFailure& failure() const { return m_failure; }
    size_t mark() const { return m_mark; }

    // Where the token after `from` starts: past blanks and one ',' or ':'.
    size_t TokenStart(size_t from) const {
        size_t p = SkipBlanks(from);
        if (p < m_text.size() && (m_text[p] == ',' || m_text[p] == ':')) p = SkipBlanks(p + 1);
        return p;
    }

    // The first `\u` escape of a low surrogate without its high half in the string
    // text [from, to), or npos. The reader lets those through as encoded surrogates.
    size_t FindLoneLowSurrogate(size_t from, size_t to) const {
        for (size_t p = from + 1; p + 6 <= to;) {
            if (m_text[p] != '\\') {
                ++p;
                continue;
            }
            if (m_text[p + 1] != 'u') {
                p += 2;
                continue;
            }
            unsigned unit = 0;
            std::from_chars(m_text.data() + p + 2, m_text.data() + p + 6, unit, 16);
            if (unit >= 0xDC00 && unit <= 0xDFFF) return p;
            p += unit >= 0xD800 && unit <= 0xDBFF ? 12 : 6;
        }
        return std::string_view::npos;
    }

private:
    struct Frame {
        JsonValue container;
        std::string key;
        size_t keyAt = 0;
    };

    size_t SkipBlanks(size_t p) const {
        while (p < m_text.size() && (m_text[p] == ' ' || m_text[p] == '\t' || m_text[p] == '\n' || m_text[p] == '\r'))
            ++p;
        return p;
    }

    bool Fail(std::string message, size_t offset) {
        m_failure = {std::move(message), offset};
        return false;
    }

    // Raw text never decodes to ED A0..BF (an encoded low surrogate): only an escape does.
    bool CheckSurrogates(const char* text, size_t length, size_t start) {
        for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', length - (p - text))));) {
            if (++p < text + length && static_cast<unsigned char>(*p) >= 0xA0)
                return Fail("lone low surrogate escape", FindLoneLowSurrogate(start, m_in.Tell()));
        }
        return true;
    }

    bool Open(JsonValue container) {
        const size_t at = m_in.Tell() - 1;
        if (m_stack.size() + 1 > m_options.maxDepth)
            return Fail("nesting deeper than " + std::to_string(m_options.maxDepth) + " levels", at);
        m_stack.push_back(Frame{std::move(container), {}, 0});
        m_mark = m_in.Tell();
        return true;
    }

    bool Close() {
        JsonValue done = std::move(m_stack.back().container);
        m_stack.pop_back();
        return Add(std::move(done));
    }

    bool Add(JsonValue value) {
        m_mark = m_in.Tell();
        if (m_stack.empty()) {
            m_root = std::move(value);
            return true;
        }
        Frame& top = m_stack.back();
        if (JsonValue::Array* items = top.container.GetArray()) {
            items->push_back(std::move(value));
            return true;
        }
        if (!top.container.GetObject()->TryAdd(top.key, std::move(value)))
            return Fail("duplicate key \"" + top.key + "\"", top.keyAt);
        return true;
    }

    std::string_view m_text;
    const rapidjson::MemoryStream& m_in;
    const JsonParseOptions& m_options;
    size_t m_mark;
    std::vector<Frame> m_stack;
    JsonValue m_root;
    ParseFailure m_failure;
};

// The end of the number literal at `start`, or the grammar error in it.
size_t ScanNumber(std::string_view text, size_t start, ParseFailure& failure) {
    size_t p = start;
    auto digits = [&] {
        while (p < text.size() && IsDigit(text[p]))
            ++p;
    };
    if (p < text.size() && text[p] == '-') ++p;
    digits();
    if (p < text.size() && text[p] == '.') {
        ++p;
        if (p == text.size() || !IsDigit(text[p])) {
            failure = {"digit expected after '.'", p};
            return std::string_view::npos;
        }
        digits();
    }
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
        if (p == text.size() || !IsDigit(text[p])) {
            failure = {"digit expected in exponent", p};
            return std::string_view::npos;
        }
        digits();
    }
    return p;
}

// The position of the bad digit (or of the cut) in the `\u` escape at `escape`, or
// in the low half that follows it when the escape is a high surrogate.
ParseFailure BadUnicodeEscape(std::string_view text, size_t escape) {
    for (size_t hex = escape + 2; hex <= escape + 8; hex += 6) {
        if (hex > text.size() || text.size() - hex < 4) return {"truncated \\u escape", hex};
        for (size_t i = hex; i < hex + 4; ++i)
            if (!IsHexDigit(text[i])) return {"invalid hex digit in \\u escape", i};
    }
    return {"invalid hex digit in \\u escape", escape};
}

// Our text for a reader error at `at`. The reader names several faults with one
// code and marks some at a different byte, so the text around `at` decides.
ParseFailure Describe(std::string_view text, rapidjson::ParseErrorCode code, size_t at, const TreeBuilder& builder) {
    using namespace rapidjson;
    const bool atEnd = at >= text.size();
    switch (code) {
    case kParseErrorDocumentEmpty:
    case kParseErrorValueInvalid: {
        if (at > 0 && text[at - 1] == '-') return {"invalid number", at - 1};
        for (std::string_view word : {"true", "false", "null"})
            for (size_t n = 1; n < word.size() && n <= at; ++n)
                if (text.substr(at - n, n) == word.substr(0, n)) return {"invalid literal", at - n};
        if (atEnd) return {"expected a value, found the end of the text", at};
        return {"expected a value", at};
    }
    case kParseErrorDocumentRootNotSingular:
        return {"unexpected text after the value", at};
    case kParseErrorObjectMissName:
        return {"expected a string key in object", at};
    case kParseErrorObjectMissColon:
        return {"expected ':' after key", at};
    case kParseErrorObjectMissCommaOrCurlyBracket:
        return {atEnd ? "unterminated object" : "expected ',' or '}' in object", at};
    case kParseErrorArrayMissCommaOrSquareBracket:
        return {atEnd ? "unterminated array" : "expected ',' or ']' in array", at};
    case kParseErrorNumberMissFraction:
        return {"digit expected after '.'", at};
    case kParseErrorNumberMissExponent:
        return {"digit expected in exponent", at};
    case kParseErrorStringUnicodeEscapeInvalidHex:
    case kParseErrorStringUnicodeSurrogateInvalid:
    case kParseErrorStringEscapeInvalid:
    case kParseErrorStringMissQuotationMark:
    case kParseErrorStringInvalidEncoding: {
        // A lone low surrogate earlier in this string was the first fault.
        size_t lone = builder.FindLoneLowSurrogate(builder.TokenStart(builder.mark()), at);
        if (lone != std::string_view::npos) return {"lone low surrogate escape", lone};
        if (code == kParseErrorStringUnicodeEscapeInvalidHex) return BadUnicodeEscape(text, at);
        if (code == kParseErrorStringUnicodeSurrogateInvalid) return {"high surrogate escape without its low half", at};
        if (code == kParseErrorStringInvalidEncoding) return {"invalid UTF-8 in string", at};
        // The reader reads a NUL byte as the end of the text and a control character as a bad escape.
        if (code == kParseErrorStringEscapeInvalid && text[at] == '\\') {
            if (at + 1 == text.size()) return {"unterminated string", at + 1};
            return {"invalid escape", at};
        }
        if (atEnd) return {"unterminated string", at};
        return {"control character in string", at};
    }
    default:
        return {"invalid JSON", at};
    }
}

class Parser {
public:
    Parser(std::string_view text, const JsonParseOptions& options) : m_text(text), m_options(options) {}

    std::optional<JsonValue> Run() {
        // The reader refuses some numbers that are in range (a zero with a large
        // exponent, integers near the double maximum). Such a literal is rewritten
        // in place, same length and value, and the text read again.
        for (;;) {
            rapidjson::MemoryStream in(m_text.data(), m_text.size());
            if (m_text.size() >= 3 && std::memcmp(m_text.data(), "\xEF\xBB\xBF", 3) == 0) in.src_ += 3;
            TreeBuilder builder(m_text, in, m_options);
            rapidjson::Reader reader;
            rapidjson::ParseResult result = reader.Parse<kParseFlags>(in, builder);
            if (result) {
                // Also done at a NUL byte, which the reader takes for the end.
                if (in.Tell() < m_text.size()) return Fail({"unexpected text after the value", in.Tell()});
                return builder.TakeRoot();
            }
            if (result.Code() == rapidjson::kParseErrorTermination) return Fail(builder.failure());
            if (result.Code() != rapidjson::kParseErrorNumberTooBig)
                return Fail(Describe(m_text, result.Code(), result.Offset(), builder));
            if (!RewriteNumber(result.Offset())) return std::nullopt;
        }
    }

    JsonError TakeError() {
        JsonError error;
        error.offset = m_failure.offset;
        error.message = std::move(m_failure.message);
        for (size_t i = 0; i < m_failure.offset && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        return error;
    }

private:
    std::nullopt_t Fail(ParseFailure failure) {
        m_failure = std::move(failure);
        return std::nullopt;
    }

    bool RewriteNumber(size_t start) {
        ParseFailure failure;
        size_t end = ScanNumber(m_text, start, failure);
        JsonValue value;
        if (end != std::string_view::npos && !ConvertNumber(m_text.substr(start, end - start), value))
            failure = {"number out of range", start};
        // A rewritten literal is refused again only if the reader changed its mind: stop.
        if (end != std::string_view::npos && start == m_lastRewrite) failure = {"number out of range", start};
        if (!failure.message.empty()) {
            m_failure = std::move(failure);
            return false;
        }
        m_lastRewrite = start;
        // Scientific form: always read as a double, and never longer than the literal it replaces.
        char buffer[32];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, *value.GetDouble(), std::chars_format::scientific);
        if (m_copy.empty()) m_copy.assign(m_text);
        std::memset(m_copy.data() + start, ' ', end - start);
        std::memcpy(m_copy.data() + start, buffer, static_cast<size_t>(r.ptr - buffer));
        m_text = m_copy;
        return true;
    }

    std::string_view m_text;
    std::string m_copy; // the text with rewritten numbers
    size_t m_lastRewrite = std::string_view::npos;
    const JsonParseOptions& m_options;
    ParseFailure m_failure;
};

// RapidJSON writes the hex digits of `\u` escapes in upper case; ours have always
// been lower case. Outside strings the writer puts no backslash, so every one
// starts an escape.
std::string TakeOutput(const rapidjson::StringBuffer& buffer) {
    std::string out(buffer.GetString(), buffer.GetSize());
    for (size_t p = out.find('\\'); p != std::string::npos; p = out.find('\\', p + 2)) {
        if (out[p + 1] != 'u') continue;
        for (size_t i = p + 2; i < p + 6; ++i)
            if (out[i] >= 'A' && out[i] <= 'F') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

struct NullSink {
    using Ch = char;
    void Put(char) {}
};

// Length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t SequenceLength(std::string_view text, size_t at) {
    rapidjson::MemoryStream in(text.data() + at, text.size() - at);
    NullSink sink;
    return rapidjson::UTF8<>::Validate(in, sink) ? in.Tell() : 0;
}

} // namespace

class JsonWriterImpl {
public:
    template <class Writer>
    static void Value(Writer& writer, const JsonValue& value) {
        switch (value.type()) {
        case JsonType::Null:
            writer.Null();
            break;
        case JsonType::Bool:
            writer.Bool(*value.GetBool());
            break;
        case JsonType::Number:
            Number(writer, std::get<JsonValue::Number>(value.m_data));
            break;
        case JsonType::String:
            Text(writer, *value.GetString(), false);
            break;
        case JsonType::Array:
            writer.StartArray();
            for (const JsonValue& item : *value.GetArray())
                Value(writer, item);
            writer.EndArray();
            break;
        case JsonType::Object:
            writer.StartObject();
            for (const auto& [name, member] : *value.GetObject()) {
                Text(writer, name, true);
                Value(writer, member);
            }
            writer.EndObject();
            break;
        }
    }

    // The writer copies bytes as they are; each byte of an invalid sequence becomes U+FFFD first.
    template <class Writer>
    static void Text(Writer& writer, std::string_view text, bool key) {
        size_t valid = 0;
        while (valid < text.size()) {
            size_t n = static_cast<unsigned char>(text[valid]) < 0x80 ? 1 : SequenceLength(text, valid);
            if (n == 0) break;
            valid += n;
        }
        std::string repaired;
        if (valid < text.size()) {
            repaired.assign(text.substr(0, valid));
            for (size_t i = valid; i < text.size();) {
                size_t n = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : SequenceLength(text, i);
                if (n == 0) {
                    repaired += "\xEF\xBF\xBD";
                    ++i;
                } else {
                    repaired.append(text, i, n);
                    i += n;
                }
            }
            text = repaired;
        }
        const auto length = static_cast<rapidjson::SizeType>(text.size());
        if (key)
            writer.Key(text.data(), length);
        else
            writer.String(text.data(), length);
    }

private:
    template <class Writer>
    static void Number(Writer& writer, const JsonValue::Number& n) {
        if (n.hasExact) {
            writer.Int64(n.exact);
            return;
        }
        if (!std::isfinite(n.value)) {
            writer.Null();
            return;
        }
        // Our own digits rather than RapidJSON's: the shortest round-trip form, and
        // "1e-07", "1500", "-0" as before.
        char buffer[64];
        std::to_chars_result r;
        if (n.single) {
            // Readers take numbers as doubles; for a few floats the shortest float text
            // rounds twice to a neighbour, so those get the double's digits instead.
            const auto f = static_cast<float>(n.value);
            r = std::to_chars(buffer, buffer + sizeof buffer, f);
            double back = 0;
            std::from_chars(buffer, r.ptr, back);
            if (static_cast<float>(back) != f) r = std::to_chars(buffer, buffer + sizeof buffer, n.value);
        } else {
            r = std::to_chars(buffer, buffer + sizeof buffer, n.value);
        }
        writer.RawValue(buffer, static_cast<size_t>(r.ptr - buffer), rapidjson::kNumberType);
    }
};

std::optional<JsonValue> Json::Parse(std::string_view text, JsonError* error, const JsonParseOptions& options) {
    Parser parser(text, options);
    std::optional<JsonValue> value = parser.Run();
    if (!value && error) *error = parser.TakeError();
    return value;
}

std::string Json::Write(const JsonValue& value, JsonStyle style, int indent) {
    rapidjson::StringBuffer buffer;
    if (style == JsonStyle::Indented) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', static_cast<unsigned>(std::max(indent, 0)));
        JsonWriterImpl::Value(writer, value);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        JsonWriterImpl::Value(writer, value);
    }
    return TakeOutput(buffer);
}

std::string Json::Quote(std::string_view text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    JsonWriterImpl::Text(writer, text, false);
    return TakeOutput(buffer);
}

} // namespace engine
