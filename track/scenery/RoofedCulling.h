#pragma once
#include "engine/loop/Event.h"
#include "engine/math/Vector4.h"
#include "track/environment/EnvironmentKind.h"
#include "track/themes/ThemeRecords.h"

#include <cstdint>
#include <list>
#include <memory>

class Route;
class Theme;

// Follows the roofed segments the main route lays ahead of the runner, merges them
// into culling blocks along the track (game z), and sends the block the runner is
// in and the next one, plus the floating-origin offset, to the shaders. Outside a
// run both blocks read the menu block. Its subscriptions end with it.
class RoofedCulling {
public:
    static constexpr const char* CurrentCullingKeyword = "_RoofedCullCurrent";
    static constexpr const char* NextCullingKeyword = "_RoofedCullNext";
    static constexpr const char* GamePositionOffsetZKeyword = "_RoofedCullingGamePositionOffsetZ";

    class CullingBlock {
    public:
        CullingBlock() = default;
        CullingBlock(engine::Vector4 value, bool low, bool finalized) : _value(value), Low(low), Finalized(finalized) {}
        float CullStartGameZ() const { return _value.x; }
        float CullStartGameY() const { return _value.y; }
        float CullEndGameZ() const { return _value.z; }
        float CullEndGameY() const { return _value.w; }
        void SetCullEndGameZ(float z) { _value.z = z; }
        engine::Vector4 ToVector4() const { return _value; }

        engine::Vector4 _value;
        bool Low = false;
        bool Finalized = false;
    };
    using BlockPtr = std::shared_ptr<CullingBlock>;

    RoofedCulling();

    // Subscribes to the route's segment events and the run's start and end, and
    // takes the theme (the current one when none is given).
    void Initialize(Theme* theme = nullptr);
    // Reads the run state, the runner and the floating origin.
    void UpdateCulling();
    void UpdateCulling(bool inGame, float runnerGameZ, float gameOffsetZ);

    void OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t gamePositionZ, bool defaultRoute);
    void OnGameStarted() { SetNextCullingBlock(_emptyCullingblock); }
    void OnGameEnded();

    const BlockPtr& CurrentCullingBlock() const { return _currentCullingBlock; }
    const BlockPtr& NextCullingBlock() const { return _nextCullingBlock; }
    void SetCurrentCullingBlock(BlockPtr block);
    void SetNextCullingBlock(BlockPtr block);
    const std::list<BlockPtr>& Blocks() const { return _cullingBlockList; }

private:
    void SetBoth(const BlockPtr& block) {
        SetCurrentCullingBlock(block);
        SetNextCullingBlock(block);
    }
    void ResendIfCurrent(const BlockPtr& block);
    void AddBlock(engine::Vector4 value, bool low, bool finalized);

    std::list<BlockPtr> _cullingBlockList;
    // Passed blocks with their list nodes, reused for later segments once nothing shows them.
    std::list<BlockPtr> _spentBlocks;
    BlockPtr _currentCullingBlock;
    BlockPtr _nextCullingBlock;
    BlockPtr _emptyCullingblock;
    BlockPtr _menuCullingblock;
    Theme* _theme = nullptr;
    engine::Connection _segmentSpawned;
    engine::Connection _gameStarted;
    engine::Connection _gameEnded;
};
