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
constexpr size_t kInitialCapacity = 8;

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

using Token = JsonParser::Token;

// One parse: the text, the index every step moves, and the nesting guard.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonValue ParseTop(bool& success) {
        JsonValue value = ParseValue(success);
        if (m_tooDeep) {
            success = false;
            m_index = m_tooDeepIndex;
            return JsonValue();
        }
        return value;
    }

    size_t Index() const { return m_index; }

private:
    void SkipWhitespace() {
        while (m_index < m_text.size() && IsWhitespace(m_text[m_index]))
            ++m_index;
    }

    Token NextToken() {
        SkipWhitespace();
        if (m_index == m_text.size()) return Token::None;
        char c = m_text[m_index++];
        switch (c) {
        case '{':
            return Token::CurlyOpen;
        case '}':
            return Token::CurlyClose;
        case '[':
            return Token::SquaredOpen;
        case ']':
            return Token::SquaredClose;
        case ',':
            return Token::Comma;
        case '"':
            return Token::String;
        case ':':
            return Token::Colon;
        case '-':
            return Token::Number;
        default:
            if (c >= '0' && c <= '9') return Token::Number;
        }
        --m_index;
        // The words match without looking at what follows them.
        std::string_view rest = m_text.substr(m_index);
        if (rest.substr(0, 5) == "false") {
            m_index += 5;
            return Token::False;
        }
        if (rest.substr(0, 4) == "true") {
            m_index += 4;
            return Token::True;
        }
        if (rest.substr(0, 4) == "null") {
            m_index += 4;
            return Token::Null;
        }
        return Token::None;
    }

    Token LookAhead() {
        size_t saved = m_index;
        Token token = NextToken();
        m_index = saved;
        return token;
    }

    // Commas between members are optional and may repeat.
    Token LookAheadPastCommas() {
        Token token = LookAhead();
        while (token == Token::Comma) {
            NextToken();
            token = LookAhead();
        }
        return token;
    }

    JsonValue ParseValue(bool& success) {
        switch (LookAhead()) {
        case Token::CurlyOpen:
            return ParseObject();
        case Token::SquaredOpen:
            return ParseArray();
        case Token::String: {
            std::optional<std::string> text = ParseString();
            return text ? JsonValue(std::move(*text)) : JsonValue();
        }
        case Token::Number:
            return ParseNumber();
        case Token::True:
            NextToken();
            return true;
        case Token::False:
            NextToken();
            return false;
        case Token::Null:
            NextToken();
            return JsonValue();
        default:
            success = false;
            return JsonValue();
        }
    }

    // Entering a container: past the limit the whole parse fails at that bracket.
    bool Enter() {
        if (++m_depth <= kMaximumDepth) return true;
        m_tooDeep = true;
        SkipWhitespace();
        m_tooDeepIndex = m_index;
        return false;
    }

    JsonValue ParseObject() {
        if (!Enter()) return JsonValue();
        // Room for a typical record up front saves most of the regrowth.
        auto dict = std::make_shared<JsonDict>(kInitialCapacity);
        NextToken();
        JsonValue result;
        for (;;) {
            Token token = LookAheadPastCommas();
            if (token == Token::None) break;
            if (token == Token::CurlyClose) {
                NextToken();
                result = JsonValue(std::move(dict));
                break;
            }
            std::optional<std::string> name = ParseString();
            if (!name) break;
            if (NextToken() != Token::Colon) break;
            bool success = true;
            JsonValue value = ParseValue(success);
            if (!success || m_tooDeep) break;
            dict->Set(std::move(*name), std::move(value));
        }
        --m_depth;
        return result;
    }

    JsonValue ParseArray() {
        if (!Enter()) return JsonValue();
        auto list = std::make_shared<JsonList>(kInitialCapacity);
        NextToken();
        JsonValue result;
        for (;;) {
            Token token = LookAheadPastCommas();
            if (token == Token::None) break;
            if (token == Token::SquaredClose) {
                NextToken();
                result = JsonValue(std::move(list));
                break;
            }
            bool success = true;
            JsonValue value = ParseValue(success);
            if (!success || m_tooDeep) break;
            list->push_back(std::move(value));
        }
        --m_depth;
        return result;
    }

    // Reads \u digits: four characters, blanks around the hex digits allowed.
    uint32_t ParseUnicodeUnit(std::string_view digits) {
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
    void AppendUnit(std::string& out, uint32_t unit, uint32_t& pendingHigh) {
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

    std::optional<std::string> ParseString() {
        SkipWhitespace();
        // Skips the opening quote without looking at it, as a member name does too.
        ++m_index;
        std::string out;
        uint32_t pendingHigh = 0;
        auto flush = [&] {
            if (pendingHigh) Utf8::AppendKeepingSurrogates(out, pendingHigh);
            pendingHigh = 0;
        };
        for (;;) {
            if (m_index >= m_text.size()) return std::nullopt;
            // Copy plain runs at once.
            size_t runEnd = m_index;
            while (runEnd < m_text.size() && m_text[runEnd] != '"' && m_text[runEnd] != '\\')
                ++runEnd;
            if (runEnd > m_index) {
                flush();
                out.append(m_text.data() + m_index, runEnd - m_index);
                m_index = runEnd;
                continue;
            }
            char c = m_text[m_index++];
            if (c == '"') {
                flush();
                return out;
            }
            if (m_index >= m_text.size()) return std::nullopt;
            char escaped = m_text[m_index++];
            if (escaped == 'u') {
                if (m_text.size() - m_index < 4) return std::nullopt;
                uint32_t unit = ParseUnicodeUnit(m_text.substr(m_index, 4));
                m_index += 4;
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
        SkipWhitespace();
        size_t start = m_index;
        while (m_index < m_text.size() && IsNumberChar(m_text[m_index]))
            ++m_index;
        std::string_view number = m_text.substr(start, m_index - start);
        if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X'))
            return ParseHex(number.substr(2));
        // An exponent makes a floating-point number too, so that what the writer
        // writes as 1E+20 reads back.
        if (number.find_first_of(".eE") != std::string_view::npos) return ParseDouble(number);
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

    std::string_view m_text;
    size_t m_index = 0;
    int32_t m_depth = 0;
    bool m_tooDeep = false;
    size_t m_tooDeepIndex = 0;
};

// One write: the output buffer and the options of the context.
class Writer {
public:
    Writer(std::string& out, bool removeWhitespace) : m_out(out), m_removeWhitespace(removeWhitespace) {}

    bool WriteValue(const JsonValue& value) {
        switch (value.Kind()) {
        case JsonValueKind::Null:
            m_out.append("null");
            return true;
        case JsonValueKind::List:
            return WriteArray(*value.ListOrNull());
        case JsonValueKind::String:
            WriteString(*value.AsString());
            return true;
        case JsonValueKind::Dict:
            return WriteObject(*value.DictOrNull());
        case JsonValueKind::Bool:
            m_out.append(*value.AsBool() ? "true" : "false");
            return true;
        case JsonValueKind::Int32:
            AppendInteger(*value.AsInt32());
            return true;
        case JsonValueKind::Int64:
            AppendInteger(*value.AsInt64());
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

    void AppendInteger(int64_t value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr);
    }

    void WriteNumber(double value) {
        if (std::isinf(value)) throw JsonSerializationException("Cannot serialize infinity to JSON.");
        if (std::isnan(value)) throw JsonSerializationException("Cannot serialize NaN to JSON.");
        AppendRoundTrip(m_out, value);
    }

    // Escapes per UTF-16 code unit, as the stored texts have always been written.
    void WriteString(std::string_view text) { storage::AppendJsonString<Utf8::DecodeKeepingSurrogates>(m_out, text); }

    void WriteIndentation() {
        if (m_removeWhitespace) return;
        m_out.push_back('\n');
        m_out.append(static_cast<size_t>(m_depth), '\t');
    }

    void Enter() {
        if (++m_depth > kMaximumDepth)
            throw JsonSerializationException("Nesting depth must be less than " + std::to_string(kMaximumDepth));
    }

    bool WriteObject(const JsonDict& dict) {
        m_out.push_back('{');
        Enter();
        bool first = true;
        for (const auto& [key, value] : dict) {
            if (!first) m_out.push_back(',');
            first = false;
            WriteIndentation();
            WriteString(key);
            m_out.push_back(':');
            if (!WriteValue(value)) {
                --m_depth;
                return false;
            }
        }
        --m_depth;
        WriteIndentation();
        m_out.push_back('}');
        return true;
    }

    bool WriteArray(const JsonList& list) {
        m_out.push_back('[');
        Enter();
        if (list.empty()) {
            --m_depth;
            m_out.push_back(']');
            return true;
        }
        bool first = true;
        for (const auto& value : list) {
            if (!first) m_out.push_back(',');
            first = false;
            WriteIndentation();
            if (!WriteValue(value)) {
                --m_depth;
                return false;
            }
        }
        --m_depth;
        WriteIndentation();
        m_out.push_back(']');
        return true;
    }

    std::string& m_out;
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
    Reader reader(json);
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
    std::string out;
    out.reserve(static_cast<size_t>(std::max(BuilderCapacity(), 0)));
    Writer writer(out, context.RemoveWhitespace);
    if (!writer.WriteValue(json)) return std::nullopt;
    return out;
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
