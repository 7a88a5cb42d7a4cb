// fuzz-links: analytics_pipeline
// libFuzzer target: arbitrary bytes as a chunk file of the analytics event log,
// read through its counter-mode stream. Oracles: the data reads the same whole and
// in uneven pieces; a file shorter than its header is refused; the data written
// again after the same header gives back the file byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analytics/pipeline/EncryptedCTRStream.h"
#include "engine/loop/Debug.h"
#include "storage/files/KeepOpenStream.h"
#include "storage/io/Stream.h"

namespace {

using Tessal::Common::Utility::KeepOpenStream;
using Tessal::Common::Utility::MemoryStream;
using Tessal::Common::Utility::SeekOrigin;
using VARNOK::Components::Crypt::EncryptedCTRStream;

std::vector<uint8_t> ReadAll(const uint8_t* data, size_t size, size_t piece) {
    auto file = std::make_unique<MemoryStream>(std::vector<uint8_t>(data, data + size), false);
    std::unique_ptr<EncryptedCTRStream> stream = EncryptedCTRStream::ReadStream(std::move(file));
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(piece);
    for (;;) {
        const int32_t n = stream->Read(buffer, 0, static_cast<int32_t>(piece));
        if (n <= 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> whole;
    try {
        whole = ReadAll(data, size, 1 << 16);
    } catch (const VARNOK::Components::Crypt::DecryptionException&) {
        if (size >= static_cast<size_t>(EncryptedCTRStream::HeaderSize)) std::abort();
        return 0;
    }
    if (size < static_cast<size_t>(EncryptedCTRStream::HeaderSize)) std::abort();
    if (whole.size() != size - EncryptedCTRStream::HeaderSize) std::abort();
    const size_t piece = 1 + (size > 0 ? data[size - 1] % 37 : 0);
    if (ReadAll(data, size, piece) != whole) std::abort();

    MemoryStream file(std::vector<uint8_t>(data, data + EncryptedCTRStream::HeaderSize));
    file.Seek(0, SeekOrigin::End);
    {
        std::unique_ptr<EncryptedCTRStream> writer =
            EncryptedCTRStream::WriteStream(std::make_unique<KeepOpenStream>(file));
        if (!whole.empty()) writer->Write(whole, 0, static_cast<int32_t>(whole.size()));
        writer->Flush();
    }
    if (file.ToArray() != std::vector<uint8_t>(data, data + size)) std::abort();
    return 0;
}
