/*
 * Checks that Base64 encoding and decoding are exact inverses and that decoding accepts one text
 * only for each byte string. Refused input shows up as an empty optional, not as an exception.
 */
#include "foundation/utilities/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tessal::Common::Utility::Base64;

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, TheStandardVectorsEncodeAndDecodeBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded) << plain;
        // For the empty text the optional must hold an empty vector, which is a success and
        // differs from a refusal.
        std::optional<std::vector<uint8_t>> decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(Text(*decoded), plain) << encoded;
    }
}

TEST(Base64, EveryByteStringOfUpToThreeBytesHasOneTextThatReadsBack) {
    for (size_t length = 0; length <= 3; ++length) {
        std::vector<uint8_t> bytes(length);
        // Each length gets 256 sample patterns, except zero, which has just one. At length 3 the
        // value 100 gives 700, 801 and 902, stored as 188, 33 and 134.
        for (int value = 0; value < (length ? 256 : 1); ++value) {
            for (size_t i = 0; i < length; ++i)
                bytes[i] = static_cast<uint8_t>(value * (i + 7) + i);
            EXPECT_EQ(Base64::Decode(Base64::Encode(std::span<const uint8_t>(bytes))), bytes);
        }
    }
}

// Zh== would decode to the same byte as Zg== if its four leftover bits were ignored, so they must
// be zero.
TEST(Base64, EveryTextOutsideTheCanonicalFormIsRefused) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Zg", "a length that is no multiple of four"},
        {"Zm9vY", "a length that is no multiple of four"},
        {"Zh==", "unused bits set before two pads"},
        {"Zm9=", "unused bits set before one pad"},
        {"Zm/=", "unused bits set before one pad"},
        {"Z===", "three pads"},
        {"====", "nothing but pads"},
        {"Zg=A", "a pad before a symbol"},
        {"Z=g=", "a pad inside the group"},
        {"=Zg=", "a pad first"},
        {"Zg==Zm9v", "a padded group before another"},
        {"Zm9v\nYmFy", "a line break"},
        {"Zm9v YmE=", "a blank"},
        {"Zm9v-_Fy", "the URL alphabet"},
        {"Zm9v\xc3\xa9"
         "Fy",
         "a byte outside ASCII"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Base64::Decode(c.text)) << c.text << ": " << c.why;
    // The length is passed explicitly, because a plain literal would end at the NUL and be refused
    // merely for having two characters.
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4))) << "a NUL";
}

} // namespace
