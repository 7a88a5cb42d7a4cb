/*
 * Turns JSON text into Value trees and Values back into JSON text. The parser is a template over
 * two character sources that hand out one code point at a time and a negative number at the end,
 * so text in memory and text from a reader go through the same grammar. NextToken classifies what
 * comes next and ParseByToken hands it to the method that reads it, recursing for nested
 * containers. Writing mirrors this: SerializeValue picks a form by type kind and recurses through
 * SerializeObject and SerializeArray. Both directions count open containers with DepthGuard, and
 * each public call builds its own parser or serializer.
 */
#include "storage/json/text/TessalJson.h"

#include <cmath>

#include "storage/io/Utf8.h"
#include "storage/json/text/JsonStrings.h"
#include "storage/serialization/InvariantText.h"
#include "storage/serialization/SerializationExceptions.h"

namespace Tessal::Common::Serialization::Parsing {

using storage::TypeKind;
using storage::Value;
using storage::ValueDict;
using storage::ValueList;
namespace Utf8 = Tessal::Common::Utility::Utf8;

namespace {

// Character sources with one character of look-ahead.
class ViewSource {
public:
    // Only the view is kept, so the text must stay alive as long as the source.
    explicit ViewSource(std::string_view text) : m_text(text) {}
    int32_t Peek() {
        if (m_index >= m_text.size()) return -1;
        auto c = static_cast<unsigned char>(m_text[m_index]);
        if (c < 0x80) return c;
        // Decoding moves the index it is given; working on a copy is what keeps Peek from
        // consuming the character.
        size_t i = m_index;
        return static_cast<int32_t>(Utf8::Decode(m_text, i));
    }
    int32_t Read() {
        if (m_index >= m_text.size()) return -1;
        auto c = static_cast<unsigned char>(m_text[m_index]);
        if (c < 0x80) {
            ++m_index;
            return c;
        }
        // Here the member itself is passed, so the whole multi-byte sequence is consumed at once.
        return static_cast<int32_t>(Utf8::Decode(m_text, m_index));
    }

private:
    std::string_view m_text;
    size_t m_index = 0;
};

// Adapts a borrowed reader to the Peek/Read pair Parser expects; the end must show as a negative
// number, since the parsing loops stop on that.
class ReaderSource {
public:
    explicit ReaderSource(Utility::TextReader& reader) : m_reader(reader) {}
    int32_t Peek() { return m_reader.Peek(); }
    int32_t Read() { return m_reader.Read(); }

private:
    Utility::TextReader& m_reader;
};

// NONE stands both for the end of the text and for an unknown word; the callers treat the two
// alike and give null.
enum class TOKEN : int32_t {
    NONE = 0,
    CURLY_OPEN = 1,
    CURLY_CLOSE = 2,
    SQUARED_OPEN = 3,
    SQUARED_CLOSE = 4,
    COLON = 5,
    COMMA = 6,
    STRING = 7,
    NUMBER = 8,
    TRUE = 9,
    FALSE = 10,
    NULL_ = 11,
};

// A number text every reader takes for a double: an exponent form gets a point
// ("1E+20" becomes "1.0E+20"), since earlier builds read a number without one as a
// 64-bit integer, and an exponent made it 0.
std::string JsonNumber(std::string text) {
    // Only an upper-case E counts as an exponent here; "12" and "1.5E+20" pass unchanged.
    size_t e = text.find('E');
    if (e != std::string::npos && text.find('.') == std::string::npos) text.insert(e, ".0");
    return text;
}

// JSON's number form without a fraction: "-"? digits, then an optional exponent.
bool IsNumberWithoutPoint(std::string_view word) {
    // Moves i past a run of digits and tells whether there was at least one, so "-" and "1e" are
    // refused.
    auto digits = [&](size_t& i) {
        const size_t start = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9')
            ++i;
        return i > start;
    };
    // Traced for "-12e+3": i starts at 1, the digits take it to 3, the 'e' to 4, the sign to 5 and
    // the last digit to 6, which is the size, so it matches. "12x" fails at the 'x'.
    size_t i = !word.empty() && word[0] == '-' ? 1 : 0;
    if (!digits(i)) return false;
    if (i == word.size()) return true;
    if (word[i] != 'e' && word[i] != 'E') return false;
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    return digits(i) && i == word.size();
}

// The end marker -1 is not white space, so loops that skip white space stop at the end of the
// text.
bool IsWhiteSpace(int32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// The end of the text is not a word break, which is why NextWord tests for it separately.
bool IsWordBreak(int32_t c) {
    return IsWhiteSpace(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
}

// One level deeper while it lives; a level past kMaxDepth raises Error.
template <class Error>
struct DepthGuard {
    explicit DepthGuard(int& depth) : m_depth(depth) {
        // Level 100 is accepted and level 101 throws. A constructor that throws gets no destructor
        // call, so the counter then stays raised; that does not matter because the exception ends
        // the call that owns the parser or serializer.
        if (++m_depth > TessalJson::kMaxDepth)
            throw Error("JSON nesting is deeper than " + std::to_string(TessalJson::kMaxDepth) + " levels.");
    }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

template <class Source>
class Parser {
public:
    Parser(Source& json, bool ignoreCase) : _json(json), _ignoreCase(ignoreCase) {}

    Value Parse() { return ParseByToken(NextToken()); }

private:
    TOKEN NextToken() {
        // An end met at once is NONE, but an end after white space throws below: "[1" gives null
        // while "[1 " raises FormatException.
        if (_json.Peek() < 0) return TOKEN::NONE;
        while (IsWhiteSpace(_json.Peek()))
            _json.Read();
        int32_t c = _json.Peek();
        if (c < 0) throw FormatException("JSON text ends where a value or token was expected.");
        // Commas and closing brackets are consumed here. Colons, opening brackets, quotes and the
        // first character of a number stay in the source, because the code that handles those
        // tokens reads them itself.
        switch (c) {
        case ',':
            _json.Read();
            return TOKEN::COMMA;
        case ':':
            return TOKEN::COLON;
        case '[':
            return TOKEN::SQUARED_OPEN;
        case ']':
            _json.Read();
            return TOKEN::SQUARED_CLOSE;
        case '{':
            return TOKEN::CURLY_OPEN;
        case '}':
            _json.Read();
            return TOKEN::CURLY_CLOSE;
        case '"':
            return TOKEN::STRING;
        default:
            break;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return TOKEN::NUMBER;
        // The word is consumed even when it is unknown. It cannot be empty, since every word-break
        // character was dealt with above, so progress is certain. An unknown word ends the
        // enclosing container as null: "[1,foo,2]" gives null, not a shorter list.
        std::string word = NextWord();
        if (word == "false") return TOKEN::FALSE;
        if (word == "true") return TOKEN::TRUE;
        if (word == "null") return TOKEN::NULL_;
        return TOKEN::NONE;
    }

    std::string NextWord() {
        std::string word;
        // The breaking character is only peeked at, so the bracket or comma after a word is still
        // there for the next NextToken.
        for (int32_t c = _json.Peek(); c >= 0 && !IsWordBreak(c); c = _json.Peek()) {
            Utf8::Append(word, static_cast<char32_t>(_json.Read()));
        }
        return word;
    }

    Value ParseByToken(TOKEN token) {
        switch (token) {
        case TOKEN::STRING:
            return ParseString();
        case TOKEN::NUMBER:
            return ParseNumber();
        case TOKEN::TRUE:
            return true;
        case TOKEN::FALSE:
            return false;
        case TOKEN::NULL_:
            return Value();
        case TOKEN::CURLY_OPEN:
            return ParseObject();
        case TOKEN::SQUARED_OPEN:
            return ParseArray();
        // Separators and closing brackets land here too, so a missing value reads as null:
        // {"a":,"b":1} stores null under "a" and goes on with "b".
        default:
            return Value();
        }
    }

    using Deeper = DepthGuard<FormatException>;

    Value ParseObject() {
        Deeper deeper(_depth);
        auto dictionary = std::make_shared<ValueDict>(_ignoreCase);
        _json.Read(); // {
        for (;;) {
            TOKEN token = NextToken();
            // Text that ends before the closing brace discards the pairs read so far; the same
            // goes for a key without a colon below.
            if (token == TOKEN::NONE) return Value();
            if (token == TOKEN::CURLY_CLOSE) return Value(dictionary);
            // Commas are skipped without being checked, so {,"a":1,} reads like {"a":1}.
            if (token == TOKEN::COMMA) continue;
            std::string key = ParseString();
            if (NextToken() != TOKEN::COLON) return Value();
            // NextToken reported the colon but left it in place; without this Read the next call
            // would report it again and the value would come out as null.
            _json.Read(); // :
            dictionary->Set(std::move(key), ParseByToken(NextToken()));
        }
    }

    Value ParseArray() {
        Deeper deeper(_depth);
        auto list = std::make_shared<ValueList>();
        _json.Read(); // [
        for (;;) {
            TOKEN token = NextToken();
            switch (token) {
            case TOKEN::NONE:
                return Value();
            case TOKEN::SQUARED_CLOSE:
                return Value(list);
            // Runs of commas add no elements: "[1,,2]" has two.
            case TOKEN::COMMA:
                continue;
            // A stray closing brace counts as a null element, so "[1}2]" gives 1, null, 2.
            case TOKEN::CURLY_CLOSE:
                list->emplace_back();
                continue;
            case TOKEN::COLON:
                // NextToken does not consume a colon, so without this Read the loop would meet the
                // same one forever.
                _json.Read();
                continue; // a stray colon is skipped
            default:
                list->push_back(ParseByToken(token));
                continue;
            }
        }
    }

    // The current character is taken as the opening quote, whatever it is.
    std::string ParseString() {
        std::string text;
        char16_t pendingHigh = 0;
        auto flushPending = [&] {
            if (pendingHigh) {
                Utf8::Append(text, Utf8::kReplacement);
                pendingHigh = 0;
            }
        };
        _json.Read();
        // A string that is never closed is not an error; what was gathered up to the end is
        // returned, also when the text stops right after a backslash.
        while (_json.Peek() >= 0) {
            int32_t c = _json.Read();
            if (c == '"') break;
            if (c != '\\') {
                flushPending();
                Utf8::Append(text, static_cast<char32_t>(c));
                continue;
            }
            if (_json.Peek() < 0) break;
            int32_t escape = _json.Read();
            if (escape == 'u') {
                char16_t unit = ReadHexUnit();
                if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh) {
                    Utf8::Append(text, Utf8::CombineSurrogates(pendingHigh, unit));
                    pendingHigh = 0;
                } else {
                    flushPending();
                    // The flush above has settled any earlier high surrogate, so of two in a row
                    // the first becomes U+FFFD and the second starts waiting.
                    if (unit >= 0xD800 && unit <= 0xDBFF)
                        pendingHigh = unit;
                    else
                        Utf8::Append(text, unit); // a lone low surrogate becomes U+FFFD
                }
                continue;
            }
            flushPending();
            // an unknown escape is dropped
            if (char plain = storage::UnescapedJsonChar(escape)) text.push_back(plain);
        }
        // Settles a high surrogate that was the last thing in the string.
        flushPending();
        return text;
    }

    // Reads exactly four digits, most significant first: "00e9" goes 0, 0, 0xE, 0xE9. Four digits
    // never exceed 16 bits, so the final cast loses nothing.
    char16_t ReadHexUnit() {
        uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            int32_t c = _json.Read();
            if (c < 0) throw FormatException("A \\u escape runs past the end of the JSON text.");
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) throw FormatException("A \\u escape holds a character that is not hexadecimal.");
            unit = unit << 4 | static_cast<uint32_t>(digit);
        }
        return static_cast<char16_t>(unit);
    }

    Value ParseNumber() {
        std::string word = NextWord();
        // The point decides the type: "5" becomes a 64-bit integer and "5.0" a double. Text that
        // no conversion accepts becomes zero of the type chosen here, not null and not an error.
        if (word.find('.') == std::string::npos) {
            if (auto integer = InvariantText::ParseInt64(word)) return *integer;
            // An exponent ("1e5") or an integer past 64 bits is still a number that
            // other senders write: it reads as the double it is.
            if (IsNumberWithoutPoint(word))
                if (auto real = InvariantText::ParseDouble(word)) return *real;
            return int64_t{0};
        }
        auto real = InvariantText::ParseDouble(word);
        return real ? *real : 0.0;
    }

    // Borrowed from the Deserialize call, which keeps the source on its stack until parsing is
    // done.
    Source& _json;
    bool _ignoreCase;
    int _depth = 0;
};

class Serializer {
public:
    Serializer(Utility::TextWriter& writer, const TessalSerializerMapping* mapping, bool indent)
        : _writer(writer), _indent(indent), _mapping(mapping) {}

    // Entry point and recursion step in one; the nested values of SerializeObject and
    // SerializeArray come back through here.
    void SerializeValue(ValueRef ref) {
        ValueRef value = Resolve(ref);
        if (value.IsNone()) return _writer.Write("null");
        const void* p = value.object;
        switch (value.type->kind) {
        case TypeKind::Bytes:
            return SerializeString(*ConversionHelper::ValueAsString(value));
        case TypeKind::Bool:
            return _writer.Write(*static_cast<const bool*>(p) ? "true" : "false");
        case TypeKind::String:
            return SerializeString(*static_cast<const std::string*>(p));
        case TypeKind::Char:
            return SerializeString(*ConversionHelper::ValueAsString(value));
        case TypeKind::Single:
            return _writer.Write(JsonNumber(*ConversionHelper::ValueAsString(value)));
        case TypeKind::Double: {
            // The finite test keeps infinities and NaN out of the retry. The largest double,
            // 1.7976931348623157E+308, shows why it exists: at fifteen digits it becomes
            // 1.79769313486232E+308, which is out of range.
            double d = *static_cast<const double*>(p);
            std::string text = *ConversionHelper::ValueAsString(value);
            // Fifteen digits can round the largest doubles past the range; those keep all digits.
            if (std::isfinite(d) && !InvariantText::ParseDouble(text)) text = InvariantText::FormatDouble17(d);
            return _writer.Write(JsonNumber(std::move(text)));
        }
        // These go out unquoted just as converted, without the point that JsonNumber may add to
        // floating-point kinds.
        case TypeKind::Decimal:
        case TypeKind::SByte:
        case TypeKind::Byte:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
            return _writer.Write(*ConversionHelper::ValueAsString(value));
        default:
            break;
        }
        // Any other kind with a text form is written as a string. This comes before the guard, so
        // only real containers use up depth.
        if (auto text = ConversionHelper::ValueAsString(value)) return SerializeString(*text);
        // The limit also ends the recursion for a value that contains itself, with a
        // SerializationException.
        Deeper deeper(_depth);
        if (value.type->kind == TypeKind::List || value.type->kind == TypeKind::Set) return SerializeArray(value);
        SerializeObject(value);
    }

private:
    using Deeper = DepthGuard<SerializationException>;

    void NewLine() {
        _writer.Write(NEWLINE);
        for (int i = 0; i < currentIndentation; ++i)
            _writer.Write(INDENT_CHAR);
    }

    void SerializeObject(ValueRef obj) {
        _writer.Write('{');
        // Counted in spaces, not levels. It goes back down before the closing brace is written, so
        // that the brace lines up with the line that opened it.
        currentIndentation += INDENT_STEP;
        bool first = true;
        ConversionHelper::KeyValuePairs pairs(obj, _mapping);
        while (pairs.MoveNext()) {
            if (!first) _writer.Write(',');
            first = false;
            if (_indent) NewLine();
            SerializeString(pairs.Key());
            _writer.Write(':');
            if (_indent) _writer.Write(' ');
            SerializeValue(pairs.Value());
        }
        currentIndentation -= INDENT_STEP;
        // With no pairs, first is still true and the result stays "{}" on one line even when
        // indenting.
        if (!first && _indent) NewLine();
        _writer.Write('}');
    }

    void SerializeArray(ValueRef list) {
        _writer.Write('[');
        currentIndentation += INDENT_STEP;
        bool first = true;
        auto write = [&](ValueRef item) {
            if (!first) _writer.Write(',');
            first = false;
            if (_indent) NewLine();
            SerializeValue(item);
        };
        // The list type names one element type, and each raw item pointer is paired with it to
        // form a ValueRef. Indented, a list of 1 and 2 gives "[", "  1,", "  2" and "]" on four
        // lines.
        const TypeDescriptor* element = list.type->element;
        storage::ForEachElement(*list.type, list.object, [&](const void* item) { write({element, item}); });
        currentIndentation -= INDENT_STEP;
        if (!first && _indent) NewLine();
        _writer.Write(']');
    }

    void SerializeString(std::string_view text) {
        std::string out;
        // Room for the text and its two quotes; escapes may make it grow.
        out.reserve(text.size() + 2);
        storage::AppendJsonString<Utf8::Decode>(out, text);
        _writer.Write(out);
    }

    static constexpr char INDENT_CHAR = ' ';
    static constexpr std::string_view NEWLINE = "\n";
    static constexpr int INDENT_STEP = 2;

    // The writer and the mapping are borrowed and must outlive the serializer; the mapping may be
    // null, which is the default of the string overload.
    Utility::TextWriter& _writer;
    bool _indent;
    const TessalSerializerMapping* _mapping;
    int currentIndentation = 0;
    int _depth = 0;
};

} // namespace

Value TessalJson::Deserialize(std::string_view json, bool ignoreCase) {
    ViewSource source(json);
    return Parser<ViewSource>(source, ignoreCase).Parse();
}

// Characters after the value stay in the reader. With "1 2" a second call returns 2, but with
// "1,2" it meets the comma and returns null.
Value TessalJson::Deserialize(Utility::TextReader& reader, bool ignoreCase) {
    ReaderSource source(reader);
    return Parser<ReaderSource>(source, ignoreCase).Parse();
}

std::string TessalJson::Serialize(ValueRef obj, const TessalSerializerMapping* mapping, bool indent) {
    Utility::StringWriter writer;
    Serialize(obj, writer, mapping, indent);
    return writer.TakeString();
}

// Text goes to the writer as it is produced, so when an exception is thrown the writer may already
// hold the beginning of the document.
void TessalJson::Serialize(ValueRef obj, Utility::TextWriter& writer, const TessalSerializerMapping* mapping,
                           bool indent) {
    Serializer(writer, mapping, indent).SerializeValue(obj);
}

} // namespace Tessal::Common::Serialization::Parsing
