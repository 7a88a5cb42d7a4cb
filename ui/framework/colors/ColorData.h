#pragma once
#include "engine/math/Color.h"
#include "startup/hooks/LoadingColors.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

// The named palette the menus colour their texts, sprites and effects from, so that
// a colour changes in one place: the palette colours, then the colours of single
// features (celebration effects, daily letters, word hunt, tournament footer). The
// values are data: the resource "Info/ColorData", a JSON object of "#RRGGBBAA" texts
// by colour name, read once on first use. A colour the resource lacks or cannot be
// read stays opaque black, with a warning. Main thread only.
namespace UI {

class ColorData {
public:
    static constexpr const char* kResourcePath = "Info/ColorData";

    // The palette, in its order.
    engine::Color cloud;
    engine::Color sky;
    engine::Color smurf;
    engine::Color push;
    engine::Color boston;
    engine::Color peacock;
    engine::Color ocean;
    engine::Color royale;
    engine::Color midnight;
    engine::Color scooter;
    engine::Color bulbasaur;
    engine::Color turquoise;
    engine::Color teal;
    engine::Color pit;
    engine::Color grape;
    engine::Color lime;
    engine::Color grass;
    engine::Color avocado;
    engine::Color glow;
    engine::Color sun;
    engine::Color yolk;
    engine::Color orange;
    engine::Color dutch;
    engine::Color fox;
    engine::Color ruby;
    engine::Color pigeon;
    engine::Color tuna;
    engine::Color storm;
    engine::Color oxford;
    engine::Color mint;
    engine::Color spring;
    engine::Color christi;
    engine::Color verdun;
    engine::Color sand;
    engine::Color desert;
    engine::Color pink;
    engine::Color peach;
    engine::Color safran;
    engine::Color crimson;
    engine::Color bordeaux;
    engine::Color mahogany;
    engine::Color sliggo;
    engine::Color lavender;
    engine::Color amethyst;
    engine::Color white;
    engine::Color lightShadow;
    engine::Color stroking;
    engine::Color chrome;
    engine::Color slate;
    engine::Color iron;
    engine::Color rock;
    engine::Color smoke;
    engine::Color blueBlack;
    engine::Color shadow;

    // Feature colours.
    engine::Color stripeColor;
    engine::Color glowColor;
    engine::Color starParticlesColor;
    engine::Color dailyLetterColorActiveShadow;
    engine::Color dailyLetterColorInactive;
    engine::Color dailyLetterColorInactiveShadow;
    engine::Color wordHuntCurrentDayGradientTop;
    engine::Color wordHuntCurrentDayGradientBottom;
    engine::Color wordHuntBubbleColor;
    engine::Color wordHuntBubbleShadowColor;
    engine::Color myTourFooterColorMain;
    engine::Color myTourFooterColorLight;
    engine::Color myTourFooterColorSelected;

    struct Entry {
        std::string_view name;
        engine::Color ColorData::*field;
    };
    static constexpr size_t kPaletteCount = 54;
    // Every colour by name: the palette first, then the feature colours.
    static const std::array<Entry, 67>& Colors();

    // The palette, loaded on first use and kept.
    static const ColorData& instance();
    // Nothing to write: the values are shipped data.
    void Save() {}

    // Forgets the loaded palette (tests).
    static void ResetForTests();

private:
    static void Load(ColorData& data);
    static inline std::unique_ptr<ColorData> _instance;
};

// The loading screen's colours, looked up by name in the palette.
class ColorDataLoadingColors final : public ILoadingColors {
public:
    std::optional<engine::Color> Color(std::string_view name) const override;
};

} // namespace UI
