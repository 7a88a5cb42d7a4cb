/*
 * Turns a board id or name into a live bundle: the id's enumerator name completes a resource path,
 * the template there is instantiated and its bundle component returned. The equipped and random
 * requests only choose a name and pass it on, so load failures are logged in one place and reach
 * the caller as null.
 */
#include "presentation/boards/HoverboardModelFactory.h"

#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"
#include "game/powerups/MysteryPowerup.h"
#include "storage/save/facades/PlayerSave.h"

#include <boost/describe/enum_to_string.hpp>

#include <vector>

namespace {

std::string BoardName(Info::Boards::BoardId id) {
    return boost::describe::enum_to_string(id, "");
}

} // namespace

HoverboardBundle* HoverboardModelFactory::RequestHoverboardInstance(const std::string& name) {
    const std::string path = std::string(kBundleFolder) + name;
    const engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
    if (!prefab) {
        SDebug::LogErrorFormat("Failed to load board bundle from: {0} for name:{1}", path, name);
        return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(prefab);
    HoverboardBundle* bundle = instance->GetComponent<HoverboardBundle>();
    if (!bundle) {
        SDebug::LogError("[HoverboardModelFactory] the template at " + path + " carries no board bundle");
        // The caller gets only null here, so nobody else could dispose of the instance.
        engine::Destroy(instance);
    }
    return bundle;
}

HoverboardBundle* HoverboardModelFactory::RequestEquippedHoverboardInstance() {
    return RequestHoverboardInstance(BoardName(PlayerSave::currentBoardId()));
}

HoverboardBundle* HoverboardModelFactory::RequestRandomHoverboardInstance() {
    const std::vector<Info::Boards::BoardId> boards = MysteryPowerup::GetRandomBoardList();
    if (boards.empty()) {
        SDebug::LogError("The eligible board list is empty.");
        return nullptr;
    }
    // Three boards draw from Range(0, 3), whose upper bound must be excluded because the result
    // indexes the list unchecked.
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(boards.size()));
    return RequestHoverboardInstance(BoardName(boards[static_cast<size_t>(index)]));
}
