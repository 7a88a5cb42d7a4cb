/*
 * Exercises the helpers that turn raw bodies and timeouts into usable values. Bytes and TypeHeader
 * build the body and its content type, which decide between decoded text and a hex dump. GzipOf
 * and Joined build compressed input for UnZip and for GzipInflater, where cut, foreign or
 * oversized data must end in an IOException. The inflater is also driven step by step until it
 * reports the end, and its output is taken after that.
 */
#include "backend/http/protocol/Util.h"

#include "storage/Exceptions.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace Tessal::Common::HTTP;
using Internal::GzipInflater;
using Internal::Util;

namespace {

// Returns an optional because the helpers also accept a missing body, passed as nullopt. Building
// from a std::string keeps embedded zero bytes.
std::optional<std::vector<uint8_t>> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// An empty string gives headers without any Content-Type, not one with an empty value.
Headers TypeHeader(const char* contentType) {
    Headers headers;
    if (*contentType) headers.SetAll("Content-Type", {contentType});
    return headers;
}

TEST(Util, TimeoutsInMilliseconds) {
    struct Case {
        float seconds;
        int32_t ms;
    };
    // Zero and negative times give 0, but a positive time never drops to 0: 0.4 ms is raised to 1.
    // Otherwise fractions are cut, so 1.5 ms gives 1, and 1e9 seconds is held at INT32_MAX.
    const Case cases[] = {{0, 0}, {-3, 0}, {0.0004f, 1}, {0.0015f, 1}, {10, 10000}, {2.5f, 2500}, {1e9f, INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::ConvertTimeoutToMilliseconds(c.seconds), c.ms) << c.seconds;
}

TEST(Util, TextDetection) {
    struct Case {
        const char* contentType;
        bool text;
    };
    const Case cases[] = {{"text/plain", true},
                          {"application/json; charset=utf-8", true},
                          {"application/javascript", true},
                          {"application/x-json-stream", true},
                          {"application/bson", false},
                          {"image/png", false},
                          {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::IsTextContentType(TypeHeader(c.contentType)), c.text) << c.contentType;
    EXPECT_FALSE(Util::IsPrintable(std::nullopt, 10));
    EXPECT_TRUE(Util::IsPrintable(Bytes("tab\there\r\n\xC3\xA9"), 256));
    EXPECT_FALSE(Util::IsPrintable(Bytes("bell\a"), 256));
    // The bell is the fifth byte, just past the limit of 4.
    EXPECT_TRUE(Util::IsPrintable(Bytes("bell\a"), 4)); // only the first bytes are looked at
}

TEST(Util, BodiesDecodeInTheirCharset) {
    struct Case {
        const char* contentType;
        std::string bytes;
        const char* text;
    };
    // The UTF-16 bytes need an explicit length, since a plain literal would end at its first zero.
    // An unknown or absent charset is read as UTF-8, and a byte order mark is dropped: FF FE
    // followed by x leaves half a unit, hence one replacement character.
    const Case cases[] = {
        {"text/plain; charset=ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"text/plain; charset=\"latin1\"", "\xFC", "\xC3\xBC"},
        {"text/plain; charset=us-ascii", "a\xE9", "a\xEF\xBF\xBD"},
        {"text/plain; charset=no-such-charset", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"text/plain; charset=utf-16le", std::string("h\0i\0", 4), "hi"},
        {"text/plain; charset=UTF-16BE", std::string("\0h\0i", 4), "hi"},
        // A last byte of no whole unit is a character that cannot be read.
        {"text/plain; charset=utf-16le", std::string("h\0i\0!", 5), "hi\xEF\xBF\xBD"},
        {"text/plain; charset=utf-16be", std::string("\0h\0", 3), "h\xEF\xBF\xBD"},
        {"text/plain; charset=utf-16", "!", "\xEF\xBF\xBD"},
        {"text/plain; charset=utf-16le", "\xFF\xFEx", "\xEF\xBF\xBD"},
        {"application/json", "\xEF\xBB\xBF{}", "{}"},
        {"", "bad \xFF byte", "bad \xEF\xBF\xBD byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::ContentAsString(Bytes(c.bytes), TypeHeader(c.contentType)), c.text) << c.contentType;
    EXPECT_EQ(Util::ContentAsString(std::nullopt, Headers()), std::nullopt);

    int32_t total = -1;
    // The limit counts characters, not bytes: 3 characters take 5 bytes here. The total covers the
    // whole text, 8 characters in 10 bytes.
    auto cut = Util::ContentAsString(Bytes("\xC3\xA9t\xC3\xA9 long"), Headers(), 3, total);
    EXPECT_EQ(cut, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(total, 8);
    Util::ContentAsString(Bytes(std::string("a\0b", 3)), TypeHeader("text/plain; charset=utf-16le"), 10, total);
    EXPECT_EQ(total, 2) << "the cut unit counts as a character";
}

TEST(Util, HexDumpsAndPrintableContent) {
    EXPECT_EQ(Util::ContentAsHex(*Bytes("A\nB"), Headers(), 32, 0), "00000000 41 0A 42 A.B\n");
    std::string many(70, 'x');
    auto line = [](const char* offset) {
        std::string text = std::string(offset) + " ";
        for (int i = 0; i < 32; ++i)
            text += "78 ";
        return text + std::string(32, 'x') + "\n";
    };
    // Two lines of 32 bytes cover 64 of the 70, which leaves 6. Offsets are hexadecimal, so the
    // second line starts at 00000020.
    EXPECT_EQ(Util::ContentAsHex(*Bytes(many), Headers(), 32, 2),
              line("00000000") + line("00000020") + "\n--truncated 6 more bytes--");

    // With its two quotes the text has 5000 characters, so 4000 remain after the first 1000.
    std::string json = "\"" + std::string(4998, 'j') + "\"";
    std::string printed = Util::PrintableContent(Bytes(json), TypeHeader("application/json"), 1000, 50);
    EXPECT_EQ(printed, json.substr(0, 1000) + "\n--truncated 4000 more chars--");

    std::string binary("\x01\x02\x03", 3);
    EXPECT_EQ(Util::PrintableContent(Bytes(binary), TypeHeader("application/octet-stream"), 1000, 50),
              "00000000 01 02 03 ...\n");
    // A text type is shown as text even when it holds control characters.
    EXPECT_EQ(Util::PrintableContent(Bytes(binary), TypeHeader("text/plain"), 1000, 50), binary);
}

// Adding 16 to the window bits makes zlib write a gzip wrapper in place of its own. The buffer is
// sized for the worst case plus room for that wrapper, because the single deflate call with
// Z_FINISH has to complete in one go. The const_cast is needed where next_in is not const; deflate
// only reads the input.
std::vector<uint8_t> GzipOf(const std::string& text) {
    std::vector<uint8_t> gz(compressBound(static_cast<uLong>(text.size())) + 32);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = gz.data();
    stream.avail_out = static_cast<uInt>(gz.size());
    deflate(&stream, Z_FINISH);
    gz.resize(stream.total_out);
    deflateEnd(&stream);
    return gz;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Util, UnZipTakesEveryMemberAndRefusesWhatIsNone) {
    const std::vector<uint8_t> first = GzipOf("first member, ");
    const std::vector<uint8_t> second = GzipOf("second member");
    std::vector<uint8_t> back = Util::UnZip(Joined({first, second}));
    EXPECT_EQ(std::string(back.begin(), back.end()), "first member, second member");
    std::vector<uint8_t> cutSecond = Joined({first, second});
    // A gzip member ends in an 8-byte trailer of checksum and length. Taking 6 bytes leaves the
    // second member's data whole but its trailer broken, and that must still fail.
    cutSecond.resize(cutSecond.size() - 6);
    EXPECT_THROW(Util::UnZip(cutSecond), Tessal::Common::Utility::IOException);
    EXPECT_THROW(Util::UnZip(Joined({first, {'j', 'u', 'n', 'k'}})), Tessal::Common::Utility::IOException);
    // A lone 0x1F is the first byte of a gzip header, so it looks like the start of a member that
    // never comes.
    EXPECT_THROW(Util::UnZip(Joined({first, {0x1F}})), Tessal::Common::Utility::IOException);
}

TEST(Util, UnZipStopsAtItsLimit) {
    const std::vector<uint8_t> bomb = GzipOf(std::string(size_t{4} << 20, '\0'));
    ASSERT_LT(bomb.size(), 10000u);
    // The limit is inclusive: output of exactly 4 MiB passes.
    EXPECT_EQ(Util::UnZip(bomb, size_t{4} << 20).size(), size_t{4} << 20);
    // The exception is caught by hand so that its text can be checked for the limit, 1 << 20 being
    // 1048576. Without ADD_FAILURE a call that did not throw would pass unnoticed.
    try {
        Util::UnZip(bomb, size_t{1} << 20);
        ADD_FAILURE() << "inflated past the limit";
    } catch (const Tessal::Common::Utility::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1048576 bytes"), std::string::npos) << e.what();
    }
}

TEST(Util, TheInflaterGoesInBoundedSteps) {
    const std::string text(size_t{3} << 20, 'w');
    const std::vector<uint8_t> gz = GzipOf(text);
    GzipInflater inflater(gz, size_t{8} << 20);
    // Starts at 1 because the call that returns true ends the loop uncounted. 3 MiB in steps of 1
    // MiB needs at least three calls, and a fourth may go to finding the end.
    int steps = 1;
    while (!inflater.Step(size_t{1} << 20))
        ++steps;
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 4);
    std::vector<uint8_t> out = inflater.Take();
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
}

TEST(Util, UnZip) {
    std::string text(10000, 'q');
    uLongf size = compressBound(static_cast<uLong>(text.size())) + 32;
    std::vector<uint8_t> gz(size);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = gz.data();
    stream.avail_out = static_cast<uInt>(gz.size());
    deflate(&stream, Z_FINISH);
    gz.resize(stream.total_out);
    deflateEnd(&stream);

    std::vector<uint8_t> back = Util::UnZip(gz);
    EXPECT_EQ(std::string(back.begin(), back.end()), text);
    // Half of a valid stream has a good header but never reaches its end.
    std::vector<uint8_t> cut(gz.begin(), gz.begin() + static_cast<long>(gz.size() / 2));
    EXPECT_THROW(Util::UnZip(cut), Tessal::Common::Utility::IOException);
    // The first two bytes are the gzip signature, but the third names the compression method and
    // is 1, where deflate is 8.
    std::vector<uint8_t> notGzip = {0x1F, 0x8B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_THROW(Util::UnZip(notGzip), Tessal::Common::Utility::IOException);
}

} // namespace
