/*
 * Checks how a response is recognised by its Content-Type and how its body is decoded into text,
 * JSON, BSON or a texture. Reply builds responses in memory, and Png and Jpeg encode small images
 * on the spot, so the tests need neither a network nor stored files. Decoders get good input and
 * then missing, empty or damaged input, which shows whether a failure arrives as an exception or
 * as a return value.
 */
#include "backend/http/requests/ResponseExtensions.h"

#include "backend/http/HTTPFactory.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"

#include "support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>

using namespace Tessal::Common::HTTP;
using serialtest::Inner;

namespace {

// Passing std::nullopt makes a response without a body, which is not the same as a body of zero
// bytes; the parsing test uses both.
std::shared_ptr<IResponse> Reply(const char* contentType, std::optional<std::vector<uint8_t>> bytes) {
    Headers headers;
    // An empty contentType leaves the header out instead of setting a blank one.
    if (*contentType) headers.SetAll("Content-Type", {contentType});
    return HTTPFactory::CreateResponse(std::move(headers), std::move(bytes));
}

std::vector<uint8_t> Png(uint32_t width, uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // Four bytes per pixel, so 7 x 3 takes 84. All are 0x80, alpha included, which the texture
    // test reads back.
    std::vector<uint8_t> pixels(width * height * 4, 0x80);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed. The second call does the writing,
    // and a row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second call sets size to the bytes really written, so anything beyond them is cut off.
    out.resize(size);
    return out;
}

// Three bytes per pixel and no alpha: 16 x 9 takes 432. The cast comes first so that the product
// is computed as size_t, not int.
std::vector<uint8_t> Jpeg(int width, int height) {
    return runnertest::EncodeJpeg(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 200));
}

TEST(ResponseExtensions, ContentTypeTests) {
    struct Case {
        const char* type;
        bool json, bson, texture;
    };
    // JSON is recognised with parameters after the type, but only in lower case. Images need the
    // whole value to match, so "image/png; q=1" is no texture.
    const Case cases[] = {
        {"application/json; charset=utf-8", true, false, false},
        {"text/javascript", true, false, false},
        {"APPLICATION/JSON", false, false, false},
        {"application/bson", false, true, false},
        {"image/png", false, false, true},
        {"image/jpeg", false, false, true},
        {"image/png; q=1", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        auto response = Reply(c.type, std::nullopt);
        EXPECT_EQ(ResponseExtensions::IsJson(*response), c.json) << c.type;
        EXPECT_EQ(ResponseExtensions::IsBson(*response), c.bson) << c.type;
        EXPECT_EQ(ResponseExtensions::IsTexture(*response), c.texture) << c.type;
    }
}

TEST(ResponseExtensions, Textures) {
    auto png = ResponseExtensions::AsTexture(*Reply("image/png", Png(7, 3)));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 7);
    EXPECT_EQ(png->height(), 3);
    // Index 3 is the alpha of the first pixel.
    EXPECT_EQ(png->GetRawTextureData()[3], 0x80);

    auto jpeg = ResponseExtensions::AsTexture(*Reply("image/jpeg", Jpeg(16, 9)));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_EQ(jpeg->height(), 9);
    // JPEG has no alpha and the source was filled with 200, so 255 can only be the opaque alpha
    // added in decoding.
    EXPECT_EQ(jpeg->GetRawTextureData()[3], 255);

    // Keeps the first third of the JPEG, and below all but the last 20 bytes of the PNG: both
    // begin like valid images and break off.
    std::vector<uint8_t> cutJpeg = Jpeg(16, 9);
    cutJpeg.resize(cutJpeg.size() / 3);
    std::vector<uint8_t> cutPng = Png(7, 3);
    cutPng.resize(cutPng.size() - 20);
    const std::optional<std::vector<uint8_t>> bad[] = {std::nullopt, std::vector<uint8_t>{},
                                                       std::vector<uint8_t>{'n', 'o', 'p', 'e'}, cutPng, cutJpeg};
    // Bad input gives a null texture, not an exception and not a partly filled image. The cut JPEG
    // is labelled as PNG here like the rest.
    for (const auto& bytes : bad)
        EXPECT_FALSE(ResponseExtensions::AsTexture(*Reply("image/png", bytes)));
}

TEST(ResponseExtensions, ParsingBodies) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    std::string json = "{\"value\": 5, \"label\": \"five\"}";
    auto ok = Reply("application/json", std::vector<uint8_t>(json.begin(), json.end()));
    EXPECT_EQ(ResponseExtensions::ParseJson<Inner>(*ok, serializer), (Inner{5, "five"}));
    EXPECT_EQ(ResponseExtensions::AsString(*ok), json);

    auto empty = Reply("application/json", std::vector<uint8_t>{});
    EXPECT_THROW(ResponseExtensions::ParseJson<Inner>(*empty, serializer), Tessal::Common::Utility::FormatException);
    // Starts with values other than the defaults, so the check below shows that a failed try
    // resets the output; a caller cannot keep an earlier value in it.
    Inner result{9, "kept?"};
    EXPECT_FALSE(ResponseExtensions::TryParseJson(*empty, result, serializer));
    EXPECT_EQ(result, Inner{});

    auto bson = Reply("application/bson",
                      Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, Inner{6, "six"}));
    EXPECT_EQ(ResponseExtensions::ParseBson<Inner>(*bson, serializer), (Inner{6, "six"}));
    auto none = Reply("application/bson", std::nullopt);
    try {
        // A missing body is reported with a message of its own before any decoding.
        ResponseExtensions::ParseBson<Inner>(*none, serializer);
        ADD_FAILURE();
    } catch (const Tessal::Common::Utility::FormatException& e) {
        EXPECT_STREQ(e.what(), "Response bytes are null.");
    }
    // The same response that made ParseBson throw only gives false here.
    EXPECT_FALSE(ResponseExtensions::TryParseBson(*none, result, serializer));
    EXPECT_TRUE(ResponseExtensions::TryParseBson(*bson, result, serializer));
    EXPECT_EQ(result.label, "six");
    // A missing body stays missing: the caller gets no value instead of an empty text.
    EXPECT_EQ(ResponseExtensions::AsString(*none), std::nullopt);
}

} // namespace
