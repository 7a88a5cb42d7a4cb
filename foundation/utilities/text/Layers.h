#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The project's layer settings: the name of each layer number, 0 to 31, read from
// the resource "Settings/Layers" ({"layers": ["Default", ...]}, position = number).
struct LayerSettings {
    std::vector<std::string> layers{"Default"};
};
BOOST_DESCRIBE_STRUCT(LayerSettings, (), (layers))

// The one table of the layer numbers the game uses, looked up by name in the layer
// settings when the table is built; a name the project lacks gives -1 and an error
// line. Main thread only.
class Layers {
public:
    static constexpr std::string_view kSettingsPath = "Settings/Layers";
    static constexpr int32_t kLayerCount = 32;

    int32_t Default;
    int32_t Hit;
    int32_t Unremovable;
    int32_t Character;
    int32_t Guard;
    int32_t Pickup;
    int32_t Coin;
    int32_t Background;
    int32_t TutorialTrigger;
    int32_t TrackEvent;
    int32_t TrackEventTrigger;
    int32_t SkateparkSetPiece;
    int32_t Ramp;
    int32_t LoadScreenLayer;
    int32_t _3DGUI;
    int32_t _3DCLIP;
    int32_t _RENDERTEXTURE;
    int32_t CELEBRATION;
    int32_t _2DGUI;
    int32_t _2DOVERLAY;
    int32_t _2DOVERLAYCLIP;
    int32_t _3DOVERLAY;

    // The shared table, built on first use.
    static const Layers& Instance();
    // Builds a new table, looking every name up again, and makes it the shared one.
    static void Init();
    // The number of a layer name, or -1 after an error line.
    static int32_t FindLayer(std::string_view name);
    // The settings' number of a name, or -1; no error.
    static int32_t NameToLayer(std::string_view name);
    // Forgets the shared table, so the next Instance builds one (tests).
    static void ResetForTests();

private:
    Layers();
    static std::unique_ptr<Layers> _instance;
    // Tables replaced by Init stay alive: callers may still hold a reference.
    static std::vector<std::unique_ptr<Layers>> s_retired;
};
