/*
 * Fetches profile pictures, one at a time for a batch or singly on request. Facebook pictures run
 * through one coroutine that builds the address, sends the request, decodes the reply and hands
 * the texture to a handler; large Game Center pictures are left to SocialManagerIOS. Normal
 * pictures end up in the profile's image and are announced through a shared event, while large
 * ones go only to the caller's handler. A counter lets a new batch replace the running one, and a
 * pause flag holds a batch between pictures.
 */
#include "social/SocialPictures.h"

#include "backend/http/requests/IRequest.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "social/facebook/FacebookImageDownloader.h"
#include "social/gamecenter/SocialManagerIOS.h"
#include "startup/records/BuildConfiguration.h"

#include <algorithm>
#include <cctype>
#include <utility>

// For id "42" at Size::Normal the result ends in "/42/picture?width=64&height=64", whether or not
// the base ends in a slash.
std::optional<std::string> SocialPictures::PictureAddress(const std::string& baseUrl, const std::string& id,
                                                          Size size) {
    // The id comes from the social network's answers: only a number may become a path.
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    if (baseUrl.rfind("https://", 0) != 0) return std::nullopt;
    std::string address = baseUrl;
    if (address.back() != '/') address += '/';
    return address + id + (size == Size::Normal ? "/picture?width=64&height=64" : "/picture?width=300&height=300");
}

// The limit handed to Decode is twice the side asked for: 128 for Normal, 600 otherwise.
int32_t SocialPictures::PictureMaxSide(Size size) {
    return size == Size::Normal ? 2 * 64 : 2 * 300;
}

// Created on first use and shared by all SocialPictures objects.
SharedEvent<const std::shared_ptr<FacebookProfile>&>& SocialPictures::downloaded() {
    static SharedEvent<const std::shared_ptr<FacebookProfile>&> event;
    return event;
}

// The parameters are taken by value because the coroutine still uses them after it has been
// suspended. A null profile ends it without calling the handler.
engine::Routine SocialPictures::DownloadPictureForProfile(std::shared_ptr<FacebookProfile> profile, Size size,
                                                          ProfileHandler handler) {
    if (!profile) {
        engine::Debug::LogError("facebook profile was null in DownloadFacebookPictures!");
        co_return;
    }
    std::optional<std::string> address =
        PictureAddress(BuildConfiguration::Get().facebookPictureUrl, profile->id, size);
    if (!address) engine::Debug::LogError("SocialManager: no picture address for a profile id that is not a number");
    auto reply = std::make_shared<std::shared_ptr<Tessal::Common::HTTP::IRequest>>();
    // Without an address nothing is sent and reply still holds null, but the handler, if set, is
    // called all the same.
    engine::RoutineHandle sending = address ? FacebookImageDownloader::Send(*address, reply) : engine::RoutineHandle{};
    if (sending) co_yield sending;
    std::shared_ptr<engine::Texture2D> texture = FacebookImageDownloader::Decode(*reply, PictureMaxSide(size));
    if (handler) handler(profile, std::move(texture));
}

void SocialPictures::DownloadProfilePicture(const std::shared_ptr<FacebookProfile>& profile) {
    m_host.Start(DownloadPictureForProfile(
        profile, Size::Normal, [this](const std::shared_ptr<FacebookProfile>& p, std::shared_ptr<engine::Texture2D> t) {
            OnDownloadedFacebookPicture(p, std::move(t));
        }));
}

// A rejected picture leaves image as it was, so a profile without one is tried again by the next
// batch.
void SocialPictures::OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                                 std::shared_ptr<engine::Texture2D> picture) {
    // 8 x 8 is what the network sends for a picture it does not have.
    if (!profile || !picture || (picture->width() == 8 && picture->height() == 8)) return;
    picture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Set before the event, so subscribers find the new image in the profile.
    profile->image = std::move(picture);
    if (downloaded().HasSubscribers()) downloaded().Invoke(profile);
}

// Facebook wins if the friend is linked through both networks. With no usable link the handler is
// never called.
void SocialPictures::DownloadLargePictureForUser(const std::shared_ptr<Friend>& f, FriendHandler handler) {
    if (!handler || !f) return;
    if (f->relation() & Friend::RELATION_FACEBOOK_MASK) {
        m_host.Start(DownloadPictureForProfile(
            f->fbProfile, Size::Large,
            [f, handler](const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D> t) {
                handler(f, std::move(t));
            }));
    } else if (SocialManagerIOS* ios = SocialManagerIOS::instance();
               ios && (f->relation() & Friend::RELATION_GAMECENTER_MASK)) {
        m_host.Start(ios->DownloadPictureForProfile(
            f->gcProfile, static_cast<int32_t>(Size::Large),
            [f, handler](const std::shared_ptr<GameCenterProfile>&, std::shared_ptr<engine::Texture2D> t) {
                handler(f, std::move(t));
            }));
    }
}

void SocialPictures::DownloadFacebookPictures(const std::map<std::string, std::shared_ptr<FacebookProfile>>& profiles) {
    std::vector<std::shared_ptr<FacebookProfile>> missing;
    for (const auto& [id, profile] : profiles)
        if (profile && !profile->image) missing.push_back(profile);
    // Raising the counter here makes an older batch stop.
    m_host.Start(DownloadFacebookPicturesRoutine(std::move(missing), ++m_downloadContext));
}

engine::Routine SocialPictures::DownloadFacebookPicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                                                int32_t context) {
    for (const auto& profile : profiles) {
        // Made before the await: GCC destroys temporaries of an awaited expression twice.
        engine::Routine download = DownloadPictureForProfile(
            profile, Size::Normal,
            [this](const std::shared_ptr<FacebookProfile>& p, std::shared_ptr<engine::Texture2D> t) {
                OnDownloadedFacebookPicture(p, std::move(t));
            });
        co_await std::move(download);
        // A pause takes effect after the current download. A newer batch also ends this wait, so a
        // replaced batch does not linger while paused.
        while (m_paused && context == m_downloadContext)
            co_yield {};
        if (context != m_downloadContext) co_return;
    }
}

void SocialPictures::SetPaused(bool value) {
    if (SocialManagerIOS::isInstanced()) SocialManagerIOS::instance()->SetPausePhotoDownloading(value);
    m_paused = value;
}
