#include "engine/rendering/Texture2D.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the warning codes.
#include <jerror.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whether a header's size is one the caller takes; checked before any buffer is
// sized from it, since the header is all a picture's sender has to write.
bool Fits(uint64_t width, uint64_t height, int32_t maxSide) {
    const auto bound = static_cast<uint64_t>(std::clamp(maxSide, 0, Texture2D::kLargestSide));
    return width > 0 && height > 0 && width <= bound && height <= bound;
}

bool DecodePng(std::span<const uint8_t> data, int32_t maxSide, int32_t& width, int32_t& height,
               std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
    if (!Fits(image.width, image.height, maxSide)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    pixels = std::move(out);
    return true;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void OnJpegMessage(j_common_ptr) {}
// The decoder warns and makes up grey rows when the data ends early: a picture cut
// short is a failed load, not a grey one.
void OnJpegEmit(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnJpegError(info);
}

// No object with a destructor lives between setjmp and a longjmp back to it.
bool DecodeJpegRows(jpeg_decompress_struct& info, uint8_t* rgb, size_t rowBytes) {
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + static_cast<size_t>(info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    return true;
}

// Decodes into `rgb`, which lives in the caller: nothing owned by this frame changes
// between setjmp and a longjmp back to it.
bool DecodeJpegInto(std::span<const uint8_t> data, int32_t maxSide, std::vector<uint8_t>& rgb, JDIMENSION& width,
                    JDIMENSION& height) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = OnJpegMessage;
    error.manager.emit_message = OnJpegEmit;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !Fits(info.image_width, info.image_height, maxSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
    rgb.resize(rowBytes * info.output_height);
    bool complete = DecodeJpegRows(info, rgb.data(), rowBytes);
    width = info.output_width;
    height = info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return complete;
}

bool DecodeJpeg(std::span<const uint8_t> data, int32_t maxSide, int32_t& width, int32_t& height,
                std::vector<uint8_t>& pixels) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
    std::vector<uint8_t> rgb;
    JDIMENSION w = 0, h = 0;
    if (!DecodeJpegInto(data, maxSide, rgb, w, h)) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    for (size_t i = 0, j = 0; i + 2 < rgb.size(); i += 3, j += 4)
        std::copy_n(&rgb[i], 3, &pixels[j]);
    return true;
}

} // namespace

Texture2D::Texture2D(int32_t width, int32_t height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    if (data.size() != m_pixels.size()) return false;
    std::copy(data.begin(), data.end(), m_pixels.begin());
    return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> data, int32_t maxSide) {
    if (data.empty()) return false;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!DecodePng(data, maxSide, width, height, pixels) && !DecodeJpeg(data, maxSide, width, height, pixels))
        return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return true;
}

namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The red byte of a pixel inside the texture: the rows are stored from the top
// while a pixel's y counts from the bottom.
size_t PixelAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    return (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

} // namespace

void Texture2D::Fill(Color color) {
    const uint8_t rgba[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = rgba[i % 4];
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const size_t at = PixelAt(x, y, m_width, m_height);
    m_pixels[at] = Channel(color.r);
    m_pixels[at + 1] = Channel(color.g);
    m_pixels[at + 2] = Channel(color.b);
    m_pixels[at + 3] = Channel(color.a);
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color{0, 0, 0, 0};
    const size_t at = PixelAt(x, y, m_width, m_height);
    return Color{m_pixels[at] / 255.0f, m_pixels[at + 1] / 255.0f, m_pixels[at + 2] / 255.0f,
                 m_pixels[at + 3] / 255.0f};
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (m_width <= 0 || m_height <= 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // Asking for the size first would encode the image twice: a guess that most
    // pictures fit, and a second encode at the size asked for by one that does not.
    std::vector<uint8_t> bytes(m_pixels.size() / 8 + 4096);
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_pixels.data(), 0, nullptr)) {
        if (size <= bytes.size()) return {};
        bytes.resize(size);
        image.warning_or_error = 0;
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_pixels.data(), 0, nullptr)) return {};
    }
    bytes.resize(size);
    return bytes;
}

} // namespace engine
