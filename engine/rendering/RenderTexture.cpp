/*
 * Keeps each texture's settings in its own fields, and the two lifetime counters and the active
 * target in one static state. Constructor and setters pass sizes and depth through the same
 * helpers, so a stored side is at least 1. The setters here first ask RefuseWhenCreated, which
 * reads the flag that Create and Release switch.
 */
#include "engine/rendering/RenderTexture.h"

#include "engine/loop/Debug.h"

#include <string>

namespace engine {

namespace {

struct RenderTextureState {
    int64_t created = 0;
    int64_t destroyed = 0;
    // Shares ownership, so the active texture counts as live until SetActive replaces it, even if
    // every other holder has let go.
    std::shared_ptr<RenderTexture> active;
};

RenderTextureState& State() {
    static RenderTextureState state;
    return state;
}

int32_t ValidSide(int32_t side, const char* what) {
    if (side >= 1) return side;
    Debug::LogError(std::string("[RenderTexture] ") + what + " of " + std::to_string(side) + " pixels; using 1");
    return 1;
}

// Rounds up to a supported depth: 1 to 16 give 16, 17 and more give 24 (so 32 becomes 24), and
// negatives give 0.
int32_t ValidDepth(int32_t depth) {
    if (depth <= 0) return 0;
    if (depth <= 16) return 16;
    return 24;
}

} // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
    : m_width(ValidSide(width, "width")), m_height(ValidSide(height, "height")), m_depth(ValidDepth(depth)),
      m_format(format) {
    ++State().created;
}

RenderTexture::~RenderTexture() {
    ++State().destroyed;
}

// True means the error is already logged and the caller must leave its field alone.
bool RenderTexture::RefuseWhenCreated(const char* what) const {
    if (!m_created) return false;
    Debug::LogError(std::string("[RenderTexture] '") + name() + "': the " + what +
                    " cannot change while the texture is created; release it first");
    return true;
}

void RenderTexture::SetWidth(int32_t width) {
    if (!RefuseWhenCreated("width")) m_width = ValidSide(width, "width");
}

void RenderTexture::SetHeight(int32_t height) {
    if (!RefuseWhenCreated("height")) m_height = ValidSide(height, "height");
}

void RenderTexture::SetDepth(int32_t depth) {
    if (!RefuseWhenCreated("depth")) m_depth = ValidDepth(depth);
}

void RenderTexture::SetFormat(RenderTextureFormat format) {
    if (!RefuseWhenCreated("format")) m_format = format;
}

void RenderTexture::SetDimension(TextureDimension dimension) {
    if (!RefuseWhenCreated("dimension")) m_dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int32_t samples) {
    // Checked before the created state, so a bad count such as 3 logs only this error, even on a
    // created texture.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        Debug::LogError("[RenderTexture] anti-aliasing of " + std::to_string(samples) + " samples; 1, 2, 4 or 8");
        return;
    }
    if (!RefuseWhenCreated("anti-aliasing")) m_antiAliasing = samples;
}

bool RenderTexture::Create() {
    m_created = true;
    return true;
}

void RenderTexture::Release() {
    m_created = false;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return State().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    // Must come before the move, which leaves the parameter empty. Null skips it and clears the
    // target.
    if (texture && !texture->IsCreated()) texture->Create();
    State().active = std::move(texture);
}

int64_t RenderTexture::createdCount() {
    return State().created;
}

int64_t RenderTexture::destroyedCount() {
    return State().destroyed;
}

} // namespace engine
