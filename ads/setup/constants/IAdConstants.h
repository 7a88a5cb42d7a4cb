#pragma once
#include <string>

// One table of the ids and keys the ad networks issued for the game, for one
// platform family and variant. A network a table does not use reads as the empty
// text. The values are configuration: never written to a log.
namespace AdHandling::AdConstants::Internal {

class IAdConstants {
public:
    virtual ~IAdConstants() = default;

    virtual bool isRestricted() const = 0;
    virtual std::string AdColonyAppId() const = 0;
    virtual std::string TapJoyAppId() const = 0;
    virtual std::string TapJoyAppKey() const = 0; // the network's SDK key
    virtual std::string ChartboostAppId() const = 0;
    virtual std::string ChartboostAppSignature() const = 0;
    virtual std::string InmobiAccountId() const = 0;
    virtual std::string VungleAppId() const = 0;
    virtual std::string SupersonicAppId() const = 0; // the network's app key
    virtual std::string MobVistaAppId() const = 0;
    virtual std::string MobVistaAppSdkKey() const = 0;
    virtual std::string AdMobAppId() const = 0;
};

} // namespace AdHandling::AdConstants::Internal
