#pragma once
#include "engine/scene/GameObject.h"
#include "track/content/ContentReader.h"
#include "track/content/TrackContent.h"
#include "track/environment/EnvironmentKind.h"

#include <boost/describe/enum_from_string.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CurveParent;
class PlaceholderLifecycle;
class RandomizerTarget;
class RouteBuilder;
class RouteSection;

// Builds the templates of one TrackContent from its parsed files, in dependency
// order: props, chunks (whose placeholders use props), sections (which use chunks
// and each other), routes (which use sections), the manager (which uses routes).
class TrackContentBuilder {
public:
    explicit TrackContentBuilder(TrackContent& content) : m_content(content) {}

    void BuildProps(const ContentNode& file);
    void BuildChunks(const ContentNode& file);
    void BuildSections(const ContentNode& file);
    void BuildRoutes(const ContentNode& file);
    // The logic templates of the tube, pillar and station pieces, by prop name.
    void BuildLogic(const ContentNode& node);

    static EnvironmentKind ParseKind(const ContentNode& node);
    static std::vector<EnvironmentKind> ParseKinds(const ContentNode& owner, std::string_view key);
    // The enumerator the node names; any other text fails, saying what was expected.
    template <class E>
    static E ParseEnum(const ContentNode& node, std::string_view expected) {
        const std::string text = node.AsString();
        E value{};
        if (!boost::describe::enum_from_string(text.c_str(), value))
            node.Fail("expected " + std::string(expected) + ", got '" + text + "'");
        return value;
    }

private:
    // ---- objects inside chunks and props
    void BuildObjects(const ContentNode& list, engine::Transform* parent);
    void BuildObject(const ContentNode& node, engine::Transform* parent);
    engine::GameObject* NewChild(std::string name, engine::Transform* parent, float x, float z);
    void BuildObstacle(const ContentNode& node, engine::Transform* parent);
    void BuildTrain(const ContentNode& node, engine::Transform* parent);
    void BuildEnvironmentObstacle(const ContentNode& node, engine::Transform* parent);
    void BuildCoins(const ContentNode& node, engine::Transform* parent);
    void BuildCoinCurve(const ContentNode& node, engine::Transform* parent);
    void BuildPath(const ContentNode& node, engine::Transform* parent);
    // The curve through the node's points, on a child of the object at z.
    CurveParent* BuildCurve(const ContentNode& node, engine::Transform* parent, float z);
    void BuildPickup(const ContentNode& node, engine::Transform* parent);
    void BuildCheckpoint(const ContentNode& node, engine::Transform* parent);
    void BuildTutorial(const ContentNode& node, engine::Transform* parent);
    void BuildTunnel(const ContentNode& node, engine::Transform* parent);
    void BuildBird(const ContentNode& node, engine::Transform* parent);
    void BuildModel(const ContentNode& node, engine::Transform* parent);
    void BuildScenery(const ContentNode& node, engine::Transform* parent);
    void BuildCar(const ContentNode& node, engine::Transform* parent);
    void BuildMovingObject(const ContentNode& node, engine::Transform* parent);
    void BuildQuality(const ContentNode& node, engine::Transform* parent);
    void BuildColumn(const ContentNode& node, engine::Transform* parent);
    void BuildCopy(const ContentNode& node, engine::Transform* parent);
    void BuildMirror(const ContentNode& node, engine::Transform* parent);
    // The prop's looping clip, started at a random time of a window each time a copy is enabled.
    static void AddAnimation(const ContentNode& node, engine::GameObject& prop);
    // The prop's model drawn with a cheaper shader on weaker devices.
    static void AddShaderSwap(const ContentNode& node, engine::GameObject& prop);
    // A child that spawns the prop the node names through a plain lifecycle.
    engine::GameObject* ModelHolder(std::string name, engine::Transform* parent, const ContentNode& prop,
                                    PlaceholderLifecycle*& lifecycle);
    static float SideX(const ContentNode& node);
    float ZLimit() const;
    void BuildGroup(const ContentNode& node, engine::Transform* parent);
    void BuildRandomizer(const ContentNode& node, engine::Transform* parent);
    // Gives the randomizers of the template just built the groups they name.
    void ResolveTargets();
    void BuildWeighted(const ContentNode& node, engine::Transform* parent);
    void BuildPlaceholder(const ContentNode& node, engine::Transform* parent);
    static float LaneX(const ContentNode& node);
    float ZOf(const ContentNode& node) const;

    // ---- chunks, sections and routes
    void BuildChunk(const ContentNode& node);
    void BuildMarkers(const ContentNode& node, engine::GameObject* root, int32_t blocks);
    RouteChunk* FindChunk(const ContentNode& node) const;
    RouteSection* FindSection(const ContentNode& node) const;
    void FillSection(const ContentNode& node, RouteSection& section);
    void FillBuilder(const ContentNode& node, RouteBuilder& builder, std::string_view routeName);

    TrackContent& m_content;
    // The length of the chunk being built; no limit while building props.
    float m_zLimit = 0;
    // The named groups of the template being built, and the randomizers that name them.
    struct PendingTargets {
        RandomizerTarget* randomizer;
        std::vector<ContentNode> names;
    };
    std::map<std::string, engine::GameObject*, std::less<>> m_groups;
    std::vector<PendingTargets> m_pendingTargets;
};
