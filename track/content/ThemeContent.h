#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "track/content/TrackContent.h"
#include "track/themes/Theme.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContentNode;

// The track's world look from one JSON file (format in resources/Track/README.md):
// fog, sky gradient with its skyline layers, distant fog and distant scenery, glow,
// roofed culling and the thirteen ground models, each a block-long strip one lane
// wide with its own material. Loading
// checks the whole file and either builds the theme or nothing, with an error that
// names the place. The templates (ground, skyline, distant scenery) are engine assets owned by this object.
// Main thread only.
class ThemeContent {
public:
    static constexpr std::string_view DefaultPath = "Track/Theme";
    // A ground strip: one lane wide, one block long (units).
    static constexpr float GroundWidth = 20;
    static constexpr float GroundLength = 90;

    static std::unique_ptr<ThemeContent> Load(std::string& error, std::string_view path = DefaultPath,
                                              const TrackContent::TextSource& source = TrackContent::ResourceText);

    ~ThemeContent();
    ThemeContent(const ThemeContent&) = delete;
    ThemeContent& operator=(const ThemeContent&) = delete;

    const std::shared_ptr<Theme>& GetTheme() const { return _theme; }

private:
    ThemeContent() = default;
    void Build(const ContentNode& root);
    engine::Transform* NewGroundModel(const std::string& part, const std::string& materialName);
    // A model of the given name and size ([width, height, depth]) standing on the ground.
    engine::GameObject* NewModel(const ContentNode& node);
    BackgroundLayer BuildLayer(const ContentNode& node);
    void BuildDistant(const ContentNode& node, Theme& theme);

    std::shared_ptr<Theme> _theme;
    std::vector<engine::Ref<engine::GameObject>> _assets;
};
