/*
 * Shortens a label's text once at start, counting in UTF-8 characters rather than bytes. Awake
 * finds the label that Start relies on; without one, Start does nothing.
 */
#include "ui/framework/helpers/UILabelLimiter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"

#include <string>
#include <string_view>

ENGINE_REMAP_REFERENCES(UILabelLimiter, engine::Behaviour)

namespace {

bool IsContinuation(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx; the other bytes begin a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        count += !IsContinuation(c);
    return count;
}

// The text without its last `count` characters (UTF-8).
std::string_view DropLast(std::string_view text, size_t count) {
    size_t end = text.size();
    while (count > 0 && end > 0) {
        --end;
        // Counting down at the first byte of a character removes it whole, never leaving half of
        // one.
        if (!IsContinuation(text[end])) --count;
    }
    return text.substr(0, end);
}

} // namespace

void UILabelLimiter::Awake() {
    _label = gameObject()->GetComponent<engine::ui::Label>();
    if (!_label) SDebug::LogError("This script is not attached to a game object with an UILabel!", this);
}

void UILabelLimiter::Start() {
    engine::ui::Label* label = _label.get();
    if (!label) return;
    const std::string processed = label->processedText();
    // When "Tournament" fits as "Tourname", the label becomes "Tourn..."; a fitted text of three
    // characters or fewer would leave nothing but the dots.
    if (processed == label->text() || CharacterCount(processed) <= 3) return;
    label->SetText(std::string(DropLast(processed, 3)) + "...");
}
