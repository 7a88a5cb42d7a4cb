#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ContentNode;
class LogicAssetsManager;
class Route;
class RouteChunk;
class RouteManager;
class RouteSection;

// The authored track: prop, chunk, section and route templates and the route
// manager's template, built from the JSON files an index names (the format is
// described in resources/Track/README.md). Loading checks every file and either
// builds everything or nothing, with an error that names the file and the place in
// it. The templates are engine assets owned by this object; they live until it goes
// or the engine shuts down. Main thread only.
class TrackContent {
public:
    using TextSource = std::function<std::optional<std::string>(std::string_view path)>;

    static constexpr std::string_view DefaultIndexPath = "Track/Content";
    // Where RouteManager::Instance finds its template.
    static constexpr std::string_view RouteManagerTemplatePath = "Prefabs/Managers/RouteManager";

    // Reads resource files through the engine's Resources.
    static std::optional<std::string> ResourceText(std::string_view path);
    // Null, with the error filled in, when any file is missing or wrong.
    static std::unique_ptr<TrackContent> Load(std::string& error, std::string_view indexPath = DefaultIndexPath,
                                              const TextSource& source = ResourceText);

    ~TrackContent();
    TrackContent(const TrackContent&) = delete;
    TrackContent& operator=(const TrackContent&) = delete;

    engine::GameObject* Prop(std::string_view name) const;
    RouteChunk* Chunk(std::string_view name) const;
    RouteSection* Section(std::string_view name) const;
    Route* GetRoute(std::string_view name) const;
    RouteManager* ManagerTemplate() const;
    // The obstacle logic of the environment pieces, when the index names it.
    LogicAssetsManager* LogicTemplate() const;
    std::vector<std::string> ChunkNames() const;
    std::vector<std::string> SectionNames() const;

    // RouteManager::Instance() makes the manager from this content from now on.
    void RegisterManagerTemplate() const;
    // The game scene's holder of the environment pieces' logic, copied from this
    // content; none when the content names no logic.
    LogicAssetsManager* CreateLogicAssets() const;

private:
    friend class TrackContentBuilder;
    TrackContent() = default;

    engine::GameObject* NewAsset(std::string name);

    std::vector<engine::Ref<engine::GameObject>> _assets;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _props;
    std::map<std::string, engine::Ref<RouteChunk>, std::less<>> _chunks;
    std::map<std::string, engine::Ref<RouteSection>, std::less<>> _sections;
    std::map<std::string, engine::Ref<Route>, std::less<>> _routes;
    engine::Ref<RouteManager> _manager;
    engine::Ref<LogicAssetsManager> _logic;
};
