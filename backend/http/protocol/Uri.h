#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// An absolute web address: scheme, optional user information, host, port, path,
// query and fragment. Parsing lower-cases the scheme and host and percent-encodes
// every character of the path, query and fragment that may not stand there as is
// (blanks, controls, non-ASCII bytes, quotes and the like), so the text form can
// go into a request line or a log line unchanged. A host may hold only name
// characters or a bracketed IPv6 literal. Values; any thread.
namespace Tessal::Common::HTTP {

class UriFormatException : public std::invalid_argument {
public:
    explicit UriFormatException(const std::string& message) : std::invalid_argument(message) {}
};

class Uri {
public:
    Uri() = default;
    // Throws UriFormatException for text that is no absolute address.
    explicit Uri(std::string_view text);
    static bool TryCreate(std::string_view text, Uri& result);

    bool empty() const { return m_scheme.empty(); }
    const std::string& Scheme() const { return m_scheme; }
    const std::string& UserInfo() const { return m_userInfo; }
    // Lower case; an IPv6 literal keeps its brackets.
    const std::string& Host() const { return m_host; }
    // The host without IPv6 brackets, for name resolution.
    std::string DnsSafeHost() const;
    // The port given, else the scheme's default (80, 443), else -1.
    int32_t Port() const;
    bool IsDefaultPort() const { return m_port < 0; }
    // Starts with "/".
    const std::string& AbsolutePath() const { return m_path; }
    // Empty, or "?" and the query.
    const std::string& Query() const { return m_query; }
    // Empty, or "#" and the fragment.
    const std::string& Fragment() const { return m_fragment; }
    std::string PathAndQuery() const { return m_path + m_query; }
    std::string AbsoluteUri() const;
    std::string ToString() const { return AbsoluteUri(); }
    // The same address with only the scheme, host, path and the names of the query
    // parameters: user information and query values are replaced by "***". For logs.
    std::string RedactedText() const;

    // The address with another query (given without "?"; empty removes it).
    Uri WithQuery(std::string_view query) const;

    // Every character but the unreserved ones (letters, digits, - . _ ~) as %XX of
    // its UTF-8 bytes.
    static std::string EscapeDataString(std::string_view text);

    friend bool operator==(const Uri& a, const Uri& b) { return a.AbsoluteUri() == b.AbsoluteUri(); }

private:
    std::string m_scheme;
    std::string m_userInfo;
    std::string m_host;
    int32_t m_port = -1; // -1: the scheme's default
    std::string m_path = "/";
    std::string m_query;
    std::string m_fragment;
};

} // namespace Tessal::Common::HTTP
