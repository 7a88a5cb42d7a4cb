// libFuzzer target: arbitrary bytes through the integrity-frame reader, from a
// seekable and a forward-only stream, which must agree; a frame that verifies is
// the frame the writer makes of its payload.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/ForwardOnlyStream.h"
#include "storage/files/StreamExtensions.h"
#include "storage/files/TamperProofData.h"
#include "storage/io/Stream.h"

namespace {

using namespace Tessal::Common::Utility;

struct Outcome {
    std::optional<std::vector<uint8_t>> payload;
    std::string error; // the kind of failure
};

template <class S>
Outcome Read(S& stream, std::optional<std::span<const uint8_t>> salt) {
    Outcome outcome;
    try {
        outcome.payload = StreamExtensions::ReadTamperProofPayload(stream, salt);
    } catch (const InvalidTamperProofDataException&) {
        outcome.error = "frame";
    } catch (const EndOfStreamException&) {
        outcome.error = "end";
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the salt: none, or that many bytes of a fixed one.
    static const uint8_t kSalt[] = "a salt of up to thirty-one bytes";
    const size_t saltLength = data[0] % 32;
    std::optional<std::span<const uint8_t>> salt;
    if (saltLength > 0) salt = std::span<const uint8_t>(kSalt, saltLength);
    const std::span<const uint8_t> frame(data + 1, size - 1);

    MemoryStream seekable(std::vector<uint8_t>(frame.begin(), frame.end()), false);
    fuzzsupport::ForwardOnlyStream forward(frame);
    const Outcome a = Read(seekable, salt);
    const Outcome b = Read(forward, salt);
    if (a.payload != b.payload || a.error != b.error) __builtin_trap();
    if (!a.payload) return 0;

    MemoryStream written;
    StreamExtensions::WriteTamperProofData(
        &written, [&](Stream& s) { s.Write(*a.payload); }, salt);
    const std::vector<uint8_t> rewritten = written.ToArray();
    if (rewritten.size() > frame.size() || !std::equal(rewritten.begin(), rewritten.end(), frame.begin()))
        __builtin_trap();
    if (static_cast<size_t>(seekable.Position()) != rewritten.size() || forward.Consumed() != rewritten.size())
        __builtin_trap();
    return 0;
}
