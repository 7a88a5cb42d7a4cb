#pragma once
#include "engine/loop/Routine.h"
#include "engine/rendering/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tessal::Common::HTTP {
class IRequest;
}

// Downloads a profile's icon and cover pictures one after the other and hands both
// to one callback. A picture that failed to download or decode is handed on as
// none; the callback is always called once both were tried. Main thread.
class FacebookImageDownloader {
public:
    using Texture = std::shared_ptr<engine::Texture2D>;
    using Finished = std::function<void(Texture icon, Texture cover)>;

    static void DownloadImages(std::string iconImageUrl, std::string coverImageUrl, Finished onFinishedDownloading);
    static engine::Routine StartImageDownload(std::string iconImageUrl, std::string coverImageUrl,
                                              Finished onFinishedDownloading);
    // Calls `result` exactly once: the decoded picture, or none.
    static engine::Routine LoadImage(std::string url, std::function<void(Texture)> result);
    // Starts the download of one picture; `*reply` holds the request once it ended
    // (and stays none when the address could not be used). Empty when nothing started.
    static engine::RoutineHandle Send(const std::string& url,
                                      std::shared_ptr<std::shared_ptr<Tessal::Common::HTTP::IRequest>> reply);
    // The picture a finished download holds; none for a failed or undecodable one, or
    // one wider or taller than maxSide.
    static Texture Decode(const std::shared_ptr<Tessal::Common::HTTP::IRequest>& reply,
                          int32_t maxSide = engine::Texture2D::kDefaultMaxSide);
};
