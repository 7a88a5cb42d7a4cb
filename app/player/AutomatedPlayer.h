#pragma once
#include "app/player/RunGesture.h"
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterEnums.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Character;
class RouteChunk;

// A seeded player for the headless game: it looks at what the route has laid ahead
// of the runner in each of the three lanes and answers with the gesture a person
// would make (a swipe aside for a train or a wall, a jump over a low barrier, a roll
// under a high one). Its skill sets how far ahead it reacts and how often it misses
// a reaction, so seeded runs end at different distances. It only chooses gestures;
// the run driver turns them into touches.
class AutomatedPlayer {
public:
    static constexpr int32_t kLanes = 3;
    static constexpr int32_t kMinSkill = 1;
    static constexpr int32_t kMaxSkill = 10;

    // The nearest hazard ahead in a lane; none when the lane is clear within sight.
    struct Hazard {
        ObstacleType type = ObstacleType::None;
        float distance = 0; // engine units from the runner to the hazard's near edge
        float z = 0;        // game z of that edge, which names the hazard from frame to frame
    };
    struct View {
        int32_t lane = 1;     // 0 left, 1 centre, 2 right
        bool canAct = true;   // grounded and not already changing lanes
        float speed = 0;      // engine units a second
        float jumpLength = 0; // engine units a jump covers at that speed
        std::array<std::optional<Hazard>, kLanes> nearest;
    };
    struct Skill {
        float reactionSeconds; // how long before reaching a wall or a train it moves aside
        float missRate;        // chance in [0, 1] that a hazard gets no reaction
    };

    // Skill 1 reacts late and misses often; 10 reacts early and rarely misses.
    static Skill SkillFor(int32_t level);

    AutomatedPlayer(uint32_t seed, int32_t level);

    // What the runner sees now, read from the chunks the route holds at the runner.
    View Look(const Character& runner);
    // The gesture for this view, if any; one decision per hazard, so a miss stays a miss.
    std::optional<RunGesture> Decide(const View& view);

    // Whether the player follows a prompt the game shows (a swipe the tutorial asks
    // for); it misses one as often as it misses a hazard.
    bool Heeds() { return !Draw(m_skill.missRate); }

    // Within sight and in the way of a runner on the ground.
    static bool Blocks(ObstacleType type);

private:
    std::optional<RunGesture> Answer(const View& view, const Hazard& hazard) const;
    bool Draw(float chance);

    Skill m_skill;
    uint32_t m_state;
    // The hazard last decided on, so the next frames do not decide it again.
    std::optional<std::pair<int32_t, float>> m_decided; // lane and game z
    // What a chunk holds that may block a lane, read once when the chunk comes near
    // (its colliders in hierarchy order, inactive ones too, with their obstacle
    // types); each frame only their activity and bounds are read again.
    struct Blocker {
        engine::Ref<engine::Collider> collider;
        ObstacleType type;
    };
    struct ChunkView {
        engine::Ref<const RouteChunk> chunk;
        std::vector<Blocker> blockers;
    };
    const ChunkView& ViewOf(const RouteChunk& chunk);

    static constexpr size_t kChunkColliderRoom = 256;
    std::vector<engine::Collider*> m_colliders;
    std::array<ChunkView, 3> m_chunks; // the current and next chunks, and the one before
    size_t m_oldest = 0;
};
