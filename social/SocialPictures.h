#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "foundation/SharedEvent.h"
#include "social/records/Friend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pictures of the player's and the friends' profiles: one download per
// picture from the social network (or Game Center for its friends), the friends'
// downloaded one after the other and held back while downloading is paused; a new
// batch ends the one before. Part of SocialManager, which runs its routines; main
// thread only.
class SocialPictures {
public:
    enum class Size : int32_t { Normal = 0, Large = 1 };
    using ProfileHandler =
        std::function<void(const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D>)>;
    using FriendHandler = std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<engine::Texture2D>)>;

    // Runs the downloads as long as the owner lives.
    class Host {
    public:
        virtual engine::RoutineHandle Start(engine::Routine routine) = 0;

    protected:
        ~Host() = default;
    };

    explicit SocialPictures(Host& host) : m_host(host) {}
    SocialPictures(const SocialPictures&) = delete;
    SocialPictures& operator=(const SocialPictures&) = delete;

    // The handler hears the picture, or none when it could not be had.
    engine::Routine DownloadPictureForProfile(std::shared_ptr<FacebookProfile> profile, Size size,
                                              ProfileHandler handler);
    // The player's own picture, kept on the profile once downloaded.
    void DownloadProfilePicture(const std::shared_ptr<FacebookProfile>& profile);
    void DownloadLargePictureForUser(const std::shared_ptr<Friend>& f, FriendHandler handler);
    // The profiles that have no picture yet.
    void DownloadFacebookPictures(const std::map<std::string, std::shared_ptr<FacebookProfile>>& profiles);
    void OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                     std::shared_ptr<engine::Texture2D> picture);
    static SharedEvent<const std::shared_ptr<FacebookProfile>&>& downloaded();
    bool paused() const { return m_paused; }
    void SetPaused(bool value);
    static std::optional<std::string> PictureAddress(const std::string& baseUrl, const std::string& id, Size size);
    static int32_t PictureMaxSide(Size size);

private:
    engine::Routine DownloadFacebookPicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                                    int32_t context);

    Host& m_host;
    // A new batch counts up; the batch before sees it and stops.
    int32_t m_downloadContext = 0;
    bool m_paused = false;
};
