#pragma once
#include "backend/http/protocol/ContentType.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header fields of one request or response: names, in the order they were
// first added, each with a list of values. Names are looked up without regard to
// case and stored in canonical capitalisation (content-type becomes Content-Type,
// etag becomes ETag). Text writers split a value at commas into trimmed parts;
// reads join the parts with ", ". Getters never throw: an absent or unreadable
// header gives the caller's default. A compact binary form serves the response
// cache. Not thread-safe: a collection belongs to the thread driving its request.
namespace Tessal::Common::HTTP {

class Headers {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> values;
    };
    using Pair = std::pair<std::string, std::string>;

    Headers() = default;

    // The values joined with ", ", or the empty text when the name is absent.
    std::string operator[](std::string_view name) const { return Get(name); }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    void Remove(std::string_view name);
    void Clear();
    // The number of values over all names.
    int32_t Count() const;

    // Appends the value's comma-separated parts to the name's list.
    Headers& Add(std::string_view name, std::string_view value);
    Headers& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    Headers& Add(std::string_view name, const std::string& value) { return Add(name, std::string_view(value)); }
    Headers& Add(std::string_view name, ::DateTime value) { return Add(name, ConvertValue(value)); }
    Headers& Add(std::string_view name, int64_t value) { return Add(name, ConvertValue(value)); }
    Headers& Add(const Pair& header) { return Add(header.first, header.second); }
    Headers& AddAll(std::span<const Pair> headers);
    Headers& AddAll(const Headers& headers) { return AddAll(headers.Pairs()); }

    std::string Get(std::string_view name) const { return Get(name, std::string_view()); }
    std::string Get(std::string_view name, std::string_view defaultValue) const;
    // An RFC 1123 date (Sun, 06 Nov 1994 08:49:37 GMT) as UTC; with
    // `allowDeltaTimeSeconds`, a non-negative number of seconds from now also reads.
    ::DateTime Get(std::string_view name, ::DateTime defaultValue, bool allowDeltaTimeSeconds) const;
    std::optional<::DateTime> Get(std::string_view name, std::optional<::DateTime> defaultValue,
                                  bool allowDeltaTimeSeconds) const;
    // A signed decimal integer, blanks around it allowed.
    int64_t Get(std::string_view name, int64_t defaultValue) const;

    // The values themselves (empty when absent).
    const std::vector<std::string>& GetAll(std::string_view name) const;
    // The live list, for changing it in place; none when absent.
    std::vector<std::string>* GetAllMutable(std::string_view name);

    // Replaces the entry with the value's comma-separated, trimmed parts (an empty
    // value gives one empty part).
    Headers& Set(std::string_view name, std::string_view value);
    Headers& Set(std::string_view name, const char* value) { return Set(name, std::string_view(value)); }
    Headers& Set(std::string_view name, const std::string& value) { return Set(name, std::string_view(value)); }
    Headers& Set(std::string_view name, ::DateTime value) { return Set(name, ConvertValue(value)); }
    Headers& Set(std::string_view name, int64_t value) { return Set(name, ConvertValue(value)); }
    // Replaces the entry with the values as given: no splitting, no trimming.
    Headers& SetAll(std::string_view name, std::vector<std::string> values);
    Headers& SetAll(std::span<const Entry> entries);
    // Pairs grouped by exact name, in order; each group replaces its entry.
    Headers& SetAll(std::span<const Pair> pairs);

    // Clears the collection and reads the binary form; values are split again.
    // Errors of the reader (a cut or damaged stream) pass on.
    void ReadFrom(Utility::BinaryReader& reader);
    void WriteTo(Utility::BinaryWriter& writer) const;

    // One pair per name: the name and its joined values, in order.
    std::vector<Pair> Pairs() const;
    // "Name: value" lines separated by a line feed.
    std::string ToString() const;

    // Parsed only when the Content-Type text changed since the last call.
    const ContentType& contentType() const;

    const std::vector<Entry>& GetInternalDictionary() const { return m_headers; }

    static bool IsNameNice(std::string_view name);
    static std::string NicifyName(std::string_view name);
    // A date in RFC 1123 form of its UTC time; a number in decimal.
    static std::string ConvertValue(::DateTime value);
    static std::string ConvertValue(int64_t value) { return std::to_string(value); }

private:
    const Entry* Find(std::string_view name) const;
    Entry* Find(std::string_view name);
    Entry& FindOrCreate(std::string_view name);
    static std::string Join(const std::vector<std::string>& values);

    std::vector<Entry> m_headers;
    mutable std::optional<std::string> m_contentType;
    mutable ContentType m_parsedContentType;
};

} // namespace Tessal::Common::HTTP
