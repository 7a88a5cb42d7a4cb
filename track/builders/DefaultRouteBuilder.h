#pragma once
#include "foundation/random/containers/SemiRandomlyOrderedList.h"
#include "track/builders/RouteBuilder.h"

#include "engine/scene/Subscription.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

// The builder of the main route. It chooses the environment kind of every chunk it
// builds so that the scenery changes in long stretches (each repeat configuration
// holds its kind for its repeat distance of built length, the configurations coming
// from a shuffle bag; a long chunk that cannot take the current kind ends a stretch
// early), lays the tutorial section as start and end section until the tutorial is
// done, lays the section that ends a jetpack flight or headstart where the flight
// states ask for it, and stops its own laying where a constraining route's stretch
// ends. Draws come from the run's seeded generator. Main thread only.
class DefaultRouteBuilder : public RouteBuilder {
public:
    static inline int32_t ChunkLengthForcingEnvironmentSwitch = 540;

    // ---- authored values (content)
    void SetTutorialSection(RouteSection* section) { _tutorialSection = section; }
    void SetJetpackEndSection(RouteSection* section) { _jetpackEndSection = section; }
    std::vector<EnvironmentKindRepeatConfig>& EnvironmentRepeatSettings() { return _environmentRepeatSettings; }

    RouteSection* TutorialSection() const { return _tutorialSection.get(); }
    RouteSection* JetpackEndSection() const { return _jetpackEndSection.get(); }
    const EnvironmentKindRepeatConfig* CurrentEnvironmentRepeatConfig() const {
        return _shuffled._currentEnvironmentRepeatConfig;
    }
    int32_t DesiredEnvironmentChangeDistance() const { return _shuffled._desiredEnvironmentChangeDistance; }

    // A strict directive at the game z: spawn and build again, starting with the jetpack end section.
    void EnqueueJetpackEndSection(int32_t gamePositionZ);

    void Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    VARNOK::Common::Utilities::VarnokRandom& randomGenerator) override;
    void Validate(Route* route) override;
    void ConnectBuilder(RouteBuilder* other) override;
    void DisconnectBuilder(RouteBuilder* other) override;
    EnvironmentKind EvalNextChunkDesiredEnvironment(RouteChunk* chunk) override;
    bool WillChangeEnvironment(int32_t addedDistance) const override;
    bool CanSpawnSection(RouteSection* section) override;
    RouteSection* GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                             RouteType routeType) override;

private:
    using Config = const EnvironmentKindRepeatConfig*;

    EnvironmentKind KindAtConstraintStart(const IConstrainingRouteBuilder& constraining);
    EnvironmentKind TakeConfiguration(Config found);
    void UnsubscribeFrom(const RouteBuilder* other);

    engine::Ref<RouteSection> _tutorialSection;
    std::vector<EnvironmentKindRepeatConfig> _environmentRepeatSettings;
    engine::Ref<RouteSection> _jetpackEndSection;
    // The shuffle bag and the config it follows, and its subscriptions to the
    // constraining builders; a copy starts with none of them.
    struct Shuffled {
        VARNOK::Common::Utilities::SemiRandomlyOrderedList<Config> _randomizedEnvironmentRepeatConfigs;
        Config _currentEnvironmentRepeatConfig = nullptr;
        int32_t _desiredEnvironmentChangeDistance = 0;
        std::unordered_map<const RouteBuilder*, std::vector<Connection>> m_constrainingConnections;
    };
    engine::FreshInCopies<Shuffled> _shuffled;
};
