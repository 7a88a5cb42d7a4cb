/*
 * Turns an index file and the files it lists into one owned set of templates, then hands them out
 * by name. Load runs a builder over the lists in a fixed order; the builder creates objects
 * through NewAsset and fills the maps that the getters read, where an unknown name gives null. The
 * destructor takes down what NewAsset recorded. RegisterManagerTemplate and CreateLogicAssets
 * leave the templates as they are and make copies from them.
 */
#include "track/content/TrackContent.h"

#include "engine/resources/Resources.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/ContentReader.h"
#include "track/content/TrackContentBuilder.h"
#include "track/routes/Route.h"
#include "track/routes/RouteManager.h"
#include "track/sections/RouteSection.h"
#include "track/themes/LogicAssetsManager.h"

namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a temporary
// string. The return type follows the map's Ref, which lets one helper serve props, chunks,
// sections and routes.
template <class Map>
auto Lookup(const Map& map, std::string_view name) -> decltype(map.begin()->second.get()) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

// The names come out sorted, since the maps passed here are std::map.
template <class Map>
std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [name, value] : map)
        names.push_back(name);
    return names;
}

} // namespace

std::optional<std::string> TrackContent::ResourceText(std::string_view path) {
    return engine::Resources::LoadText(path);
}

std::unique_ptr<TrackContent> TrackContent::Load(std::string& error, std::string_view indexPath,
                                                 const TextSource& source) {
    return BuiltContent(std::unique_ptr<TrackContent>(new TrackContent()), error, [&](TrackContent& content) {
        TrackContentBuilder builder(content);
        const ContentFile index(std::string(indexPath), source(indexPath));
        const ContentNode root = index.Root();
        root.ExpectObject({"format", "props", "chunks", "sections", "routes", "logic"});
        // The range 1 to 1 makes format 1 the one value accepted.
        root.Require("format").AsInt(1, 1);
        using Step = void (TrackContentBuilder::*)(const ContentNode&);
        // The order is a dependency order: each step looks up names in the maps that earlier steps
        // filled, so a chunk read before the props would fail on its first prop name.
        const std::pair<std::string_view, Step> steps[] = {{"props", &TrackContentBuilder::BuildProps},
                                                           {"chunks", &TrackContentBuilder::BuildChunks},
                                                           {"sections", &TrackContentBuilder::BuildSections},
                                                           {"routes", &TrackContentBuilder::BuildRoutes}};
        for (const auto& [key, step] : steps)
            for (const ContentNode& entry : root.Require(key).Items()) {
                const std::string path = entry.AsString();
                const ContentFile file(path, source(path));
                (builder.*step)(file.Root());
            }
        // Logic is optional, and comes after the lists because its pieces are props looked up by
        // name.
        if (std::optional<ContentNode> logic = root.Member("logic")) builder.BuildLogic(*logic);
        if (!content._manager) root.Fail("the routes name no route manager");
    });
}

TrackContent::~TrackContent() {
    // An entry may already be gone, for instance after an engine shutdown, so each Ref is checked
    // before use.
    for (const engine::Ref<engine::GameObject>& asset : _assets)
        if (engine::GameObject* go = asset.get()) engine::DestroyImmediate(go);
}

engine::GameObject* TrackContent::NewAsset(std::string name) {
    engine::GameObject* asset = engine::GameObject::CreateAsset(std::move(name));
    // Recorded at once, so that an object of a build that fails later is still destroyed with the
    // content.
    _assets.emplace_back(asset);
    return asset;
}

engine::GameObject* TrackContent::Prop(std::string_view name) const {
    return Lookup(_props, name);
}

RouteChunk* TrackContent::Chunk(std::string_view name) const {
    return Lookup(_chunks, name);
}

RouteSection* TrackContent::Section(std::string_view name) const {
    return Lookup(_sections, name);
}

Route* TrackContent::GetRoute(std::string_view name) const {
    return Lookup(_routes, name);
}

RouteManager* TrackContent::ManagerTemplate() const {
    return _manager.get();
}

LogicAssetsManager* TrackContent::LogicTemplate() const {
    return _logic.get();
}

std::vector<std::string> TrackContent::ChunkNames() const {
    return Names(_chunks);
}

std::vector<std::string> TrackContent::SectionNames() const {
    return Names(_sections);
}

void TrackContent::RegisterManagerTemplate() const {
    // The lambda holds its own Ref and not this object, so it may outlive the content; it adds no
    // component once the Ref is empty.
    engine::Ref<RouteManager> manager = _manager;
    engine::Resources::RegisterTemplate(std::string(RouteManagerTemplatePath), [manager](engine::GameObject& root) {
        if (const RouteManager* configured = manager.get()) root.AddComponent<RouteManager>(*configured);
    });
}

LogicAssetsManager* TrackContent::CreateLogicAssets() const {
    const LogicAssetsManager* logic = _logic.get();
    if (!logic) return nullptr;
    // The copy makes itself the instance and moves to the managers' folder as it wakes.
    engine::GameObject* copy = engine::Instantiate(logic->gameObject());
    return copy->GetComponent<LogicAssetsManager>();
}
