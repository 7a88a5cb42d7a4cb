#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"
#include "foundation/random/VarnokRandom.h"
#include "track/routes/RouteEnums.h"

#include <string>

class Character;
class Route;
class RouteBuilder;
class RouteManager;

struct CharacterEntryStartedEventArgs {
    Route* FromRoute = nullptr;
    Route* ToRoute = nullptr;
};
struct CharacterEntrySkippedEventArgs {
    bool HasCharacterStartedEntryTransition = false;
};
struct CharacterEnteredEventArgs {
    Route* FromRoute = nullptr;
};
struct CharacterExitedEventArgs {
    Route* ToRoute = nullptr;
};
struct RouteEventArgs {};

// One line of track in the world: an object under the route manager at an origin
// game position, owning the builder that lays sections and chunks along +z from it.
// It follows the runner's entry and exit and announces both; once the runner has
// left it, its builder lays what is left for looks only. Lanes lie 20 apart across
// the route's centre line. Main thread only.
class Route : public engine::Behaviour {
public:
    Event<const void*, const CharacterEntryStartedEventArgs&> OnCharacterEntryStarted;
    Event<const void*, const CharacterEntrySkippedEventArgs&> OnCharacterEntrySkipped;
    Event<const void*, const CharacterEnteredEventArgs&> OnCharacterEntered;
    Event<const void*, const RouteEventArgs&> OnCharacterEnteredLanded;
    Event<const void*, const CharacterExitedEventArgs&> OnCharacterExited;
    Event<const void*, const RouteEventArgs&> OnDestructing;

    engine::Vector3 OriginGamePosition;
    bool CharacterSkippedEntry = false;
    bool CharacterEntered = false;
    bool HasCharacterStartedEntryTransition = false;

    virtual std::string ToString() const { return name(); }
    virtual void Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition,
                            SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                            RouteType previousRouteType, VARNOK::Common::Utilities::VarnokRandom& randomGenerator);
    void OnDestroy() override;
    virtual RouteBuilder* Builder() const = 0;
    virtual RouteType Type() const = 0;
    virtual void CharacterStartEntryTransition(Route* fromRoute, Route* toRoute);
    virtual void NotifyCharacterEntrySkipped();
    virtual void CharacterEnteredLanded() {}
    virtual void NotifyCharacterExited(Route* nextRoute);
    virtual void CharacterStartExitTransition(Route*) {}
    virtual void RaiseOnCharacterEntered(const CharacterEnteredEventArgs& args);
    virtual void RaiseOnCharacterExited(const CharacterExitedEventArgs& args);
    void NotifyCharacterEntered(Character* character, Route* previousRoute);

    // The builder's step; the generator is not used.
    void UpdateRoute(float characterGamePositionZ, VARNOK::Common::Utilities::VarnokRandom& random);
    // 0, 20, 40 for lanes 0, 1, 2, measured from the left lane.
    static float GetTrackX(int32_t trackIndex) { return 20.0f * static_cast<float>(trackIndex); }
    // The offset of a track point from the lane-relative x of GetTrackX: the centre lane lies at 0.
    static engine::Vector3 GetPosition(float x, float z) {
        return engine::Vector3::forward() * z + engine::Vector3::right() * (x - 20.0f);
    }
    engine::Vector3 GetRelativePosition(engine::Vector3 gamePosition) const {
        return gamePosition - OriginGamePosition;
    }
    bool IsCharacterInThisRoute() const;
    float TimeCharacterInRoute() const { return _characterExitedTimeStamp - _characterEnterTimeStamp; }
    float TimeCharacterEnterTimeStamp() const { return _characterEnterTimeStamp; }

protected:
    Route() = default;
    Route(const Route& other) : engine::Behaviour(other) {}

private:
    void OnCharacterLanding();

    engine::Ref<RouteManager> _routeManager;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<Character> _character;
    bool _characterEnteredAndLanded = false;
    float _characterEnterTimeStamp = 0;
    float _characterExitedTimeStamp = 0;
    Connection m_landing;
};
