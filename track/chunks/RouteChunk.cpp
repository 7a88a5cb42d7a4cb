/*
 * Takes a stretch of track through its repeated uses: SetUp runs once, then each use goes through
 * Build, activation, deactivation and Destruct. SetUp turns the markers in the chunk's tree into a
 * table of constraints per block, and Build walks that table, laying logic, models and ground
 * bases under one generated child. Track objects found in the laid pieces go to a list of their
 * own, which activation and deactivation walk after the chunk's own list. Both walks and Destruct
 * yield after each object handled, so the work can be spread over many steps. HideLogic shifts
 * obstacles away and records where they stood, for RestoreHiddenLogic to put back.
 */
#include "track/chunks/RouteChunk.h"

#include "engine/loop/RoutineFrames.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "track/TrackObject.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/IHideable.h"
#include "track/chunks/SnapObject.h"
#include "track/environment/Environment.h"
#include "track/environment/EnvironmentBase.h"
#include "track/environment/EnvironmentInfo.h"
#include "track/meshes/AssetManager.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/routes/Route.h"
#include "track/routes/RouteTransitionTrigger.h"
#include "track/selectors/Selector.h"
#include "track/themes/LogicAssetsManager.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

using engine::Vector3;
using Tessal::Common::Extensions::StringExtensions;
using VARNOK::Common::Utilities::GameObjectUtil;
using VARNOK::Components::Utilities::Stowage;

// The runner, a layer below, keeps its own copy of where it stands.
static_assert(RouteChunk::GetBaseColliderOffsetY() == Character::BaseColliderOffsetY,
              "the runner stands on the top of the chunks' ground collider");

namespace {

// Room made in advance, not a limit: a seventeenth hidden obstacle still fits, but makes the list
// allocate.
constexpr size_t kHiddenObstacleRoom = 16;
// Movers (cars, a ferry) that may run in one chunk at once.
constexpr size_t kMoverRoom = 4;

// The IHideable components on the object and its direct children, active ones only.
template <class Fn>
void ForEachHideable(engine::GameObject* object, Fn&& fn) {
    if (!object->activeInHierarchy()) return;
    // Gathered first and called afterwards, so a Hide() or Restore() that adds components or
    // switches a child off cannot disturb the lists being walked.
    std::vector<IHideable*> found;
    for (const auto& component : object->components())
        if (auto* hideable = dynamic_cast<IHideable*>(component.get())) found.push_back(hideable);
    engine::Transform* t = object->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        for (const auto& component : child->components())
            if (auto* hideable = dynamic_cast<IHideable*>(component.get())) found.push_back(hideable);
    }
    for (IHideable* hideable : found)
        fn(*hideable);
}

// The kinds whose ground base is laid as start, middle and end shadow pieces by
// GetEnvironmentBaseKindToPlace.
bool IsShadowedKind(const EnvironmentKind& kind) {
    return kind.Type() == EnvironmentType::Tube || kind.Type() == EnvironmentType::Pillars ||
           kind.Type() == EnvironmentType::Station;
}

// The track object at the index; none when it was destroyed, which the chunk says
// with the walk's message.
TrackObject* TrackObjectAt(const RouteChunk& chunk, const std::vector<engine::Ref<TrackObject>>& list, size_t i,
                           std::string_view destroyed) {
    TrackObject* trackObject = list[i].get();
    if (!trackObject) SDebug::LogErrorFormat(destroyed, chunk.name(), chunk.gameObject()->GetInstanceID(), i);
    return trackObject;
}

} // namespace

int32_t RouteChunk::ChunkBlockConstraint::GetHashCode() const {
    // Unsigned, so that overflow wraps instead of being undefined. Kind hash 2 and base hash 3
    // give (493 + 2) * 29 + 3 = 14358.
    const uint32_t hash =
        (17u * 29u + static_cast<uint32_t>(Kind.GetHashCode())) * 29u + static_cast<uint32_t>(BaseKind.GetHashCode());
    return static_cast<int32_t>(hash);
}

// Takes over the settings only. The set-up flag, the generated child, the block table, the
// neighbours and the hidden obstacles are not copied, so each copy goes through its own SetUp. A
// new setting has to be added to this list, or pooled copies lose it.
RouteChunk::RouteChunk(const RouteChunk& other)
    : engine::Behaviour(other), LogicHideOffset(other.LogicHideOffset),
      _isRepeatableInSections(other._isRepeatableInSections), _blockCount(other._blockCount),
      _generateEnvironment(other._generateEnvironment), _generateEnvironmentBase(other._generateEnvironmentBase),
      _limitedAllowedEnvironmentKinds(other._limitedAllowedEnvironmentKinds), _selectors(other._selectors),
      _routeTransitionTrigger(other._routeTransitionTrigger), _reportedName(other._reportedName) {
    // Pooled copies are made while the pools fill; a power-up hides their obstacles mid-run.
    _hiddenObstacles.reserve(kHiddenObstacleRoom);
}

ENGINE_REMAP_REFERENCES(RouteChunk, engine::Behaviour)

void RouteChunk::Awake() {
    SetUp();
}

// ---- set-up, once per instance

void RouteChunk::SetUp() {
    // Awake and Build both come here, whichever is first. A second pass would add another
    // generated child and leave the pieces under the first one out of Destruct's reach.
    if (_setUp) return;
    _setUp = true;
    // A passed chunk is taken down mid-run by these two routines: their frames are
    // kept from the chunk's set-up on.
    engine::KeepRoutineFrames(1, [this] { return std::pair(DeactivateTrackObjects(), Destruct()); });
    // Everything Build lays hangs below this one child, which lets Destruct empty it and HideLogic
    // skip it without touching the chunk's own objects.
    engine::GameObject* generated = engine::GameObject::Create(GeneratedEnvironmentName);
    generated->transform()->SetParent(transform(), false);
    generated->transform()->SetLocalPosition(Vector3::zero());
    // A build gives each block at most a segment's logic, its two side models and a base.
    generated->transform()->ReserveChildren(4 * _blockCount);
    // And what those pieces list for the selection and the activation: a few a block.
    _environmentSelectors.reserve(static_cast<size_t>(4 * _blockCount));
    _environmentTrackObjects.reserve(static_cast<size_t>(4 * _blockCount));
    // Must be set before CreateGroundCollider, which puts its box on this object. Destruct removes
    // only the children, so the collider stays for the chunk's next use.
    _environmentTransform = generated->transform();
    // Movers (cars, ferries) subscribe to OnDeactivate as they cross into the chunk mid-run:
    // room for a few of them is kept by subscribing as many placeholders once and dropping
    // them, which leaves the event's list its capacity.
    {
        std::array<Connection, kMoverRoom> room;
        for (Connection& connection : room)
            connection = OnDeactivate.Subscribe([] {});
    }
    // The generated child is still empty here, so this list holds the chunk's own track objects
    // only. Those of laid pieces go to _environmentTrackObjects, which is emptied between uses
    // while this list stays.
    _trackObjects.clear();
    for (TrackObject* trackObject : GameObjectUtil::GetComponentsInChildrenBFS<TrackObject>(gameObject(), true))
        _trackObjects.emplace_back(trackObject);
    CreateGroundCollider();
    // Comes before the evaluation, which reads the sorted marker lists this fills.
    CollectMarkers();
    EvaluateEnvironmentConstraints();
}

void RouteChunk::CreateGroundCollider() {
    engine::GameObject* generated = _environmentTransform->gameObject();
    auto* box = GameObjectUtil::AddComponentIfMissing<engine::BoxCollider>(generated);
    const auto length = static_cast<float>(Length());
    // The box is placed by its centre, so half the length makes it begin at the chunk's start: a
    // length of 90 gives centre 45 and covers z 0 to 90.
    box->center = {0, BaseColliderCenterY, length / 2};
    box->size = {70, BaseColliderSizeY, length};
    generated->SetTag("Ground");
}

// Sorts the markers from the chunk's start to its end. The order matters where markers overlap,
// since the evaluation takes the first one that covers a block; the stable sort leaves markers at
// the same z in the order they were found.
void RouteChunk::CollectMarkers() {
    auto byZ = [](const auto& a, const auto& b) { return a->transform()->position().z < b->transform()->position().z; };
    std::vector<EnvironmentBase*> bases = gameObject()->GetComponentsInChildren<EnvironmentBase>(true);
    std::stable_sort(bases.begin(), bases.end(), byZ);
    _forcedEnvironmentBases.assign(bases.begin(), bases.end());
    std::vector<Environment*> environments = gameObject()->GetComponentsInChildren<Environment>(true);
    std::stable_sort(environments.begin(), environments.end(), byZ);
    _forcedEnvironments.assign(environments.begin(), environments.end());
}

// Fills the table that Build reads, one entry per block. A block that no marker covers keeps None,
// which Build takes as leave to follow the route's own kind.
void RouteChunk::EvaluateEnvironmentConstraints() {
    const Vector3 origin = transform()->position();
    auto covers = [&](const engine::Component* marker, int32_t blockCount, int32_t block) {
        const int32_t start = GetBlockIndexFromLocalPosition(marker->transform()->position() - origin);
        // The end is exclusive: a marker at block 2 with a count of 3 covers blocks 2, 3 and 4.
        // One placed before the chunk's start counts from block 0, as the index is clamped there.
        return block >= start && block < start + blockCount;
    };
    // The clamp keeps a negative block count from turning into a huge size in the cast.
    _blockConstraints.assign(static_cast<size_t>(std::max(_blockCount, 0)), ChunkBlockConstraint::None);
    for (int32_t block = 0; block < _blockCount; ++block) {
        ChunkBlockConstraint& constraint = _blockConstraints[static_cast<size_t>(block)];
        constraint.Kind = EnvironmentKind::None();
        for (const engine::Ref<Environment>& marker : _forcedEnvironments)
            if (const Environment* m = marker.get(); m && covers(m, m->BlockCount(), block)) {
                constraint.Kind = m->GetEnvironmentKind();
                break;
            }
        constraint.BaseKind = EnvironmentBaseKind::None;
        // Looked up apart from the kind above, so a block may take its kind from one marker and
        // its base from another.
        for (const engine::Ref<EnvironmentBase>& marker : _forcedEnvironmentBases)
            if (const EnvironmentBase* m = marker.get(); m && covers(m, m->BlockCount(), block)) {
                constraint.BaseKind = m->ToBaseKind();
                break;
            }
    }
}

// An index outside the table, which is any index before SetUp has filled it, is logged and reads
// as no constraint. The reference points into the table or at the shared None, never at a
// temporary.
const RouteChunk::ChunkBlockConstraint& RouteChunk::GetEnvironmentConstraintFromIndex(int32_t blockIndex) const {
    if (blockIndex < 0 || static_cast<size_t>(blockIndex) >= _blockConstraints.size()) {
        SDebug::LogError("Block index " + std::to_string(blockIndex) + " out of bounds, block constraint count " +
                         std::to_string(_blockConstraints.size()));
        return ChunkBlockConstraint::None;
    }
    return _blockConstraints[static_cast<size_t>(blockIndex)];
}

// Finds the last block of the run of equal kinds that holds this block. The result is -1 when the
// run reaches the chunk's end, and also for a bad index. With kinds A A B B, block 0 gives 1 and
// block 2 gives -1. Unconstrained blocks form runs as well, ending where the next marker begins.
int32_t RouteChunk::GetCurrentEnvironmentEndBlock(int32_t blockIndex) const {
    const auto count = static_cast<int32_t>(_blockConstraints.size());
    if (blockIndex < 0 || blockIndex >= count) {
        SDebug::LogError("Block index " + std::to_string(blockIndex) + " out of bounds, block constraint count " +
                         std::to_string(count));
        return -1;
    }
    const EnvironmentKind& kind = _blockConstraints[static_cast<size_t>(blockIndex)].Kind;
    int32_t last = blockIndex;
    while (last + 1 < count && _blockConstraints[static_cast<size_t>(last + 1)].Kind == kind)
        ++last;
    return last == count - 1 ? -1 : last;
}

int32_t RouteChunk::GetBlockIndexFromLocalPosition(const Vector3& localPosition) {
    const float z = std::trunc(localPosition.z);
    // The negated test sends negative values and NaN to 0, and the upper clamp keeps the cast in
    // range. If BlockLength were 30, a z of 59.9 would become 59 and give block 1.
    const int32_t whole = !(z > 0) ? 0 : (z >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int32_t>(z));
    return whole / BlockLength;
}

RouteChunk* RouteChunk::GetParentRouteChunk(const engine::Transform* transform) {
    return transform ? transform->gameObject()->GetComponentInParent<RouteChunk>(true) : nullptr;
}

// ---- queries

RouteTransitionTrigger* RouteChunk::GetRouteTransitionTrigger() const {
    return _routeTransitionTrigger.get();
}

void RouteChunk::SetRouteTransitionTrigger(RouteTransitionTrigger* trigger) {
    _routeTransitionTrigger = trigger;
}

RouteBuilder* RouteChunk::GetRouteBuilder() const {
    return _builder.get();
}

RouteSection* RouteChunk::Section() const {
    return _section.get();
}

// Build reaches the route through this builder. On an instance that was never given one, the
// segment event carries no route and unconstrained blocks get no default ground base.
void RouteChunk::Initialize(RouteBuilder* builder, RouteSection* section, RouteChunk* sourcePrefab) {
    _builder = builder;
    _section = section;
    _sourcePrefab = sourcePrefab;
}

Vector3 RouteChunk::GamePositionStart() const {
    return FloatingOrigin::GetGamePosition(transform()->position());
}

Vector3 RouteChunk::GamePositionEnd() const {
    return GamePositionStart() + transform()->forward() * static_cast<float>(Length());
}

// The box stands on the chunk's start height and runs from its start along z: a start at 100 and a
// length of 90 give centre z 145.
engine::Bounds RouteChunk::TrackBounds() const {
    const auto length = static_cast<float>(Length());
    return engine::Bounds(GamePositionStart() + Vector3{0, TrackHeight / 2.0f, length / 2},
                          {static_cast<float>(TrackWidth), static_cast<float>(TrackHeight), length});
}

// An empty list means no restriction, so every kind is supported.
bool RouteChunk::SupportsEnvironment(const EnvironmentKind& kind) const {
    return _limitedAllowedEnvironmentKinds.empty() ||
           std::find(_limitedAllowedEnvironmentKinds.begin(), _limitedAllowedEnvironmentKinds.end(), kind) !=
               _limitedAllowedEnvironmentKinds.end();
}

bool RouteChunk::SupportsAnyEnvironmentOf(std::span<const EnvironmentKind> kinds) const {
    // Not just a shortcut: an unrestricted chunk answers true even for an empty span, where any_of
    // would answer false.
    if (_limitedAllowedEnvironmentKinds.empty()) return true;
    return std::any_of(kinds.begin(), kinds.end(), [&](const EnvironmentKind& k) { return SupportsEnvironment(k); });
}

// Needs a non-empty list, since at() throws otherwise. Each call draws from the caller's source,
// so an extra call shifts whatever a seeded run draws next.
EnvironmentKind RouteChunk::GetRandomAllowedEnvironmentKind(VARNOK::Common::Utilities::VarnokRandom& random) const {
    const int32_t index = random.Range(0, static_cast<int32_t>(_limitedAllowedEnvironmentKinds.size()));
    return _limitedAllowedEnvironmentKinds.at(static_cast<size_t>(index));
}

Route* RouteChunk::BuilderRoute() const {
    const RouteBuilder* builder = _builder.get();
    return builder ? builder->GetRoute() : nullptr;
}

std::string RouteChunk::ToString() const {
    const Route* route = BuilderRoute();
    return StringExtensions::Format("[RouteChunk: name={0} routeType={1}, length={2}, z={3}]", name(),
                                    route ? route->Type() : RouteType::None, Length(), transform()->position().z);
}

// ---- the environment pass

void RouteChunk::Build(const EnvironmentKind& routeDesiredEnvironmentKind,
                       const EnvironmentKind& previousDesiredEnvironmentKind) {
    // Needed when Build comes before Awake: the loop below reads the block table and parents
    // pieces to the generated child.
    SetUp();
    // Obstacles hidden during an earlier use go back to their places before the chunk is used
    // again.
    RestoreHiddenLogic();
    // Only the selectors are dropped here. The track objects of the last build are cleared at the
    // end of DeactivateTrackObjects, so that routine has to finish before the chunk is built
    // again.
    _environmentSelectors.clear();
    if (!_generateEnvironment && !_generateEnvironmentBase) {
        _built = true;
        return;
    }
    BuildPass pass{routeDesiredEnvironmentKind, previousDesiredEnvironmentKind};
    // Segments and bases have lengths of their own, so each keeps its own next block. Segments of
    // 4 blocks start at 0 and 4, while bases of 2 start at 0, 2 and 4.
    int32_t nextSegmentBlock = 0;
    int32_t nextBaseBlock = 0;
    const auto startZ = static_cast<int32_t>(std::floor(GamePositionStartZ()));
    for (int32_t block = 0; block < _blockCount; ++block) {
        // Taken before the segment step changes pass.current, because the base step below also
        // needs to know whether the kind changed at this block.
        const EnvironmentKind previous = pass.current;
        if (block == nextSegmentBlock) {
            const EnvironmentKind& forced = GetEnvironmentConstraintFromIndex(block).Kind;
            pass.current = forced == EnvironmentKind::None() ? routeDesiredEnvironmentKind : forced;
            const int32_t end = GetCurrentEnvironmentEndBlock(block);
            // Turns the -1 for a run that reaches the chunk's end into a real index, 7 in a chunk
            // of 8 blocks, so that SequenceAt can count the blocks left.
            pass.runEndBlock = end == -1 ? _blockCount - 1 : end;
            pass.starts = previous != pass.current;
            // A new run forgets the last one's model variation, so its first piece draws afresh.
            if (pass.starts) pass.rememberedVariation = 0;
            // Nothing is laid for these kinds, so the walk goes on block by block, and subscribers
            // are told of each such block.
            if (pass.current == EnvironmentKind::None() || pass.current == EnvironmentKind::Empty) {
                nextSegmentBlock = block + 1;
            } else {
                // The length returned must be at least 1. The loop tests for equality, so a next
                // block that did not move past this one would never be met again and the rest of
                // the chunk would get no segments.
                nextSegmentBlock = block + CreateEnvironmentSegment(block, SequenceAt(block, pass), pass);
            }
            if (OnEnvironmentSegmentSpawned.HasSubscribers())
                OnEnvironmentSegmentSpawned.Invoke(pass.current, startZ + BlockLength * block, BuilderRoute());
        }
        // Runs after the segment step, so that pass.current and pass.runEndBlock already describe
        // this block.
        if (block == nextBaseBlock) {
            EnvironmentBaseKind baseKind = GetEnvironmentConstraintFromIndex(block).BaseKind;
            // Without the flag, only bases that markers force are laid; with it, the base also
            // follows the environment and the route.
            if (_generateEnvironmentBase)
                baseKind = GetEnvironmentBaseKindToPlace(block, pass.current, previous, routeDesiredEnvironmentKind,
                                                         pass.runEndBlock);
            nextBaseBlock = baseKind != EnvironmentBaseKind::None
                                ? block + CreateEnvironmentBase(block, baseKind, pass.current)
                                : block + 1;
        }
    }
    _built = true;
}

// Picks the piece so that End closes the run exactly. For a run ending at block 9 with an End of 2
// blocks, block 6 has 4 left and gets Mid, while block 8 has 2 left and gets End.
EnvironmentSequence RouteChunk::SequenceAt(int32_t block, const BuildPass& pass) const {
    if (pass.starts) return EnvironmentSequence::Start;
    if (block >= _blockCount) {
        SDebug::LogError("RouteChunk: next environment blockIndex=" + std::to_string(block) +
                         " out of bounds, numBlocks= " + std::to_string(_blockCount));
        return EnvironmentSequence::End;
    }
    const int32_t remaining = pass.runEndBlock + 1 - block;
    const int32_t endLength =
        EnvironmentInfo::GetByKind(pass.current).GetSequenceLengthInBlocks(EnvironmentSequence::End);
    if (remaining > endLength) return EnvironmentSequence::Mid;
    // Too few blocks for the End piece is only logged; End is still laid to close the run.
    if (remaining < endLength)
        SDebug::LogError("RouteChunk: not enough blocks left (" + std::to_string(remaining) + ") for end piece of " +
                         pass.current.ToString() + " with block num " + std::to_string(endLength));
    return EnvironmentSequence::End;
}

int32_t RouteChunk::CreateEnvironmentSegment(int32_t block, EnvironmentSequence sequence, BuildPass& pass) {
    const EnvironmentInfo& info = EnvironmentInfo::GetByKind(pass.current);
    // Settled before anything is placed, since the logic, the model and the returned length must
    // all belong to the same piece.
    if (!info.HasStartEnd && sequence != EnvironmentSequence::Mid) sequence = EnvironmentSequence::Mid;
    // The managers are looked up, never made here: without them no piece has logic or a base.
    if (LogicAssetsManager* logic = LogicAssetsManager::IsInstantiated() ? LogicAssetsManager::Instance() : nullptr;
        logic && logic->HasEnvironmentSegmentLogic(pass.current.Type()))
        if (engine::Transform* instance = logic->SpawnEnvironmentSegmentLogic(pass.current.Type(), sequence))
            AdoptEnvironmentInstance(instance, block);
    pass.rememberedVariation = CreateEnvironmentModel(block, sequence, info, pass.rememberedVariation);
    return info.GetSequenceLengthInBlocks(sequence);
}

int32_t RouteChunk::CreateEnvironmentModel(int32_t block, EnvironmentSequence sequence, const EnvironmentInfo& info,
                                           int32_t rememberedVariation) {
    ThemeManager* theme = ThemeManager::Instance();
    const int32_t variations = theme ? theme->GetEnvironmentModelVariationCount(RouteCategory::Default, info.Kind) : 0;
    // Cosmetic: drawn from the engine's source, not the run's.
    auto draw = [&] { return engine::Random::Range(1, variations + 1); };
    if (info.HasSides) {
        const int32_t left = info.UseSameVariationForSides ? rememberedVariation : draw();
        const int32_t right = info.UseSameVariationForSides ? rememberedVariation : draw();
        PlaceEnvironmentModel(block, info.Kind, sequence, EnvironmentSide::Left, left);
        PlaceEnvironmentModel(block, info.Kind, sequence, EnvironmentSide::Right, right);
        return 0;
    }
    // Variations count from 1, which leaves 0 free to mean none remembered. If the first piece of
    // a run draws 2 and the kind keeps one variation per sequence, the pieces after it get 2 as
    // well.
    const int32_t variation =
        rememberedVariation == 0 || !info.UseSameVariationPerSequence ? draw() : rememberedVariation;
    PlaceEnvironmentModel(block, info.Kind, sequence, EnvironmentSide::None, variation);
    return variation;
}

void RouteChunk::PlaceEnvironmentModel(int32_t block, const EnvironmentKind& kind, EnvironmentSequence sequence,
                                       EnvironmentSide side, int32_t variation) {
    ThemeManager* theme = ThemeManager::Instance();
    engine::Transform* model =
        theme ? theme->GetEnvironmentSegmentModel(RouteCategory::Default, kind, sequence, side, variation) : nullptr;
    // A theme without a model for this piece is no error: the block just stays without one.
    if (!model) return;
    if (engine::Transform* instance = Stowage::Spawn(model)) AdoptEnvironmentInstance(instance, block);
}

// Lists the piece's selectors and track objects for the chunk, then moves it into place. A piece
// with a PlaceholderPrefab already holds both lists, which saves walking its tree in the middle of
// a build.
void RouteChunk::AdoptEnvironmentInstance(engine::Transform* instance, int32_t block) {
    if (const PlaceholderPrefab* prefab = instance->gameObject()->GetComponent<PlaceholderPrefab>()) {
        _environmentSelectors.insert(_environmentSelectors.end(), prefab->Selectors().begin(),
                                     prefab->Selectors().end());
        _environmentTrackObjects.insert(_environmentTrackObjects.end(), prefab->TrackObjects().begin(),
                                        prefab->TrackObjects().end());
    } else {
        for (Selector* selector : instance->gameObject()->GetComponentsInChildren<Selector>(true))
            _environmentSelectors.emplace_back(selector);
        for (TrackObject* trackObject : instance->gameObject()->GetComponentsInChildren<TrackObject>(true))
            _environmentTrackObjects.emplace_back(trackObject);
    }
    instance->SetParent(_environmentTransform.get(), false);
    instance->SetLocalPosition({0, 0, static_cast<float>(BlockLength * block)});
}

// For the last block the answer lies in the first block of the following chunk, so Next has to be
// linked before Build for it to count. Without a neighbour there is no forced base.
EnvironmentBaseKind RouteChunk::NextBlockBaseKind(int32_t block) const {
    if (block + 1 < _blockCount) return GetEnvironmentConstraintFromIndex(block + 1).BaseKind;
    const RouteChunk* next = Next.get();
    return next ? next->GetEnvironmentConstraintFromIndex(0).BaseKind : EnvironmentBaseKind::None;
}

// The cases are tried in order of rank. Epic gets no base and Gates its own, whatever a marker
// forces; shadowed kinds take only the track count from the marker; for the remaining kinds the
// forced base wins over the route's default.
EnvironmentBaseKind RouteChunk::GetEnvironmentBaseKindToPlace(int32_t block, const EnvironmentKind& kind,
                                                              const EnvironmentKind& previousKind,
                                                              const EnvironmentKind& routeDesired,
                                                              int32_t runEndBlock) const {
    const EnvironmentBaseKind& forced = GetEnvironmentConstraintFromIndex(block).BaseKind;
    if (kind.Type() == EnvironmentType::Epic) return EnvironmentBaseKind::None;
    if (kind.Type() == EnvironmentType::Gates) return EnvironmentBaseKind::Tracks3GatesShadow;
    if (IsShadowedKind(kind)) {
        // Only a forced count of 1 or 2 is kept; any other value gives 3 tracks.
        const int32_t tracks = forced.NumTracks == 1 || forced.NumTracks == 2 ? forced.NumTracks : 3;
        const RouteBuilder* builder = _builder.get();
        const bool start = kind != previousKind;
        // An end shadow belongs to the last two blocks of a run, 6 and 7 when it ends at 7, and
        // only if something else follows: a different route kind, a change the builder announces,
        // or a forced base on the next block. Otherwise the middle pieces run on.
        const bool end = block >= runEndBlock - 1 &&
                         (routeDesired != kind || (builder && builder->WillChangeEnvironment(Length())) ||
                          NextBlockBaseKind(block) != EnvironmentBaseKind::None);
        // Start is tested first, so a run too short for both gets the start piece.
        const EnvironmentBaseShadowSequence piece = start ? EnvironmentBaseShadowSequence::Start
                                                    : end ? EnvironmentBaseShadowSequence::End
                                                          : EnvironmentBaseShadowSequence::Mid;
        return {EnvironmentBaseType::GroundAndTracks, piece, tracks};
    }
    if (forced != EnvironmentBaseKind::None) return forced;
    const Route* route = BuilderRoute();
    return route && route->Type() == RouteType::Default ? EnvironmentBaseKind::Tracks3 : EnvironmentBaseKind::None;
}

// Returns the base's length in blocks on every path, even when no model is placed, so Build moves
// on by the same amount either way.
int32_t RouteChunk::CreateEnvironmentBase(int32_t block, const EnvironmentBaseKind& baseKind,
                                          const EnvironmentKind& kind) {
    int32_t length = 2;
    if (baseKind == EnvironmentBaseKind::Tracks3GatesShadow) {
        length = 4;
    } else if (baseKind.ShadowSequence == EnvironmentBaseShadowSequence::Start ||
               baseKind.ShadowSequence == EnvironmentBaseShadowSequence::End) {
        // With a change after a run over blocks 0 to 7, Station gets Start at 0, Mid at 1, 3 and
        // 5, and End at 7. Tube gets Start at 0, Mid at 2 and 4, and End at 6.
        length = kind.Type() == EnvironmentType::Pillars || kind.Type() == EnvironmentType::Station ? 1 : 2;
    }
    if (baseKind.Type == EnvironmentBaseType::Empty) return length;
    if (ThemeManager* theme = ThemeManager::Instance(); theme && theme->ShouldIgnoreBase(kind)) return length;
    AssetManager* models = AssetManager::IsInstantiated() ? AssetManager::Instance() : nullptr;
    if (!models) return length;
    const EnvironmentBaseInfo info(baseKind, length);
    engine::Transform* model = models->GetEnvironmentBaseModel(info);
    if (!model) {
        SDebug::LogError("Env Base at block " + std::to_string(block) + ", no model for ground " + info.ToString(),
                         this);
        return length;
    }
    if (engine::Transform* instance = Stowage::Spawn(model)) {
        instance->SetParent(_environmentTransform.get(), false);
        instance->SetLocalPosition({0, 0, static_cast<float>(BlockLength * block)});
    }
    return length;
}

// ---- stepped routines

engine::Routine RouteChunk::ActivateTrackObjectsASync() {
    // Pointers to the chunk's own lists, not copies, so the chunk must outlive the suspended
    // routine.
    const std::array<const std::vector<engine::Ref<TrackObject>>*, 2> lists{&_trackObjects, &_environmentTrackObjects};
    for (const std::vector<engine::Ref<TrackObject>>* list : lists) {
        // Walked by index with the size read anew each time, because the list may change while the
        // routine is suspended and an iterator would not survive that.
        for (size_t i = 0; i < list->size(); ++i) {
            TrackObject* trackObject = TrackObjectAt(
                *this, *list, i, "{0} inst {1} ActivateTrackObjects found destroyed track object at index {2}");
            if (!trackObject) continue;
            // Objects switched off by now are passed over without a yield, so only real work uses
            // up a step.
            if (!trackObject->gameObject()->activeInHierarchy()) continue;
            trackObject->Activate();
            co_yield {};
        }
    }
}

engine::Routine RouteChunk::DeactivateTrackObjects() {
    // Raised before any track object is deactivated, so subscribers react while the chunk's
    // objects are still running.
    if (OnDeactivate.HasSubscribers()) OnDeactivate.Invoke();
    const std::array<const std::vector<engine::Ref<TrackObject>>*, 2> lists{&_trackObjects, &_environmentTrackObjects};
    for (const std::vector<engine::Ref<TrackObject>>* list : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            TrackObject* trackObject = TrackObjectAt(
                *this, *list, i, "{0} inst {1} DeactivateTrackObjects found destroyed track object at index {2}");
            if (!trackObject) continue;
            if (!trackObject->gameObject()->activeInHierarchy() || !trackObject->Active()) continue;
            trackObject->Deactivate();
            co_yield {};
        }
    }
    // Destruct removes these pieces and the next Build lists new ones; entries left here would be
    // walked again with them. The chunk's own list stays, as its objects do.
    _environmentTrackObjects.clear();
}

engine::Routine RouteChunk::Destruct() {
    // The neighbours' links are cut first, while Next and Previous still lead to them, and all of
    // it before the first yield, so neither neighbour can reach a chunk that is half taken down.
    if (RouteChunk* next = Next.get()) next->Previous = nullptr;
    if (RouteChunk* previous = Previous.get()) previous->Next = nullptr;
    Next = nullptr;
    Previous = nullptr;
    engine::Transform* generated = _environmentTransform.get();
    // Takes the first child each time, so every pass has to detach the child it handled for the
    // loop to end.
    while (generated && generated->childCount() > 0) {
        engine::Transform* child = generated->GetChild(0);
        if (Stowage::GetInstanceData(child)) {
            Stowage::Despawn(child);
        } else {
            // Not from the pool: it would never leave, so it goes for good.
            child->SetParent(nullptr, true);
            engine::Destroy(child->gameObject());
        }
        co_yield {};
        // Read again after the yield, as the generated object may have been destroyed in the
        // meantime; the loop then ends.
        generated = _environmentTransform.get();
    }
    _built = false;
}

// ---- hiding logic for the revive

void RouteChunk::HideLogic(float untilGamePositionZ) {
    engine::Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        // Laid environment stays where it is; only the chunk's own objects are searched for
        // obstacles.
        if (child == _environmentTransform.get()) continue;
        HideRecursive(child, untilGamePositionZ);
    }
}

void RouteChunk::HideRecursive(engine::Transform* object, float untilGamePositionZ) {
    engine::GameObject* go = object->gameObject();
    // An object without a SnapObject is only a container and is searched further down. One with it
    // is hidden as a whole, and its children move along with it.
    if (!go->GetComponent<SnapObject>()) {
        for (int32_t i = 0; i < object->childCount(); ++i)
            HideRecursive(object->GetChild(i), untilGamePositionZ);
        return;
    }
    const engine::Collider* collider = go->GetComponent<engine::Collider>();
    // The collider's centre tells better than the pivot where the obstacle stands, as the pivot
    // may lie at one end of it.
    const Vector3 world = collider ? collider->bounds().center() : object->position();
    // The limit itself is spared: with a limit of 120, an obstacle centred at 119.9 is hidden and
    // one at 120 stays.
    if (FloatingOrigin::GetGamePosition(world).z >= untilGamePositionZ) return;
    if (go->layer() == Layers::Instance().Unremovable) return;
    // Called before the object is moved, so its components still find it in its usual place.
    ForEachHideable(go, [](IHideable& hideable) { hideable.Hide(); });
    const bool recorded = std::any_of(_hiddenObstacles.begin(), _hiddenObstacles.end(),
                                      [&](const auto& entry) { return entry.first.get() == object; });
    // A second hiding before the restore must neither shift the object again nor record the
    // shifted place as its own. With an offset of 100, an obstacle at 0 would otherwise come back
    // at 100.
    if (recorded) return;
    // Kept as a local position, which stays right when the chunk itself is moved.
    _hiddenObstacles.emplace_back(object, object->localPosition());
    object->SetLocalPosition(object->localPosition() + LogicHideOffset);
}

void RouteChunk::RestoreHiddenLogic() {
    for (const auto& [hidden, localPosition] : _hiddenObstacles) {
        engine::Transform* object = hidden.get();
        // Destroyed since it was hidden, so there is nothing to put back.
        if (!object) continue;
        // Moved back before Restore() is called, the reverse of the order used for hiding.
        object->SetLocalPosition(localPosition);
        ForEachHideable(object->gameObject(), [](IHideable& hideable) { hideable.Restore(); });
    }
    // Clearing keeps the capacity, so the room reserved for the copy serves the next hiding too.
    _hiddenObstacles.clear();
}
