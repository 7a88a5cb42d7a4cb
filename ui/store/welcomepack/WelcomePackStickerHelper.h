#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// The welcome pack's value sticker: by the "welcomepacksticker" test payload either
// the percent off ("A") or the multiplier with the sale text (anything else, also
// no payload). Set up each time it is enabled.
namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui

namespace UI::WelcomePack {

class WelcomePackStickerHelper : public engine::Behaviour {
public:
    static constexpr int32_t PROCENT_OFF = 75;
    static constexpr const char* MULTIPLIER = "X4";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _stickerBackground;
    engine::Ref<engine::ui::Label> _percentLabel;
    engine::Ref<engine::ui::Label> _multiplyLabel;
    engine::Ref<engine::ui::Label> _valueLabel;

    WelcomePackStickerHelper() = default;
    WelcomePackStickerHelper(const WelcomePackStickerHelper& other)
        : engine::Behaviour(other), _stickerBackground(other._stickerBackground), _percentLabel(other._percentLabel),
          _multiplyLabel(other._multiplyLabel), _valueLabel(other._valueLabel) {}

    void OnEnable() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

} // namespace UI::WelcomePack
