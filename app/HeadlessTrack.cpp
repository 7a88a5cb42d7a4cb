#include "app/HeadlessTrack.h"

#include "foundation/random/MTRandomGen.h"
#include "game/run/Game.h"
#include "track/content/TrackContent.h"
#include "track/routes/RouteManager.h"

#include <memory>

namespace headless {

namespace {

std::unique_ptr<TrackContent>& Content() {
    static std::unique_ptr<TrackContent> content;
    return content;
}

} // namespace

bool LoadTrack(std::string& error) {
    if (Content()) return true;
    Content() = TrackContent::Load(error);
    if (!Content()) return false;
    Content()->RegisterManagerTemplate();
    return true;
}

void CreateTrack() {
    RouteManager::Instance();
}

void SeedTrack(uint32_t seed) {
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance())
        game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(seed));
}

} // namespace headless
