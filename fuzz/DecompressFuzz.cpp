// libFuzzer target: arbitrary bytes as a compressed block. Whatever it declares,
// reading it allocates no more than the input can inflate to (the sanitizer's
// memory limit catches an allocation up front), and what it reads compresses and
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/loop/Debug.h"
#include "storage/Exceptions.h"
#include "storage/util/CompressionExtensions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tessal::CompressionExtensions;
    const std::span<const uint8_t> block(data, size);
    std::vector<uint8_t> content;
    try {
        content = CompressionExtensions::Decompress(block, "");
    } catch (const Tessal::Common::Utility::IOException&) {
        return 0;
    }
    // The signature the block carries: its 7-bit length prefix (at most five bytes,
    // which a block that read has), then the text.
    size_t length = 0, at = 0;
    for (int shift = 0; at < size && shift <= 28; shift += 7) {
        length |= static_cast<size_t>(data[at] & 0x7F) << shift;
        if ((data[at++] & 0x80) == 0) break;
    }
    if (length > size - at) __builtin_trap(); // the block read, so its signature is in it
    const std::string signature(reinterpret_cast<const char*>(data + at), length);
    const std::vector<uint8_t> again = CompressionExtensions::Compress(content, signature);
    if (CompressionExtensions::Decompress(again, signature) != content) __builtin_trap();
    if (!signature.empty()) {
        try {
            CompressionExtensions::Decompress(again, signature + "x");
            __builtin_trap(); // another signature is refused
        } catch (const Tessal::Common::Utility::IOException&) {
        }
    }
    return 0;
}
