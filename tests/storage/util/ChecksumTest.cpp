/*
 * Checks the digest functions against published vectors, and the CRC-32 over a whole buffer, a
 * range within a buffer and a stream. The CRC cases share one known input, so each way of passing
 * the data must lead to the same number.
 */
#include "storage/util/Checksum.h"
#include "storage/Exceptions.h"
#include "storage/util/HexUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tessal::Common::Utility;

namespace {
// Returns a new vector, so a span over an unnamed result is valid only until the end of that
// expression.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}
} // namespace

TEST(Checksum, DigestsMatchPublishedTestVectors) {
    struct Case {
        std::string input;
        std::string sha1, md5, sha256;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The flag asks for lower-case digits, which is how the expected values are written.
        EXPECT_EQ(HexUtil::ToHex(Checksum::ComputeSHA1(c.input), true), c.sha1);
        EXPECT_EQ(HexUtil::ToHex(Checksum::ComputeMD5(c.input), true), c.md5);
        EXPECT_EQ(HexUtil::ToHex(Checksum::ComputeSHA256(c.input), true), c.sha256);
        // Text is hashed as its UTF-8 bytes.
        EXPECT_EQ(Checksum::ComputeSHA1(c.input), Checksum::ComputeSHA1(std::span<const uint8_t>(Bytes(c.input))));
    }
}

TEST(Checksum, Crc32IsTheZlibCheckValueAsSignedInteger) {
    auto check = Bytes("123456789");
    // The top bit is set, so the signed result is negative: 3421780262 - 4294967296 = -873187034.
    EXPECT_EQ(Checksum::ComputeCrc32(check), static_cast<int32_t>(0xCBF43926u));
    EXPECT_LT(Checksum::ComputeCrc32(check), 0);
    EXPECT_EQ(Checksum::ComputeCrc32(std::span<const uint8_t>()), 0);

    // Offset 2 and length 9 select just the digits; the letters around them would change the
    // result if they were read.
    auto framed = Bytes("xx123456789yy");
    EXPECT_EQ(Checksum::ComputeCrc32(framed, 2, 9), static_cast<int32_t>(0xCBF43926u));

    MemoryStream stream(Bytes("ab123456789"), false);
    stream.SetPosition(2); // from the current position to the end
    EXPECT_EQ(Checksum::ComputeCrc32(stream), static_cast<int32_t>(0xCBF43926u));
}

TEST(Checksum, Crc32RangeErrorsNameTheParameter) {
    auto data = Bytes("abc");
    struct Case {
        int32_t offset, length;
        const char* param;
    };
    // With three bytes of data, offset 4 lies past the end even for length 0, while 2 with 2 has a
    // good offset but would end at 4, so the length is blamed.
    for (const Case& c : {Case{-1, 1, "offset"}, Case{4, 0, "offset"}, Case{0, -1, "length"}, Case{2, 2, "length"}}) {
        try {
            Checksum::ComputeCrc32(data, c.offset, c.length);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.offset << "," << c.length;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    // An offset equal to the size is allowed as long as the length is 0.
    EXPECT_EQ(Checksum::ComputeCrc32(data, 3, 0), 0);
}
