#pragma once
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <memory>
#include <string>

// A player of the current tournament as the screens read it.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual const std::string& publicKey() const = 0;
    // The score in the current tournament as the service last reported it; 0 when unlisted.
    virtual int32_t score() const = 0;
    virtual bool isFriend() const = 0;
    virtual const std::shared_ptr<FacebookProfile>& facebookProfile() const = 0;
};

class Player final : public IPlayer {
public:
    const std::string& publicKey() const override { return _publicKey; }
    int32_t score() const override { return _score; }
    bool isFriend() const override { return _isFriend; }
    const std::shared_ptr<FacebookProfile>& facebookProfile() const override { return _facebookProfile; }

    void SetPublicKey(std::string value) { _publicKey = std::move(value); }
    void SetScore(int32_t value) { _score = value; }
    void SetIsFriend(bool value) { _isFriend = value; }
    void SetFacebookProfile(std::shared_ptr<FacebookProfile> value) { _facebookProfile = std::move(value); }

private:
    std::string _publicKey;
    int32_t _score = 0;
    bool _isFriend = false;
    std::shared_ptr<FacebookProfile> _facebookProfile;
};

// Turns a participant's public key into the registered player, or none.
class ITournamentPlayerManager {
public:
    virtual ~ITournamentPlayerManager() = default;
    virtual IPlayer* GetPlayerByPublicKey(const std::string& publicKey) const = 0;
};
