/*
 * Fetches pictures over HTTP and turns each reply into a texture. A routine makes an empty reply
 * slot, hands it to Send, waits on the handle if there is one, and gives the slot to Decode.
 * Failure travels as a null pointer: an unusable address or a failed request ends as a null
 * texture, so the routines need no error path of their own.
 */
#include "social/facebook/FacebookImageDownloader.h"

#include "backend/http/WebClient.h"
#include "backend/http/requests/IResponse.h"
#include "engine/rendering/Texture2D.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <span>

namespace {
using Tessal::Common::HTTP::IRequest;
using Tessal::Common::HTTP::WebClient;
} // namespace

void FacebookImageDownloader::DownloadImages(std::string iconImageUrl, std::string coverImageUrl,
                                             Finished onFinishedDownloading) {
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
        StartImageDownload(std::move(iconImageUrl), std::move(coverImageUrl), std::move(onFinishedDownloading)));
}

// The addresses are taken by value because a coroutine keeps a reference parameter as a mere
// reference, which could dangle after the first yield.
engine::Routine FacebookImageDownloader::StartImageDownload(std::string iconImageUrl, std::string coverImageUrl,
                                                            Finished onFinishedDownloading) {
    // One after the other, never in parallel; the requests are awaited here (GCC
    // destroys temporaries of an awaited call expression twice).
    auto iconReply = std::make_shared<std::shared_ptr<IRequest>>();
    engine::RoutineHandle icon = Send(iconImageUrl, iconReply);
    if (icon) co_yield icon;
    // Safe to dereference even if Send started nothing: the outer pointer is set, and the inner
    // one is then null, which Decode accepts.
    Texture iconTexture = Decode(*iconReply);
    auto coverReply = std::make_shared<std::shared_ptr<IRequest>>();
    engine::RoutineHandle cover = Send(coverImageUrl, coverReply);
    if (cover) co_yield cover;
    Texture coverTexture = Decode(*coverReply);
    if (onFinishedDownloading) onFinishedDownloading(std::move(iconTexture), std::move(coverTexture));
}

engine::RoutineHandle FacebookImageDownloader::Send(const std::string& url,
                                                    std::shared_ptr<std::shared_ptr<IRequest>> reply) {
    std::shared_ptr<IRequest> request;
    try {
        request = WebClient::CreateGet(url);
    } catch (...) {
        // An address that cannot be parsed downloads nothing.
        return {};
    }
    Tessal::Common::HTTP::SendOptions options;
    options.disableCache = true;
    // The callback holds its own share of the slot, so writing to it stays valid even if the
    // waiting routine is gone. The flag is ignored because Decode asks the request itself whether
    // it succeeded.
    return WebClient::SendRequestAsync(
        request, [reply](const std::shared_ptr<IRequest>& r, bool) { *reply = r; }, options);
}

// Each link is tested before the next is used, from the request to its response to the bytes.
FacebookImageDownloader::Texture FacebookImageDownloader::Decode(const std::shared_ptr<IRequest>& reply,
                                                                 int32_t maxSide) {
    if (!reply || !reply->isSuccessful() || !reply->response() || !reply->response()->bytes()) return nullptr;
    auto decoded = std::make_shared<engine::Texture2D>(4, 4);
    const auto& bytes = *reply->response()->bytes();
    if (!decoded->LoadImage(std::span<const uint8_t>(bytes.data(), bytes.size()), maxSide)) return nullptr;
    return decoded;
}

engine::Routine FacebookImageDownloader::LoadImage(std::string url, std::function<void(Texture)> result) {
    auto reply = std::make_shared<std::shared_ptr<IRequest>>();
    engine::RoutineHandle sending = Send(url, reply);
    if (sending) co_yield sending;
    Texture texture = Decode(*reply);
    if (result) result(std::move(texture));
}
