#include "app/player/AutomatedPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/run/Game.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/RouteManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Gesture = RunGesture;

// Objects lifted or sunk this far from the runner's height are not in its way
// (logic hidden for a revive sits 1000 units below the track).
constexpr float kHeightReach = 40.0f;
// An object reaching this close to a lane's centre is in that lane.
constexpr float kLaneReach = 4.0f;
// A jump or a roll starts when the hazard is this share of a jump away: the runner
// is then high (or low) as it passes.
constexpr float kJumpWindow = 0.45f;
// A side lane is worth moving to only when it is clear this much further than the
// runner's own lane.
constexpr float kBetterBy = 30.0f;

bool Jumpable(ObstacleType type) {
    return type == ObstacleType::BarrierJump || type == ObstacleType::MinorObstacle ||
           type == ObstacleType::BarrierStandard;
}

bool Rollable(ObstacleType type) {
    return type == ObstacleType::BarrierRoll;
}

// The seed mixed first: xorshift's first draws from a small seed are small, so
// seeds 1, 2, 3 would all miss their first hazards.
uint32_t MixedSeed(uint32_t seed) {
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return z ? z : 1;
}

} // namespace

AutomatedPlayer::Skill AutomatedPlayer::SkillFor(int32_t level) {
    const float t = static_cast<float>(std::clamp(level, kMinSkill, kMaxSkill) - kMinSkill) /
                    static_cast<float>(kMaxSkill - kMinSkill);
    return Skill{0.35f + 0.65f * t, 0.30f * (1.0f - t) + 0.01f};
}

AutomatedPlayer::AutomatedPlayer(uint32_t seed, int32_t level) : m_skill(SkillFor(level)), m_state(MixedSeed(seed)) {
    // Room for a dense chunk's colliders: a chunk read mid-run grows nothing.
    m_colliders.reserve(kChunkColliderRoom);
    for (ChunkView& view : m_chunks)
        view.blockers.reserve(kChunkColliderRoom);
}

bool AutomatedPlayer::Blocks(ObstacleType type) {
    switch (type) {
    case ObstacleType::None:
    case ObstacleType::Sides:
    case ObstacleType::TrainRamp:
    case ObstacleType::Environment:
        return false;
    default:
        return true;
    }
}

bool AutomatedPlayer::Draw(float chance) {
    // xorshift32: the same seed gives the same misses on every platform.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f) < chance;
}

AutomatedPlayer::View AutomatedPlayer::Look(const Character& runner) {
    View view;
    const engine::Vector3 at = runner.GamePosition();
    view.lane = std::clamp(runner.TrackIndexCurrent(), 0, kLanes - 1);
    view.canAct = runner.IsGrounded.Value() && !runner.IsChangingTracks() && !runner.IsJumping();
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    view.speed = game ? game->CurrentSpeed() : 0;
    view.jumpLength = runner.JumpLength(view.speed, runner.JumpHeight);
    if (!RouteManager::IsInstantiated()) return view;
    const CharacterChunks& near = RouteManager::Instance()->CharacterChunksNear();
    for (const RouteChunk* chunk : {near.Current.get(), near.Next.get()}) {
        if (!chunk) continue;
        for (const Blocker& blocker : ViewOf(*chunk).blockers) {
            const engine::Collider* collider = blocker.collider.get();
            // As a walk of the active objects would find it.
            if (!collider || !collider->gameObject()->activeInHierarchy()) continue;
            const ObstacleType type = blocker.type;
            const engine::Bounds bounds = collider->bounds();
            const engine::Vector3 low = FloatingOrigin::GetGamePosition(bounds.min());
            const engine::Vector3 high = FloatingOrigin::GetGamePosition(bounds.max());
            if (high.z < at.z || low.y > at.y + kHeightReach || high.y < at.y - kHeightReach) continue;
            // Beside the runner counts as right in front of it.
            const float ahead = std::max(low.z - at.z, 0.0f);
            for (int32_t lane = 0; lane < kLanes; ++lane) {
                // Lane centres sit at game x -20, 0 and 20.
                const float centre = Character::LaneWidth * static_cast<float>(lane - 1);
                if (low.x > centre + kLaneReach || high.x < centre - kLaneReach) continue;
                std::optional<Hazard>& slot = view.nearest[lane];
                if (!slot || ahead < slot->distance) slot = Hazard{type, ahead, low.z};
            }
        }
    }
    return view;
}

const AutomatedPlayer::ChunkView& AutomatedPlayer::ViewOf(const RouteChunk& chunk) {
    for (const ChunkView& view : m_chunks)
        if (view.chunk.get() == &chunk) return view;
    // A chunk come near replaces the one looked at longest ago.
    ChunkView& view = m_chunks[m_oldest];
    m_oldest = (m_oldest + 1) % m_chunks.size();
    view.chunk = &chunk;
    view.blockers.clear();
    m_colliders.clear();
    chunk.gameObject()->GetComponentsInChildren(m_colliders, true);
    for (engine::Collider* collider : m_colliders) {
        const ObstacleType type = Character::GetObstacleTypeFromTag(*collider);
        if (Blocks(type)) view.blockers.push_back({collider, type});
    }
    return view;
}

std::optional<RunGesture> AutomatedPlayer::Answer(const View& view, const Hazard& hazard) const {
    auto clearance = [&](int32_t lane) {
        const std::optional<Hazard>& h = view.nearest[lane];
        return h ? h->distance : std::numeric_limits<float>::infinity();
    };
    const bool mustLeave = !Jumpable(hazard.type) && !Rollable(hazard.type);
    // Walls and trains: a side lane that is clearer, when the reaction time allows.
    if (mustLeave || hazard.type == ObstacleType::BarrierStandard) {
        int32_t best = -1;
        float bestClear = clearance(view.lane) + kBetterBy;
        for (int32_t lane : {view.lane - 1, view.lane + 1}) {
            if (lane < 0 || lane >= kLanes) continue;
            const float clear = clearance(lane);
            if (clear > bestClear) {
                best = lane;
                bestClear = clear;
            }
        }
        if (best >= 0) return best < view.lane ? Gesture::Left : Gesture::Right;
    }
    if (hazard.distance > view.jumpLength * kJumpWindow) return std::nullopt;
    if (Rollable(hazard.type)) return Gesture::Down;
    if (Jumpable(hazard.type)) return Gesture::Up;
    return std::nullopt;
}

std::optional<RunGesture> AutomatedPlayer::Decide(const View& view) {
    if (!view.canAct) return std::nullopt;
    const std::optional<Hazard>& hazard = view.nearest[view.lane];
    if (!hazard || !Blocks(hazard->type)) return std::nullopt;
    const bool jumpOrRoll = Jumpable(hazard->type) || Rollable(hazard->type);
    // A moving train closes in at about twice the run speed.
    const float sight =
        view.speed * m_skill.reactionSeconds * (hazard->type == ObstacleType::MovingTrain ? 2.0f : 1.0f);
    // A barrier waits for its moment; everything else for the reaction distance.
    if (hazard->distance > (jumpOrRoll ? std::max(sight, view.jumpLength * kJumpWindow) : sight)) return std::nullopt;
    const std::pair<int32_t, float> key{view.lane, hazard->z};
    if (m_decided == key) return std::nullopt;
    std::optional<Gesture> gesture = Answer(view, *hazard);
    if (!gesture) return std::nullopt;
    m_decided = key;
    if (Draw(m_skill.missRate)) return std::nullopt;
    return gesture;
}
