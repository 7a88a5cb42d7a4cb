#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The welcome pack's value sticker: by the "welcomepacksticker" test payload either
// the percent off ("A") or the multiplier with the sale text (anything else, also
// no payload). Set up each time it is enabled.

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

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(WelcomePackStickerHelper, _stickerBackground, _percentLabel, _multiplyLabel, _valueLabel);
};

} // namespace UI::WelcomePack
