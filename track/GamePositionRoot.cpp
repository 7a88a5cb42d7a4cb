/*
 * Keeps the runner's world z small by moving the registered transforms back and adding the same
 * amount to the offset that the conversions use. Start registers the runner and listens for the
 * game's end, and LateUpdate then checks the runner's distance. The offset and the transforms must
 * change together, or game positions would jump.
 */
#include "track/GamePositionRoot.h"

#include "game/character/Character.h"
#include "game/run/Game.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

engine::Vector3 GamePositionRoot::GetWorldPosition(Vector3 gamePosition) const {
    return {gamePosition.x, gamePosition.y, gamePosition.z - CurrentGameOffsetZ()};
}

engine::Vector3 GamePositionRoot::GetGamePosition(Vector3 worldPosition) const {
    return {worldPosition.x, worldPosition.y, worldPosition.z + CurrentGameOffsetZ()};
}

// The search keeps entries unique, since one listed twice would be moved back twice by a single
// shift.
void GamePositionRoot::AddOffsetTransform(engine::Transform* transform) {
    if (!transform) return;
    engine::Ref<engine::Transform> ref(transform);
    if (std::find(_origin._offsetTransforms.begin(), _origin._offsetTransforms.end(), ref) ==
        _origin._offsetTransforms.end())
        _origin._offsetTransforms.push_back(ref);
}

void GamePositionRoot::RemoveOffsetTransform(engine::Transform* transform) {
    std::erase(_origin._offsetTransforms, engine::Ref<engine::Transform>(transform));
}

void GamePositionRoot::ReserveOffsetTransforms(int32_t count) {
    _origin._offsetTransforms.reserve(_origin._offsetTransforms.size() + static_cast<size_t>(std::max(count, 0)));
}

// The holder's address serves only as an identity and is never dereferenced.
void GamePositionRoot::AddLock(const void* lockObject) {
    if (std::find(_origin._locks.begin(), _origin._locks.end(), lockObject) == _origin._locks.end())
        _origin._locks.push_back(lockObject);
}

void GamePositionRoot::RemoveLock(const void* lockObject) {
    std::erase(_origin._locks, lockObject);
}

void GamePositionRoot::SubclassInitialize() {
    _origin._locks.reserve(LockRoom);
    FloatingOrigin::Install(this);
}

void GamePositionRoot::Start() {
    _origin._character = engine::Ref<Character>(Character::Instance());
    // Whichever of the two was made first, the runner moves with the origin.
    if (Character* character = _origin._character.get()) AddOffsetTransform(character->transform());
    m_gameEnded = VARNOK::Orvane::Game::OnGameEnded.Subscribe([this] { ResetGamePosition(); });
}

void GamePositionRoot::OnDestroy() {
    SingletonBehaviour<GamePositionRoot>::OnDestroy();
    FloatingOrigin::Remove(this);
}

void GamePositionRoot::LateUpdate() {
    MoveOrigin();
    if (Character* character = _origin._character.get()) character->CachePositions();
}

void GamePositionRoot::MoveOrigin() {
    Character* character = _origin._character.get();
    if (!character) return;
    const float z = character->TransformPosition().z;
    if (!(z >= static_cast<float>(ZDistanceThreshold))) return; // not a number counts as smaller
    // A lock only postpones the shift: the test runs again next frame, and the later shift is
    // larger by the distance run meanwhile.
    if (!_origin._locks.empty()) return;
    // At z 50000.75 the shift is 50000 - 1000 = 49000, which leaves the runner at 1000.75.
    // Flooring keeps the shift whole, so the integer offset stays exact.
    const int32_t shift = static_cast<int32_t>(std::floor(z)) - ZDistanceTargetPosition;
    _origin._currentGameOffsetZ += shift;
    // Null handles must go first, because the loop below dereferences each entry without a test.
    std::erase(_origin._offsetTransforms, nullptr);
    const Vector3 back{0, 0, static_cast<float>(shift)};
    for (const engine::Ref<engine::Transform>& t : _origin._offsetTransforms)
        t->SetPosition(t->position() - back);
    // The shift has just moved the runner's transform, so positions cached before it are out of
    // date.
    character->CachePositions();
}

// Registrations are kept for the next run, but locks are not: a holder that still needs the origin
// to stay put must add its lock again.
void GamePositionRoot::ResetGamePosition() {
    _origin._currentGameOffsetZ = 0;
    std::erase(_origin._offsetTransforms, nullptr);
    for (const engine::Ref<engine::Transform>& t : _origin._offsetTransforms)
        t->SetPosition(Vector3::zero());
    _origin._locks.clear();
}
