/*
 * Checks how address text is taken apart, normalised and put together again. The first table
 * compares the parts of each parsed address with its rebuilt absolute form, and the second expects
 * both the constructor and TryCreate to turn down the same texts. The last test covers escaping,
 * replacing a query and the redacted form.
 */
#include "backend/http/protocol/Uri.h"

#include <gtest/gtest.h>

using Tessal::Common::HTTP::Uri;
using Tessal::Common::HTTP::UriFormatException;

namespace {

TEST(Uri, PartsOfAnAbsoluteAddress) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* pathAndQuery;
        const char* absolute;
    };
    // A port that is the scheme's default is left out of the absolute form, so host:80 becomes
    // host. %41 is already a valid escape and stays, whereas the percent sign of %zz is itself
    // escaped to %25.
    const Case cases[] = {
        {"https://Api.Example.COM/v2/settings?a=1", "https", "api.example.com", 443, "/v2/settings?a=1",
         "https://api.example.com/v2/settings?a=1"},
        {"http://host:8080", "http", "host", 8080, "/", "http://host:8080/"},
        {"HTTP://host:80/x", "http", "host", 80, "/x", "http://host/x"},
        {"http://[::1]:9000/p#frag", "http", "[::1]", 9000, "/p", "http://[::1]:9000/p#frag"},
        {"http://h/a b?q=x y&r=%41", "http", "h", 80, "/a%20b?q=x%20y&r=%41", "http://h/a%20b?q=x%20y&r=%41"},
        {"http://h/\xC3\xA9?\r\n", "http", "h", 80, "/%C3%A9?%0D%0A", "http://h/%C3%A9?%0D%0A"},
        {"http://h/%zz", "http", "h", 80, "/%25zz", "http://h/%25zz"},
    };
    for (const auto& c : cases) {
        Uri uri(c.text);
        EXPECT_EQ(uri.Scheme(), c.scheme) << c.text;
        EXPECT_EQ(uri.Host(), c.host) << c.text;
        EXPECT_EQ(uri.Port(), c.port) << c.text;
        EXPECT_EQ(uri.PathAndQuery(), c.pathAndQuery) << c.text;
        EXPECT_EQ(uri.AbsoluteUri(), c.absolute) << c.text;
    }
    EXPECT_EQ(Uri("http://[::1]:9000/").DnsSafeHost(), "::1");
}

TEST(Uri, TextThatIsNoAbsoluteAddressIsRefused) {
    // The line break that is escaped inside a query is refused inside a host, and 99999 is above
    // the highest port, 65535.
    const char* bad[] = {"",
                         "relative/path",
                         "/rooted",
                         "://nohost",
                         "1http://h/",
                         "http://",
                         "http://h:99999/",
                         "http://h:12ab/",
                         "http://bad host/",
                         "http://h\r\nX: y/",
                         "http://[zz]/"};
    for (const char* text : bad) {
        EXPECT_THROW(Uri{text}, UriFormatException) << text;
        Uri result;
        EXPECT_FALSE(Uri::TryCreate(text, result)) << text;
    }
}

TEST(Uri, EscapingQueriesAndRedaction) {
    EXPECT_EQ(Uri::EscapeDataString("a b&c=d/\xC3\xA9~-._"), "a%20b%26c%3Dd%2F%C3%A9~-._");
    Uri uri("https://user:pw@h/api/v1/code/payload?code=SECRET1&flag&x=2#f");
    // User info and query values are masked, while parameter names, the bare flag and the path
    // segment "code" stay readable. The fragment is dropped here, though WithQuery keeps it.
    EXPECT_EQ(uri.RedactedText(), "https://***@h/api/v1/code/payload?code=***&flag&x=***");
    EXPECT_EQ(uri.WithQuery("a=1").AbsoluteUri(), "https://user:pw@h/api/v1/code/payload?a=1#f");
    EXPECT_EQ(uri.WithQuery("").Query(), "");
}

} // namespace
