#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "tournament/IManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ZurEra {

class TournamentPlayers;

// The social network's pictures of the registered players who are not friends,
// downloaded one at a time (waiting while refreshing is paused) and set on the
// player's profile, the network's placeholder left out; each set picture is told to
// the player info's listeners. Part of Manager; main thread only.
class TournamentPictures {
public:
    // What the pictures read and tell of the owner.
    struct Shared {
        const TournamentPlayers& players;
        const bool& refreshingPaused;
        engine::Event<const PlayerInfoChangedEventArgs&>& playerInfoChanged;
        // The network's public picture address before "<id>/picture".
        const std::string& pictureBaseUrl;
    };

    explicit TournamentPictures(Shared shared) : _shared(shared) {}
    TournamentPictures(const TournamentPictures&) = delete;
    TournamentPictures& operator=(const TournamentPictures&) = delete;

    engine::Routine GetMissingFacebookInfoCoroutine();

private:
    engine::Routine DownloadFacebookImage(std::string facebookId,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> onComplete);

    Shared _shared;
};

} // namespace ZurEra
