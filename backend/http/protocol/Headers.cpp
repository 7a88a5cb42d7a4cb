#include "backend/http/protocol/Headers.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/Exceptions.h"

#include <array>
#include <charconv>
#include <limits>

namespace Tessal::Common::HTTP {

using Extensions::StringExtensions;
using Utility::StringUtility;

namespace {

// Canonical spellings that the capitalisation rule would get wrong.
constexpr std::array<std::string_view, 5> kNiceNameExceptions = {"ETag", "P3P", "Content-MD5", "WWW-Authenticate",
                                                                 "TE"};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The comma-separated parts of a value, each trimmed; one empty part for an empty value.
void SplitInto(std::string_view value, std::vector<std::string>& out) {
    for (std::string_view part : StringExtensions::Split(value, ','))
        out.emplace_back(StringExtensions::Trim(part));
}

bool ParseInt64(std::string_view text, int64_t& value) {
    text = StringExtensions::Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

const Headers::Entry* Headers::Find(std::string_view name) const {
    for (const auto& entry : m_headers)
        if (StringExtensions::EqualsIgnoreCase(entry.name, name)) return &entry;
    return nullptr;
}

Headers::Entry* Headers::Find(std::string_view name) {
    for (auto& entry : m_headers)
        if (StringExtensions::EqualsIgnoreCase(entry.name, name)) return &entry;
    return nullptr;
}

Headers::Entry& Headers::FindOrCreate(std::string_view name) {
    if (Entry* entry = Find(name)) return *entry;
    m_headers.push_back(Entry{NicifyName(name), {}});
    return m_headers.back();
}

std::string Headers::Join(const std::vector<std::string>& values) {
    return StringUtility::ArrayToString(values, ", ");
}

void Headers::Remove(std::string_view name) {
    std::erase_if(m_headers, [&](const Entry& e) { return StringExtensions::EqualsIgnoreCase(e.name, name); });
}

void Headers::Clear() {
    m_headers.clear();
}

int32_t Headers::Count() const {
    size_t count = 0;
    for (const auto& entry : m_headers)
        count += entry.values.size();
    return static_cast<int32_t>(count);
}

Headers& Headers::Add(std::string_view name, std::string_view value) {
    SplitInto(value, FindOrCreate(name).values);
    return *this;
}

Headers& Headers::AddAll(std::span<const Pair> headers) {
    for (const auto& header : headers)
        Add(header.first, header.second);
    return *this;
}

std::string Headers::Get(std::string_view name, std::string_view defaultValue) const {
    const Entry* entry = Find(name);
    return entry ? Join(entry->values) : std::string(defaultValue);
}

::DateTime Headers::Get(std::string_view name, ::DateTime defaultValue, bool allowDeltaTimeSeconds) const {
    return Get(name, std::optional<::DateTime>(defaultValue), allowDeltaTimeSeconds).value_or(defaultValue);
}

std::optional<::DateTime> Headers::Get(std::string_view name, std::optional<::DateTime> defaultValue,
                                       bool allowDeltaTimeSeconds) const {
    const Entry* entry = Find(name);
    if (!entry) return defaultValue;
    std::string text = Join(entry->values);
    ::DateTime time;
    if (Utility::TimeUtility::TryParseRFC1123(text, time)) return ::DateTime::SpecifyKind(time, DateTimeKind::Utc);
    int64_t seconds = 0;
    if (allowDeltaTimeSeconds && ParseInt64(text, seconds) && seconds >= 0) {
        try {
            return ::DateTime::UtcNow().AddSeconds(static_cast<double>(seconds));
        } catch (const std::exception&) {
            return ::DateTime::SpecifyKind(::DateTime::MaxValue(), DateTimeKind::Utc);
        }
    }
    return defaultValue;
}

int64_t Headers::Get(std::string_view name, int64_t defaultValue) const {
    const Entry* entry = Find(name);
    if (!entry) return defaultValue;
    int64_t value = 0;
    return ParseInt64(Join(entry->values), value) ? value : defaultValue;
}

const std::vector<std::string>& Headers::GetAll(std::string_view name) const {
    static const std::vector<std::string> kNone;
    const Entry* entry = Find(name);
    return entry ? entry->values : kNone;
}

std::vector<std::string>* Headers::GetAllMutable(std::string_view name) {
    Entry* entry = Find(name);
    return entry ? &entry->values : nullptr;
}

Headers& Headers::Set(std::string_view name, std::string_view value) {
    std::vector<std::string> parts;
    SplitInto(value, parts);
    return SetAll(name, std::move(parts));
}

Headers& Headers::SetAll(std::string_view name, std::vector<std::string> values) {
    if (Entry* entry = Find(name)) {
        entry->name = NicifyName(name);
        entry->values = std::move(values);
    } else {
        m_headers.push_back(Entry{NicifyName(name), std::move(values)});
    }
    return *this;
}

Headers& Headers::SetAll(std::span<const Entry> entries) {
    for (const auto& entry : entries)
        SetAll(entry.name, entry.values);
    return *this;
}

Headers& Headers::SetAll(std::span<const Pair> pairs) {
    std::vector<Entry> groups;
    for (const auto& pair : pairs) {
        const auto& [name, value] = pair;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Entry& g) { return g.name == pair.first; });
        if (it == groups.end())
            groups.push_back(Entry{name, {value}});
        else
            it->values.push_back(value);
    }
    return SetAll(std::span<const Entry>(groups));
}

void Headers::ReadFrom(Utility::BinaryReader& reader) {
    Clear();
    int32_t names = reader.ReadInt32();
    if (names < 0) throw Utility::IOException("Negative header count");
    for (int32_t i = 0; i < names; ++i) {
        std::string name = reader.ReadString();
        int32_t values = reader.ReadInt32();
        if (values < 0) throw Utility::IOException("Negative header value count");
        for (int32_t j = 0; j < values; ++j)
            Add(name, reader.ReadString());
    }
}

void Headers::WriteTo(Utility::BinaryWriter& writer) const {
    writer.Write(static_cast<int32_t>(m_headers.size()));
    for (const auto& entry : m_headers) {
        writer.Write(std::string_view(entry.name));
        writer.Write(static_cast<int32_t>(entry.values.size()));
        for (const auto& value : entry.values)
            writer.Write(std::string_view(value));
    }
}

std::vector<Headers::Pair> Headers::Pairs() const {
    std::vector<Pair> pairs;
    pairs.reserve(m_headers.size());
    for (const auto& entry : m_headers)
        pairs.emplace_back(entry.name, Join(entry.values));
    return pairs;
}

std::string Headers::ToString() const {
    std::string text;
    for (size_t i = 0; i < m_headers.size(); ++i) {
        if (i > 0) text += '\n';
        text += m_headers[i].name;
        text += ": ";
        text += Join(m_headers[i].values);
    }
    return text;
}

const ContentType& Headers::contentType() const {
    std::string raw = Get("Content-Type");
    if (m_contentType && *m_contentType == raw) return m_parsedContentType;

    std::vector<std::string_view> parts;
    size_t start = 0;
    std::string_view text(raw);
    while (true) {
        size_t semi = text.find(';', start);
        parts.push_back(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    std::string first = StringExtensions::ToLowerInvariant(parts[0]);
    size_t slash = first.find('/');
    std::string type, subType;
    if (slash == std::string::npos || slash == 0) {
        type = std::string(StringExtensions::Trim(first));
    } else {
        type = std::string(StringExtensions::Trim(std::string_view(first).substr(0, slash)));
        subType = std::string(StringExtensions::Trim(std::string_view(first).substr(slash + 1)));
    }
    std::vector<ContentType::Parameter> parameters;
    for (size_t i = 1; i < parts.size(); ++i) {
        size_t eq = parts[i].find('=');
        if (eq == std::string_view::npos)
            parameters.emplace_back(std::string(StringExtensions::Trim(parts[i])), std::string());
        else
            parameters.emplace_back(std::string(StringExtensions::Trim(parts[i].substr(0, eq))),
                                    std::string(StringExtensions::Trim(parts[i].substr(eq + 1))));
    }
    m_parsedContentType = ContentType(std::move(type), std::move(subType), parameters);
    m_contentType = std::move(raw);
    return m_parsedContentType;
}

bool Headers::IsNameNice(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        bool wordStart = i == 0 || name[i - 1] == '-';
        char c = name[i];
        if (c != (wordStart ? Upper(c) : Lower(c))) return false;
    }
    return true;
}

std::string Headers::NicifyName(std::string_view name) {
    for (std::string_view exception : kNiceNameExceptions)
        if (StringExtensions::EqualsIgnoreCase(exception, name)) return std::string(exception);
    if (IsNameNice(name)) return std::string(name);
    std::string nice(name);
    for (size_t i = 0; i < nice.size(); ++i)
        nice[i] = i == 0 || name[i - 1] == '-' ? Upper(nice[i]) : Lower(nice[i]);
    return nice;
}

std::string Headers::ConvertValue(::DateTime value) {
    return Utility::TimeUtility::ToRFC1123(value.ToUniversalTime());
}

} // namespace Tessal::Common::HTTP
