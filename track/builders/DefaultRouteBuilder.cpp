/*
 * Chooses the environment kind for each chunk of the main route and adds the rules for sections
 * beside a constraining route. Repeat configurations are drawn from a shuffle bag, and the one in
 * force holds until the built distance reaches its change distance. The base builder asks for a
 * kind just before it builds a chunk, and for a verdict on a section while it picks one.
 * Connections to constraining builders carry event subscriptions that turn into strict build
 * directives, and these must end with the connection.
 */
#include "track/builders/DefaultRouteBuilder.h"

#include "foundation/logging/SDebug.h"
#include "storage/save/facades/OnboardingSave.h"
#include "track/builders/ConstrainingRouteBuilder.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/sections/RouteSection.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<EnvironmentKind>& kinds, const EnvironmentKind& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

void DefaultRouteBuilder::Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                                     ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                                     VARNOK::Common::Utilities::VarnokRandom& randomGenerator) {
    // The base call comes first because it stores the random generator that the draws below use.
    // It may also lay the first section, before any configuration has been drawn.
    RouteBuilder::Initialize(routeManager, route, sectionSpawnMode, chunkBuildMode, previousRouteType, randomGenerator);
    std::vector<Config> configs;
    // The bag holds pointers into _environmentRepeatSettings, so that vector must not grow or be
    // reassigned while the bag is in use.
    for (const EnvironmentKindRepeatConfig& config : _environmentRepeatSettings)
        configs.push_back(&config);
    _shuffled._randomizedEnvironmentRepeatConfigs.Clear();
    // Every list holds all the configs at once, so drawing them mid-run never grows one.
    _shuffled._randomizedEnvironmentRepeatConfigs.Reserve(configs.size());
    _shuffled._randomizedEnvironmentRepeatConfigs.Build(configs, RandomGenerator());
    _shuffled._currentEnvironmentRepeatConfig =
        _shuffled._randomizedEnvironmentRepeatConfigs.GetNext(RandomGenerator());
    // With no configuration drawn, the change distance stays as it was and
    // EvalNextChunkDesiredEnvironment works without a current kind.
    if (const Config current = _shuffled._currentEnvironmentRepeatConfig) {
        _shuffled._desiredEnvironmentChangeDistance = current->RepeatDistance;
        SetDesiredEnvironmentKind(current->EnvironmentKind);
    }
}

void DefaultRouteBuilder::Validate(Route* route) {
    RouteBuilder::Validate(route);
    for (EnvironmentKindRepeatConfig& config : _environmentRepeatSettings)
        config.Validate();
}

void DefaultRouteBuilder::EnqueueJetpackEndSection(int32_t gamePositionZ) {
    EnqueueBuildDirective(gamePositionZ, SectionSpawnMode::All, ChunkBuildMode::Normal, true, _jetpackEndSection.get());
}

bool DefaultRouteBuilder::WillChangeEnvironment(int32_t addedDistance) const {
    // With 1440 units built and a change due at 1620, an added 180 reaches the change and an added
    // 179 does not.
    return addedDistance + DistanceBuilt() >= _shuffled._desiredEnvironmentChangeDistance;
}

RouteSection* DefaultRouteBuilder::GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                                              RouteType routeType) {
    // Both the start and the end lookup pass through here, so until the tutorial is completed its
    // section replaces either one, whatever the list holds and whichever route type is asked for.
    if (!OnboardingSave::isTutorialCompleted() && _tutorialSection) return _tutorialSection.get();
    return RouteBuilder::GetTransitionSectionPrefab(list, routeType);
}

// ---- the environment kind of the next chunk

EnvironmentKind DefaultRouteBuilder::TakeConfiguration(Config found) {
    // Drawing the configuration already in force leaves its change distance alone. A new one
    // counts from the distance built so far: taken at 900 with a repeat distance of 720, it holds
    // until 1620.
    if (found != _shuffled._currentEnvironmentRepeatConfig) {
        _shuffled._currentEnvironmentRepeatConfig = found;
        _shuffled._desiredEnvironmentChangeDistance = DistanceBuilt() + found->RepeatDistance;
    }
    return found->EnvironmentKind;
}

EnvironmentKind DefaultRouteBuilder::KindAtConstraintStart(const IConstrainingRouteBuilder& constraining) {
    const RouteType type = GetRoute() ? GetRoute()->Type() : RouteType::None;
    const std::vector<EnvironmentKind> allowed = constraining.GetConstraint(type).AllowedEnvironmentKinds;
    _shuffled._randomizedEnvironmentRepeatConfigs.Reset(RandomGenerator());
    const Config found = _shuffled._randomizedEnvironmentRepeatConfigs.GetNextMatching(
        RandomGenerator(), [&](Config config) { return Contains(allowed, config->EnvironmentKind); });
    // A match goes through TakeConfiguration, so the stretch after the constraint carries on from
    // it. The random pick further down leaves the current configuration and its change distance
    // untouched.
    if (found) return TakeConfiguration(found);
    if (allowed.empty()) return EnvironmentKind::None();
    // The upper bound is exclusive: the last allowed kind comes only when it is the only one.
    return allowed[static_cast<size_t>(RandomGenerator().Range(0, static_cast<int32_t>(allowed.size()) - 1))];
}

EnvironmentKind DefaultRouteBuilder::EvalNextChunkDesiredEnvironment(RouteChunk* chunk) {
    // A constraint at the built edge outranks the repeat distances: its allowed kinds decide, and
    // the chunk's own support is not consulted here.
    if (const IConstrainingRouteBuilder* constraining =
            GetBuilderConstrainingStartAt(static_cast<int32_t>(BuiltLeadingEdgeGamePositionZ())))
        return KindAtConstraintStart(*constraining);

    const Config current = _shuffled._currentEnvironmentRepeatConfig;
    const EnvironmentKind currentKind = current ? current->EnvironmentKind : EnvironmentKind::None();
    const size_t n = _environmentRepeatSettings.size();
    const bool hasCurrent = current && currentKind != EnvironmentKind::None();
    const bool anySupported = std::any_of(
        _environmentRepeatSettings.begin(), _environmentRepeatSettings.end(),
        [&](const EnvironmentKindRepeatConfig& c) { return chunk->SupportsEnvironment(c.EnvironmentKind); });
    const bool supportsCurrent = currentKind != EnvironmentKind::None() && chunk->SupportsEnvironment(currentKind);
    const int32_t length = chunk->BlockCount() * RouteChunk::BlockLength;
    // A switch needs a configuration the chunk supports, and one of three causes: the distance is
    // used up, no kind is in force, or a long chunk cannot take the current one. With a change due
    // at 1620 and 900 built, an unsupporting chunk of 540 units switches now, while one of 360
    // does not.
    const bool change = n > 0 && anySupported &&
                        (DistanceBuilt() >= _shuffled._desiredEnvironmentChangeDistance || !hasCurrent ||
                         (length >= ChunkLengthForcingEnvironmentSwitch && !supportsCurrent));
    if (!change) {
        // Without a switch the configuration in force stays as it is. A short chunk that cannot
        // take its kind gets another for itself, and the stretch resumes after it.
        if (hasCurrent && supportsCurrent) return currentKind;
        if (chunk->LimitedAllowedEnvironmentKinds().empty()) {
            const auto& kinds = EnvironmentKind::AllUnconstrained;
            return kinds[static_cast<size_t>(RandomGenerator().Range(0, static_cast<int32_t>(kinds.size()) - 1))];
        }
        return chunk->GetRandomAllowedEnvironmentKind(RandomGenerator());
    }
    Config found = nullptr;
    if (!chunk->LimitedAllowedEnvironmentKinds().empty()) {
        // A limited chunk should bring a kind other than the current one. When it allows a single
        // kind, that kind may repeat, since otherwise the search could come up empty.
        const bool oneAllowed = chunk->LimitedAllowedEnvironmentKinds().size() == 1;
        _shuffled._randomizedEnvironmentRepeatConfigs.Reset(RandomGenerator());
        found = _shuffled._randomizedEnvironmentRepeatConfigs.GetNextMatching(RandomGenerator(), [&](Config config) {
            return chunk->SupportsEnvironment(config->EnvironmentKind) &&
                   (config->EnvironmentKind != currentKind || !current || oneAllowed);
        });
    } else {
        found = _shuffled._randomizedEnvironmentRepeatConfigs.GetNext(RandomGenerator());
    }
    if (!found) {
        SDebug::LogErrorFormat(chunk, "Couldn't pick environment for chunk {0} at {1}", chunk->name(),
                               BuiltLeadingEdgeGamePositionZ());
        return EnvironmentKind::None();
    }
    // Drawing the current configuration again does not extend its distance, so the next chunk
    // tests for a switch once more.
    if (found == current) return currentKind;
    return TakeConfiguration(found);
}

// ---- sections

bool DefaultRouteBuilder::CanSpawnSection(RouteSection* section) {
    if (!RouteBuilder::CanSpawnSection(section)) return false;
    const int32_t start = SpawnedLeadingEdgeGamePositionZ();
    const IConstrainingRouteBuilder* constraining = GetBuilderConstrainingStartAt(start);
    if (!constraining) return true;
    // A varying length is logged but does not refuse the section. The fit test at the end counts
    // on the minimum being the real length.
    if (section->LengthMin() != section->LengthMax())
        SDebug::LogErrorFormat(GetRoute(),
                               "{0}: default route sections should not have varying minimum ({1}) and maximum ({2}) "
                               "lengths; the number of middle chunks must not be random",
                               GetRoute() ? GetRoute()->name() : std::string(), section->LengthMin(),
                               section->LengthMax());
    const RouteType type = GetRoute() ? GetRoute()->Type() : RouteType::None;
    const std::vector<EnvironmentKind> allowed = constraining->GetConstraint(type).AllowedEnvironmentKinds;
    // A section that forces no kinds passes this test, because all_of is true for an empty list.
    // The next test still asks for at least one allowed kind that it supports.
    const bool forcedAllowed =
        std::all_of(section->ForcedEnvironmentKinds().begin(), section->ForcedEnvironmentKinds().end(),
                    [&](const EnvironmentKind& kind) { return Contains(allowed, kind); });
    const bool supportsOne = std::any_of(allowed.begin(), allowed.end(), [&](const EnvironmentKind& kind) {
        return section->SupportsEnvironment(kind);
    });
    // The section has to fit into what is left of the stretch: with its end at 1800 and a start at
    // 1440, a minimum length of 360 fits and 540 does not.
    return forcedAllowed && supportsOne && constraining->ConstraintEndZ() - start >= section->LengthMin();
}

// ---- constraining builders

void DefaultRouteBuilder::ConnectBuilder(RouteBuilder* other) {
    RouteBuilder::ConnectBuilder(other);
    // The cast is to the class and not to the interface, because the interface does not declare
    // the event for the visible length.
    auto* constraining = dynamic_cast<ConstrainingRouteBuilder*>(other);
    if (!constraining) return;
    std::vector<Connection>& connections = _shuffled.m_constrainingConnections[other];
    connections.clear();
    // Whichever of the two events comes first drops both subscriptions, so a connection queues one
    // directive. It falls where the constraining route stops being visible from its entry, or at
    // its spawned edge if the laying ends sooner.
    connections.push_back(constraining->OnReachedLengthVisibleFromEntry.Subscribe([this, constraining](RouteBuilder*) {
        UnsubscribeFrom(constraining);
        EnqueueBuildDirective(constraining->LastPositionVisibleFromEntry(), SectionSpawnMode::None,
                              ChunkBuildMode::Normal, true, nullptr);
    }));
    connections.push_back(constraining->OnCompletedLayingSections.Subscribe([this, constraining](RouteBuilder*) {
        UnsubscribeFrom(constraining);
        EnqueueBuildDirective(constraining->SpawnedLeadingEdgeGamePositionZ(), SectionSpawnMode::None,
                              ChunkBuildMode::Normal, true, nullptr);
    }));
}

void DefaultRouteBuilder::DisconnectBuilder(RouteBuilder* other) {
    RouteBuilder::DisconnectBuilder(other);
    UnsubscribeFrom(other);
}

void DefaultRouteBuilder::UnsubscribeFrom(const RouteBuilder* other) {
    auto it = _shuffled.m_constrainingConnections.find(other);
    // Finding no entry is normal: an event may have removed it before the disconnect, or the other
    // builder was not a constraining one.
    if (it == _shuffled.m_constrainingConnections.end()) return;
    for (Connection& connection : it->second)
        connection.Disconnect();
    _shuffled.m_constrainingConnections.erase(it);
}
