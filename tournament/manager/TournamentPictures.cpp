/*
 * Fills in missing profile pictures for registered players who are not friends. The outer routine
 * lists the candidate keys, then for each one waits out a pause, runs the download routine to its
 * end and sets the result on the profile. It suspends between these steps, so it carries keys
 * across each wait and looks the player up again afterwards.
 */
#include "tournament/manager/TournamentPictures.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "engine/rendering/Texture2D.h"
#include "tournament/Constants.h"
#include "tournament/manager/ManagerShared.h"
#include "tournament/manager/TournamentPlayers.h"

#include <optional>
#include <utility>
#include <vector>

namespace ZurEra {

using Tessal::Common::HTTP::RequestExtensions;
using Tessal::Common::HTTP::ResponseExtensions;

namespace {

// Pictures are asked for at 64 x 64; the network may answer a little larger, never
// more than this.
constexpr int32_t kPictureMaxSide = 2 * 64;

} // namespace

engine::Routine TournamentPictures::GetMissingFacebookInfoCoroutine() {
    // Keys are collected before the first wait, because walking the registry's map across a
    // suspension would break if a player were added or retired meanwhile.
    std::vector<std::string> keys;
    for (const auto& [key, player] : _shared.players.players())
        if (!player->isFriend() && (!player->facebookProfile() || !player->facebookProfile()->image))
            keys.push_back(key);
    for (const std::string& key : keys) {
        // The state may have changed since the list was made: the player may be gone or have a
        // picture by now. Players still without a profile have no id to ask with and are passed
        // over.
        IPlayer* player = _shared.players.Find(key);
        if (!player || !player->facebookProfile() || player->facebookProfile()->image) continue;
        // A picture id must be all digits; 0 is nobody.
        const std::optional<uint64_t> id = TournamentService::ParseSocialId(player->facebookProfile()->id);
        if (!id || *id == 0) continue;
        // Yields again and again until the pause is lifted. A pause that begins during a download
        // takes effect before the next one.
        while (_shared.refreshingPaused)
            co_yield {};
        // The callback writes into this shared slot; it stays null if the download failed.
        auto picture = std::make_shared<std::shared_ptr<engine::Texture2D>>();
        engine::Routine download = DownloadFacebookImage(
            std::to_string(*id), [picture](std::shared_ptr<engine::Texture2D> t) { *picture = std::move(t); });
        co_await std::move(download);
        // The registry may have been rebuilt meanwhile.
        player = _shared.players.Find(key);
        // Nothing is recorded for a failed or placeholder picture, so the profile still has no
        // image and a later run tries that player again.
        if (!player || !*picture || !player->facebookProfile()) continue;
        if ((*picture)->width() == 8 && (*picture)->height() == 8) continue; // the network's placeholder
        player->facebookProfile()->image = *picture;
        if (_shared.playerInfoChanged.HasSubscribers())
            _shared.playerInfoChanged.Invoke(PlayerInfoChangedEventArgs{player});
    }
}

// Takes the id by value, since the argument is a temporary that ends before this routine is
// awaited, while the parameter's copy lives in the coroutine.
engine::Routine
TournamentPictures::DownloadFacebookImage(std::string facebookId,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> onComplete) {
    RequestPtr request = Tessal::Common::HTTP::HTTPFactory::CreateGet(
        Tessal::Common::HTTP::Uri(_shared.pictureBaseUrl + facebookId + "/picture?width=64&height=64"));
    RequestExtensions::WithTimeout(request,
                                   static_cast<float>(Constants::Number(Constants::REQUEST_IMAGE_TIMEOUT,
                                                                        Constants::REQUEST_IMAGE_TIMEOUT_DEFAULT)));
    RequestExtensions::WithMinBackOffTime(
        request, static_cast<float>(
                     Constants::Number(Constants::REQUEST_MIN_BACK_OFF, Constants::REQUEST_MIN_BACK_OFF_DEFAULT)));
    RequestExtensions::WithMaxBackOffTime(
        request, static_cast<float>(
                     Constants::Number(Constants::REQUEST_MAX_BACK_OFF, Constants::REQUEST_MAX_BACK_OFF_DEFAULT)));
    // The slot is filled by the callback and must not be read before the yield returns.
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(request, [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const RequestPtr& done = *reply;
    std::shared_ptr<engine::Texture2D> texture;
    // The response is tested before it is read as a picture, and one that is no texture ends as a
    // null picture like a failed request.
    if (done->isSuccessful() && done->response() && ResponseExtensions::IsTexture(*done->response()))
        texture = ResponseExtensions::AsTexture(*done->response(), kPictureMaxSide);
    if (!texture)
        ManagerShared::LogError("RequestUserInfoFromFacebook: Request failed or bad response, status: " +
                                done->statusMessage());
    // Called on success and failure alike, with null for a failure, so the caller needs no
    // separate error path.
    onComplete(std::move(texture));
}

} // namespace ZurEra
