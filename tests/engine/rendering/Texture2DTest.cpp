/*
 * Checks Texture2D's image loading and pixel access with pictures generated in memory. Small
 * helpers encode noise as PNG or JPEG and then patch or cut the bytes, which gives files that
 * claim a huge size or end too early. The tests load these and expect either an exact picture or a
 * false return. After a refused load the texture must keep its old size, which is why those tests
 * start from an odd 3 x 2 texture.
 */
#include "engine/rendering/Texture2D.h"

#include "support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::Texture2D;

// A picture whose bytes do not compress away, so that its data runs long.
std::vector<uint8_t> Noise(int width, int height, int channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * channels);
    // The fixed seed gives the same bytes on each run, so encoded sizes and cut positions do not
    // vary.
    uint32_t state = 12345;
    for (uint8_t& p : pixels) {
        state = state * 1103515245u + 12345u;
        // The byte is taken from bits 16 to 23, because the low bits of this kind of generator
        // repeat after short periods and would compress well. The multiplication wraps, which is
        // well defined for unsigned types.
        p = static_cast<uint8_t>(state >> 16);
    }
    return pixels;
}

std::vector<uint8_t> Png(int width, int height) {
    Texture2D texture(width, height);
    EXPECT_TRUE(texture.LoadRawTextureData(Noise(width, height, 4)));
    return texture.EncodeToPNG();
}

std::vector<uint8_t> Jpeg(int width, int height) {
    return runnertest::EncodeJpeg(width, height, Noise(width, height, 3));
}

// Computes the CRC-32 that PNG chunks carry, bit by bit and without a table.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Writes the highest byte first, as PNG stores its numbers: i = 0 shifts by 24 and i = 3 by 0.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A PNG's first 69 bytes, with its header saying width x height: the size a sender
// writes costs it nothing.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = Png(16, 16);
    bytes.resize(69);
    PutBigEndian(bytes, 16, width); // after the signature, IHDR's length and type
    PutBigEndian(bytes, 20, height);
    // The checksum has to match the patched size, or a decoder could reject the header as damaged
    // before its size is looked at. It covers 4 + 13 = 17 bytes from offset 12 and so sits at 12 +
    // 17 = 29.
    PutBigEndian(bytes, 29, Crc32(bytes.data() + 12, 17)); // over the type and the 13 bytes of data
    return bytes;
}

// JPEG's start-of-frame holds the height, then the width, two bytes each.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = Jpeg(16, 16);
    // The search starts after the two-byte start-of-image marker, and the bound i + 8 keeps the
    // writes below inside the buffer.
    for (size_t i = 2; i + 8 < bytes.size(); ++i) {
        // FF C0 marks a baseline frame. Two length bytes and one precision byte follow the marker,
        // which puts the height at i + 5 and the width at i + 7.
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = static_cast<uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<uint8_t>(height);
            bytes[i + 7] = static_cast<uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return bytes;
}

size_t JpegScanStart(const std::vector<uint8_t>& bytes) {
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) return i;
    // ADD_FAILURE marks the test as failed but lets it go on, which a function returning a value
    // needs, since the ASSERT macros return without one.
    ADD_FAILURE() << "no start of scan";
    return bytes.size();
}

// A picture comes back from its PNG as it was, whether its data is small (one flat
// colour) or runs longer than the picture's raw size over eight (noise).
TEST(Texture2D, APictureEncodedAsPngLoadsBackPixelForPixel) {
    struct Case {
        const char* name;
        std::vector<uint8_t> pixels;
    };
    constexpr int kWidth = 64, kHeight = 48;
    const std::vector<Case> cases{
        {"flat", std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 200)},
        {"noise", Noise(kWidth, kHeight, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(kWidth, kHeight);
        ASSERT_TRUE(texture.LoadRawTextureData(c.pixels));
        const std::vector<uint8_t> png = texture.EncodeToPNG();
        ASSERT_FALSE(png.empty());
        // The texture starts at 1 x 1, so the size checks below pass only if LoadImage resizes it.
        Texture2D loaded(1, 1);
        ASSERT_TRUE(loaded.LoadImage(png));
        EXPECT_EQ(loaded.width(), kWidth);
        EXPECT_EQ(loaded.height(), kHeight);
        EXPECT_EQ(loaded.GetRawTextureData(), c.pixels);
    }
}

TEST(Texture2D, APictureWiderOrTallerThanTheCallerTakesIsRefusedAndTheTextureKept) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t maxSide; // 0: the default
        bool loads;
    };
    // Sizes are tried at the bound and one past it in either direction. The patched headers claim
    // sizes their data could never fill, and the 1 << 30 case shows that a caller cannot raise the
    // bound without limit.
    const std::vector<Case> cases = {
        {"a PNG at the bound", Png(64, 64), 64, true},
        {"a PNG one wider", Png(65, 64), 64, false},
        {"a PNG one taller", Png(64, 65), 64, false},
        {"a JPEG at the bound", Jpeg(64, 48), 64, true},
        {"a JPEG one wider", Jpeg(65, 48), 64, false},
        {"a JPEG one taller", Jpeg(48, 65), 64, false},
        {"a PNG line at the default bound", Png(Texture2D::kDefaultMaxSide, 1), 0, true},
        {"a PNG line past the default bound", Png(Texture2D::kDefaultMaxSide + 1, 1), 0, false},
        {"a JPEG line past the default bound", Jpeg(1, Texture2D::kDefaultMaxSide + 1), 0, false},
        {"a PNG header claiming 16384 x 16384", PngHeaderClaiming(16384, 16384), 0, false},
        {"a PNG header claiming 20000 x 20000, with a bound past the largest", PngHeaderClaiming(20000, 20000), 1 << 30,
         false},
        {"a JPEG header claiming 16384 x 16384", JpegClaiming(16384, 16384), 0, false},
        {"a bound of none", Png(1, 1), -1, false},
    };
    for (const Case& c : cases) {
        Texture2D texture(3, 2);
        // A maxSide of 0 picks the call without a bound, so that the default argument itself is
        // tested.
        const bool loaded = c.maxSide == 0 ? texture.LoadImage(c.bytes) : texture.LoadImage(c.bytes, c.maxSide);
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(texture.width(), 3) << c.what;
            EXPECT_EQ(texture.height(), 2) << c.what;
            // Four bytes per pixel make 24 bytes, so neither the size nor the buffer has been
            // replaced.
            EXPECT_EQ(texture.GetRawTextureData().size(), 3u * 2u * 4u) << c.what;
        }
    }
}

TEST(Texture2D, APictureCutShortIsAFailedLoadNotAGreyOne) {
    const std::vector<uint8_t> jpeg = Jpeg(64, 64);
    const std::vector<uint8_t> png = Png(64, 64);
    const size_t scan = JpegScanStart(jpeg);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The JPEG cuts are placed after the start of the scan, so the header and its size stay
    // readable and the failure must come from the missing picture data. A PNG ends in a 12-byte
    // IEND chunk, so dropping 20 bytes also takes the last data chunk's 4-byte checksum and 4
    // bytes of its data.
    const std::vector<Case> cases = {
        {"a JPEG cut just into its scan", {jpeg.begin(), jpeg.begin() + static_cast<long>(scan + 20)}},
        {"a JPEG cut halfway through its scan",
         {jpeg.begin(), jpeg.begin() + static_cast<long>(scan + (jpeg.size() - scan) / 2)}},
        {"a JPEG without its last bytes", {jpeg.begin(), jpeg.end() - 40}},
        {"a PNG cut halfway", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
        {"a PNG cut inside its last data chunk", {png.begin(), png.end() - 20}},
    };
    // Both files load whole first, so a failure below is due to the cut and not to the encoder.
    Texture2D whole(1, 1);
    ASSERT_TRUE(whole.LoadImage(jpeg)) << "the whole JPEG loads";
    ASSERT_TRUE(whole.LoadImage(png)) << "the whole PNG loads";
    for (const Case& c : cases) {
        Texture2D texture(3, 2);
        EXPECT_FALSE(texture.LoadImage(c.bytes)) << c.what;
        EXPECT_EQ(texture.width(), 3) << c.what;
    }
}

// The stored rows run from the top while a pixel's y counts from the bottom.
TEST(Texture2D, APixelIsAddressedFromTheBottomLeftAndOneOutsideIsLeftAlone) {
    struct Case {
        int32_t x, y;
        size_t storedAt; // index of the pixel's red byte, or the size when none is written
    };
    // In a 3 x 3 texture y = 0 is stored row 2, so pixel (0, 0) starts at byte (2 x 3 + 0) x 4 =
    // 24. The value 36 is the whole buffer, 3 x 3 x 4, an index the loop never reaches, so no
    // pixel is expected to change.
    const std::vector<Case> cases = {
        {0, 0, (2 * 3 + 0) * 4}, {2, 0, (2 * 3 + 2) * 4}, {1, 2, (0 * 3 + 1) * 4}, {-1, 0, 36}, {3, 0, 36}, {0, 3, 36},
    };
    for (const Case& c : cases) {
        Texture2D texture(3, 3);
        texture.SetPixel(c.x, c.y, {1.0f, 0.5f, 0.0f, 1.0f});
        const std::vector<uint8_t>& raw = texture.GetRawTextureData();
        for (size_t i = 0; i < raw.size(); i += 4) {
            const bool written = i == c.storedAt;
            EXPECT_EQ(raw[i], written ? 255 : 0) << c.x << "," << c.y << " byte " << i;
            // Green 0.5 becomes 0.5 x 255 = 127.5, which is rounded up to 128.
            EXPECT_EQ(raw[i + 1], written ? 128 : 0) << c.x << "," << c.y << " byte " << i;
        }
        const engine::Color read = texture.GetPixel(c.x, c.y);
        // Reading outside the picture gives 0 for red, while a written pixel gives back 1.
        EXPECT_FLOAT_EQ(read.r, c.storedAt < raw.size() ? 1.0f : 0.0f) << c.x << "," << c.y;
    }
}

} // namespace
