#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "storage/files/InvalidTamperProofDataException.h"
#include "storage/io/Stream.h"

// The integrity frame around every file the safe file system saves:
//   int32 20 | SHA-1(salt || payload) (20 bytes) | int32 L | L payload bytes
// all little-endian, nothing after the payload. It detects damage and cut-off
// files; with no salt it is not a protection against deliberate edits.
//
// Reading verifies the whole payload before the callback sees any of it, so a
// parser never runs on damaged bytes; every malformed or truncated frame is an
// InvalidTamperProofDataException with one of the three texts below.
namespace Tessal::Common::Utility {

// Writes a payload to the stream it is given (which it may dispose; the caller's
// stream stays open).
using WriteDataFunc = std::function<void(Stream& outputStream)>;
// Reads a payload from the stream it is given and returns the result.
using ReadDataFunc = std::function<std::any(Stream& inputStream)>;

inline constexpr const char* kInvalidSignatureText = "Invalid tamper proof data signature.";
inline constexpr const char* kIncorrectSizeText = "Incorrect tamper proof data size.";
inline constexpr const char* kIncorrectChecksumText = "Incorrect tamper proof checksum.";

namespace StreamExtensions {

// One frame at the stream's position; the stream ends up right after the payload.
// Seekable outputs get the payload streamed and the header patched afterwards;
// others get the payload buffered first. Both give the same bytes.
void WriteTamperProofData(Stream* outputStream, const WriteDataFunc& writeDataFunc,
                          std::optional<std::span<const uint8_t>> saltBytes = std::nullopt);

// Reads one frame from the stream's position, verifies it, then hands the payload
// to the callback and returns its result. The stream ends up right after the payload.
std::any ReadTamperProofData(Stream* inputStream, const ReadDataFunc& readDataFunc,
                             std::optional<std::span<const uint8_t>> saltBytes = std::nullopt);

// The verified payload of the frame at the stream's position.
std::vector<uint8_t> ReadTamperProofPayload(Stream& inputStream,
                                            std::optional<std::span<const uint8_t>> saltBytes = std::nullopt);

} // namespace StreamExtensions

} // namespace Tessal::Common::Utility
