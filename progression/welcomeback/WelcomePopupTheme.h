#pragma once
#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Info {

// The colours of the welcome popup's callout: element 0 paints the callout and its
// pointer, element 1 its text. A settings asset ("Info/WelcomePopupTheme") loaded
// once; the backups keep the authored colours while testers try others.
class WelcomePopupTheme {
public:
    static constexpr std::string_view kResourcePath = "Info/WelcomePopupTheme";
    static constexpr size_t kColorCount = 2;

    // 32-bit RGBA.
    struct Color {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 255;
        friend bool operator==(const Color&, const Color&) = default;
    };

    // An asset that lists fewer than two colours is filled up with the built-in ones.
    std::vector<Color> colors{{255, 214, 0, 255}, {40, 40, 40, 255}};
    std::vector<Color> _backupColors{{255, 214, 0, 255}, {40, 40, 40, 255}};

    static WelcomePopupTheme& instance();

    const std::vector<Color>& backupColors() const { return _backupColors; }
    void Reset();
    void UpdateBackupColors();
    // Has the welcome popup, when it is loaded, apply the colours again.
    static void RefreshWelcomePopup();

    static void ResetForTests();

private:
    void FillUp();
    static std::shared_ptr<WelcomePopupTheme>& Loaded();
};
BOOST_DESCRIBE_STRUCT(WelcomePopupTheme::Color, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(WelcomePopupTheme, (), (colors, _backupColors))

} // namespace Info
