/*
 * Resolves layer names to numbers through the project's settings and keeps the result in one
 * shared table. Instance builds the table on first use, and Init swaps in a fresh one. A replaced
 * table moves to s_retired instead of being freed, so references handed out earlier stay valid but
 * keep their old numbers.
 */
#include "foundation/utilities/text/Layers.h"

#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"

#include <algorithm>

std::unique_ptr<Layers> Layers::_instance;
std::vector<std::unique_ptr<Layers>> Layers::s_retired;

// The strings must match the settings exactly, including case: _3DOVERLAY is looked up as
// "3DOverlay".
Layers::Layers()
    : Default(FindLayer("Default")), Hit(FindLayer("Hit")), Unremovable(FindLayer("Unremovable")),
      Character(FindLayer("Character")), Guard(FindLayer("Guard")), Pickup(FindLayer("Pickup")),
      Coin(FindLayer("Coin")), Background(FindLayer("Background")), TutorialTrigger(FindLayer("TutorialTrigger")),
      TrackEvent(FindLayer("TrackEvent")), TrackEventTrigger(FindLayer("TrackEventTrigger")),
      SkateparkSetPiece(FindLayer("SkateparkSetPiece")), Ramp(FindLayer("Ramp")),
      LoadScreenLayer(FindLayer("LoadScreenLayer")), _3DGUI(FindLayer("3DGUI")), _3DCLIP(FindLayer("3DCLIP")),
      _RENDERTEXTURE(FindLayer("RENDERTEXTURE")), CELEBRATION(FindLayer("CELEBRATION")), _2DGUI(FindLayer("2DGUI")),
      _2DOVERLAY(FindLayer("2DOVERLAY")), _2DOVERLAYCLIP(FindLayer("2DOVERLAYCLIP")),
      _3DOVERLAY(FindLayer("3DOverlay")) {}

const Layers& Layers::Instance() {
    if (!_instance) _instance.reset(new Layers());
    return *_instance;
}

void Layers::Init() {
    // Built before the old table is retired, so an exception here leaves the shared one in place.
    std::unique_ptr<Layers> table(new Layers());
    if (_instance) s_retired.push_back(std::move(_instance));
    _instance = std::move(table);
}

void Layers::ResetForTests() {
    if (_instance) s_retired.push_back(std::move(_instance));
}

int32_t Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    auto settings = engine::Resources::LoadSettings<LayerSettings>(kSettingsPath);
    // Entries from position 32 on are ignored; among duplicate names the lowest number wins.
    const size_t count = std::min<size_t>(settings->layers.size(), kLayerCount);
    for (size_t i = 0; i < count; ++i)
        if (settings->layers[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Layers::FindLayer(std::string_view name) {
    const int32_t layer = NameToLayer(name);
    if (layer < 0) SDebug::LogError("Could not find layer '" + std::string(name) + "'.");
    return layer;
}
