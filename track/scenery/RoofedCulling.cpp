/*
 * Segment events build a list of culling blocks in track order, and UpdateCulling shows its front
 * block and the one after it. Blocks the runner has passed move to a spent list, from which
 * AddBlock refills them for new stretches. The shaders hold copies of the vectors, so both setters
 * store the pointer and send the value together. Segments are ignored until Initialize has found a
 * theme.
 */
#include "track/scenery/RoofedCulling.h"

#include "engine/rendering/Shader.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "track/GamePositionRoot.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <cmath>

using VARNOK::Orvane::Game;

namespace {
// A starting stock, not a limit: AddBlock makes another block when no spent one is free.
constexpr size_t kSpareBlocks = 16;
}

// A block's vector holds start z, start y, end z, end y, so the menu block spans -1000 to 1000 in
// both directions and the empty one has no extent.
RoofedCulling::RoofedCulling()
    : _emptyCullingblock(std::make_shared<CullingBlock>(engine::Vector4::zero(), false, true)),
      _menuCullingblock(std::make_shared<CullingBlock>(engine::Vector4(-1000, -1000, 1000, 1000), false, true)) {}

void RoofedCulling::Initialize(Theme* theme) {
    _segmentSpawned =
        RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([this](const EnvironmentKind& kind, int32_t z, Route* route) {
            OnEnvironmentSegmentSpawned(kind, z, route && route->Type() == RouteType::Default);
        });
    _gameStarted = Game::OnGameStarted.Subscribe([this] { OnGameStarted(); });
    _gameEnded = Game::OnGameEnded.Subscribe([this] { OnGameEnded(); });
    if (!theme)
        if (ThemeManager* manager = ThemeManager::Instance()) theme = manager->GetTheme();
    _theme = theme;
    // Blocks (and their list nodes) for the roofed stretches a run's live track holds,
    // made now rather than as the first run lays them.
    while (_spentBlocks.size() < kSpareBlocks)
        _spentBlocks.push_back(std::make_shared<CullingBlock>(engine::Vector4::zero(), false, true));
}

void RoofedCulling::SetCurrentCullingBlock(BlockPtr block) {
    _currentCullingBlock = std::move(block);
    engine::Shader::SetGlobalVector(CurrentCullingKeyword, _currentCullingBlock->ToVector4());
}

void RoofedCulling::SetNextCullingBlock(BlockPtr block) {
    _nextCullingBlock = std::move(block);
    engine::Shader::SetGlobalVector(NextCullingKeyword, _nextCullingBlock->ToVector4());
}

// Changing a block's end does not reach the shader by itself, so the current block is sent again.
void RoofedCulling::ResendIfCurrent(const BlockPtr& block) {
    if (block == _currentCullingBlock) SetCurrentCullingBlock(block);
}

void RoofedCulling::OnGameEnded() {
    // The current block may be among these; its extra reference keeps AddBlock from overwriting it
    // until another is shown.
    _spentBlocks.splice(_spentBlocks.end(), _cullingBlockList);
}

// A use count of 1 means the spent list is the sole owner.
void RoofedCulling::AddBlock(engine::Vector4 value, bool low, bool finalized) {
    // A spent block still current or next is what the shaders show: it stays as it is.
    auto free = std::find_if(_spentBlocks.begin(), _spentBlocks.end(),
                             [](const BlockPtr& block) { return block.use_count() == 1; });
    if (free == _spentBlocks.end()) {
        _cullingBlockList.push_back(std::make_shared<CullingBlock>(value, low, finalized));
        return;
    }
    **free = CullingBlock(value, low, finalized);
    // Splicing moves the existing node, so reuse allocates nothing.
    _cullingBlockList.splice(_cullingBlockList.end(), _spentBlocks, free);
}

void RoofedCulling::OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t gamePositionZ, bool defaultRoute) {
    if (!defaultRoute || !_theme) return;
    const EnvironmentType type = kind.Type();
    auto listed = [type](const std::vector<EnvironmentType>& types) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    bool roofed = true;
    bool low = false;
    const CustomRoofedCulling* custom = nullptr;
    // Left empty because the defaults already describe a high roof. The order decides ties: a type
    // in both lists counts as high.
    if (listed(_theme->_roofedCullingEnvironmentsHigh)) {
    } else if (listed(_theme->_roofedCullingEnvironmentsLow)) {
        low = true;
    } else {
        auto& customs = _theme->_roofedCullingEnvironmentsCustom;
        auto it =
            std::find_if(customs.begin(), customs.end(), [type](const auto& c) { return c.EnvironmentType == type; });
        if (it != customs.end())
            custom = &*it;
        else
            roofed = false;
    }
    const auto z = static_cast<float>(gamePositionZ);
    // Just the last block can be open, since an open block is finalized before another is added.
    BlockPtr open =
        !_cullingBlockList.empty() && !_cullingBlockList.back()->Finalized ? _cullingBlockList.back() : nullptr;
    if (!roofed) {
        if (open) {
            open->SetCullEndGameZ(z);
            open->Finalized = true;
            ResendIfCurrent(open);
        }
        return;
    }
    if (open) {
        // An open block ends where the newest segment begins. High segments at 100 and 190, then
        // an unroofed one at 280, give a block from 100 that ends at 100, then 190, and is closed
        // at 280.
        open->SetCullEndGameZ(z);
        ResendIfCurrent(open);
        if (!custom && open->Low == low) return;
        open->Finalized = true;
    }
    if (custom) {
        // Custom z bounds are relative to the segment: -5 to 60 at z 300 becomes 295 to 360, with
        // heights unchanged. Such a block is final at once, so later segments never stretch it.
        const engine::Vector4& b = custom->CullingBounds;
        AddBlock(engine::Vector4(b.x + z, b.y, b.z + z, b.w), false, true);
    } else {
        // Starts with zero length and grows with the following events; the low flag changes just
        // the upper height.
        AddBlock(engine::Vector4(z, -1000, z, low ? 90.0f : 1000.0f), low, false);
    }
}

void RoofedCulling::UpdateCulling() {
    Game* game = Game::Instance();
    Character* character = Character::Instance();
    GamePositionRoot* origin = GamePositionRoot::Instance();
    UpdateCulling(game && game->IsInGame.Value(), character ? character->GamePosition().z : 0,
                  origin ? origin->CurrentGameOffsetZ() : 0);
}

void RoofedCulling::UpdateCulling(bool inGame, float runnerGameZ, float gameOffsetZ) {
    if (inGame) {
        if (_cullingBlockList.empty()) {
            // Comparing pointers avoids sending the same vectors again on every call.
            if (_currentCullingBlock != _emptyCullingblock) SetBoth(_emptyCullingblock);
        } else if (_currentCullingBlock != _cullingBlockList.front()) {
            SetCurrentCullingBlock(_cullingBlockList.front());
            if (_cullingBlockList.size() > 1) SetNextCullingBlock(*std::next(_cullingBlockList.begin()));
        }
    } else if (_currentCullingBlock != _menuCullingblock) {
        SetBoth(_menuCullingblock);
    }
    // Keeps a block until its end is more than 90 behind the runner: at 500.7 the limit is 410, so
    // an end at 409 is passed and one at 410 is not.
    const float r = std::floor(runnerGameZ) - 90;
    if (_currentCullingBlock && r > _currentCullingBlock->CullEndGameZ()) {
        // The menu and empty blocks are never in the list, so a real front block is retired only
        // when it was the one shown.
        if (!_cullingBlockList.empty() && _currentCullingBlock == _cullingBlockList.front())
            _spentBlocks.splice(_spentBlocks.end(), _cullingBlockList, _cullingBlockList.begin());
        if (_cullingBlockList.empty()) {
            if (_currentCullingBlock != _emptyCullingblock) SetBoth(_emptyCullingblock);
        } else {
            SetCurrentCullingBlock(_cullingBlockList.front());
            if (_cullingBlockList.size() > 1) SetNextCullingBlock(*std::next(_cullingBlockList.begin()));
        }
    }
    // Blocks stay in game z, so a shift of the origin changes this one value and no block.
    engine::Shader::SetGlobalFloat(GamePositionOffsetZKeyword, gameOffsetZ);
}
