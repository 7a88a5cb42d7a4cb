#include "backend/http/protocol/Uri.h"

#include "engine/web/UrlEscape.h"

#include <charconv>

namespace Tessal::Common::HTTP {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelim(char c) {
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Keeps what may stand in the component and valid %XX escapes; encodes the rest.
std::string Normalize(std::string_view text, bool allowQuestionAndSlash) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            out += c;
            continue;
        }
        bool keep =
            IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@' || c == '/' || (allowQuestionAndSlash && c == '?');
        if (keep)
            out += c;
        else
            AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

bool ValidHost(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        for (char c : host.substr(1, host.size() - 2))
            if (!IsHex(c) && c != ':' && c != '.') return false;
        return true;
    }
    for (char c : host)
        if (!IsUnreserved(c) && c != '%') return false;
    return true;
}

} // namespace

Uri::Uri(std::string_view text) {
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || !IsAlpha(text[0]))
        throw UriFormatException("Invalid URI: The format of the URI could not be determined.");
    for (char c : text.substr(0, schemeEnd)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            throw UriFormatException("Invalid URI: The URI scheme is not valid.");
        m_scheme += Lower(c);
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        m_userInfo = Normalize(authority.substr(0, at), false);
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    size_t colon = authority.rfind(':');
    size_t bracket = authority.rfind(']');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        if (!port.empty()) {
            int32_t value = 0;
            auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
            if (ec != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535)
                throw UriFormatException("Invalid URI: Invalid port specified.");
            m_port = value;
        }
    }
    if (!ValidHost(host)) throw UriFormatException("Invalid URI: The hostname could not be parsed.");
    for (char c : host)
        m_host += Lower(c);
    // The scheme's own port counts as the default.
    if (m_port >= 0 && ((m_scheme == "http" && m_port == 80) || (m_scheme == "https" && m_port == 443))) m_port = -1;

    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        m_fragment = "#" + Normalize(rest.substr(hash + 1), true);
        rest = rest.substr(0, hash);
    }
    size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        m_query = "?" + Normalize(rest.substr(question + 1), true);
        rest = rest.substr(0, question);
    }
    m_path = rest.empty() ? "/" : Normalize(rest, false);
}

bool Uri::TryCreate(std::string_view text, Uri& result) {
    try {
        result = Uri(text);
        return true;
    } catch (const UriFormatException&) {
        return false;
    }
}

std::string Uri::DnsSafeHost() const {
    if (m_host.size() >= 2 && m_host.front() == '[') return m_host.substr(1, m_host.size() - 2);
    return m_host;
}

int32_t Uri::Port() const {
    if (m_port >= 0) return m_port;
    if (m_scheme == "http") return 80;
    if (m_scheme == "https") return 443;
    return -1;
}

std::string Uri::AbsoluteUri() const {
    if (empty()) return {};
    std::string text = m_scheme + "://";
    if (!m_userInfo.empty()) text += m_userInfo + "@";
    text += m_host;
    if (m_port >= 0) text += ":" + std::to_string(m_port);
    return text + m_path + m_query + m_fragment;
}

std::string Uri::RedactedText() const {
    if (empty()) return {};
    std::string text = m_scheme + "://";
    if (!m_userInfo.empty()) text += "***@";
    text += m_host;
    if (m_port >= 0) text += ":" + std::to_string(m_port);
    text += m_path;
    if (!m_query.empty()) {
        std::string_view query = std::string_view(m_query).substr(1);
        text += '?';
        size_t start = 0;
        while (start <= query.size()) {
            size_t amp = query.find('&', start);
            std::string_view pair =
                query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
            size_t eq = pair.find('=');
            text += eq == std::string_view::npos ? std::string(pair) : std::string(pair.substr(0, eq)) + "=***";
            if (amp == std::string_view::npos) break;
            text += '&';
            start = amp + 1;
        }
    }
    return text;
}

Uri Uri::WithQuery(std::string_view query) const {
    Uri copy = *this;
    copy.m_query = query.empty() ? std::string() : "?" + Normalize(query, true);
    return copy;
}

std::string Uri::EscapeDataString(std::string_view text) {
    return engine::EscapeUrlData(text);
}

} // namespace Tessal::Common::HTTP
