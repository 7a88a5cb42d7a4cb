/*
 * Compresses and expands whole byte buffers in the gzip format with zlib. Each call sets up its
 * own zlib state, runs it to the end of the stream and releases it, so calls share nothing.
 * Compression sizes its output beforehand, expansion grows it piece by piece, and zlib errors
 * become runtime_error.
 */
#include "analytics/pipeline/GZip.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace VARNOK::Components::Compression {

namespace {

constexpr int kGzipWindow = 15 + 16; // the largest window, with a gzip header and trailer

// zlib may leave no message of its own; the general text for the code then stands in.
[[noreturn]] void Fail(const char* what, const z_stream& stream, int code) {
    throw std::runtime_error(std::string(what) + ": " + (stream.msg ? stream.msg : zError(code)));
}

} // namespace

std::vector<uint8_t> GZip::CompressBytes(std::span<const uint8_t> inputBytes) {
    // zlib counts its input in a uInt, so a larger size would be cut short by the cast below.
    if (inputBytes.size() > std::numeric_limits<uInt>::max()) throw std::length_error("Input too large for gzip");
    z_stream stream{};
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) Fail("gzip", stream, code);
    // The bound is an upper limit for this input and these settings, so one deflate call with
    // Z_FINISH can complete the stream.
    std::vector<uint8_t> output(deflateBound(&stream, static_cast<uLong>(inputBytes.size())));
    stream.next_in = const_cast<Bytef*>(inputBytes.data());
    stream.avail_in = static_cast<uInt>(inputBytes.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    code = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    // Released before the result is checked, so a failure frees the state too.
    deflateEnd(&stream);
    if (code != Z_STREAM_END) Fail("gzip", stream, code);
    output.resize(written);
    return output;
}

std::vector<uint8_t> GZip::DecompressBytes(std::span<const uint8_t> inputBytes) {
    if (inputBytes.size() > std::numeric_limits<uInt>::max()) throw std::length_error("Input too large for gzip");
    z_stream stream{};
    int code = inflateInit2(&stream, kGzipWindow);
    if (code != Z_OK) Fail("gunzip", stream, code);
    stream.next_in = const_cast<Bytef*>(inputBytes.data());
    stream.avail_in = static_cast<uInt>(inputBytes.size());
    std::vector<uint8_t> output;
    uint8_t buffer[16384];
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END) {
            // Z_BUF_ERROR means that no progress is possible: the input ended before the stream
            // did, as with cut or empty input. It is reported as a data error.
            const std::string message = stream.msg ? stream.msg : zError(code == Z_BUF_ERROR ? Z_DATA_ERROR : code);
            inflateEnd(&stream);
            throw std::runtime_error("gunzip: " + message);
        }
        // avail_out is the unused rest of the buffer, so the difference is what this round
        // produced. Bytes after the end of the first gzip stream are ignored.
        output.insert(output.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (code != Z_STREAM_END);
    inflateEnd(&stream);
    return output;
}

} // namespace VARNOK::Components::Compression
