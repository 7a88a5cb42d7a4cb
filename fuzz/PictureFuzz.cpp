// fuzz-links: engine
// libFuzzer target: arbitrary bytes as a picture (PNG or JPEG), with the bound a
// friend picture is taken with and with the default one. Oracles: a picture that
// loads is within its bound and holds exactly its pixels; a refused one leaves the
// texture as it was; what loads, written as PNG, reads back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"

namespace {

void Load(std::span<const uint8_t> data, int32_t maxSide) {
    engine::Texture2D texture(2, 3);
    const bool loaded = texture.LoadImage(data, maxSide);
    if (!loaded) {
        if (texture.width() != 2 || texture.height() != 3 || texture.GetRawTextureData().size() != 24) std::abort();
        return;
    }
    if (texture.width() < 1 || texture.height() < 1 || texture.width() > maxSide || texture.height() > maxSide)
        std::abort();
    if (texture.GetRawTextureData().size() != static_cast<size_t>(texture.width()) * texture.height() * 4) std::abort();
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    engine::Texture2D again(1, 1);
    if (!again.LoadImage(png, maxSide) || again.GetRawTextureData() != texture.GetRawTextureData()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Load(bytes, 128);
    Load(bytes, engine::Texture2D::kDefaultMaxSide);
    return 0;
}
