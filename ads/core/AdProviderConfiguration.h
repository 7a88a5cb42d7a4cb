#pragma once
#include <string>
#include <vector>

// What one ad network provider is started with: the network's ids for this
// platform and whether they are the age-restricted set. A provider treats an empty
// text as missing. The texts are the networks' keys: never logged.
namespace Tessal::Common::Ads {

class AdProviderConfiguration {
public:
    bool isRestricted = false;
    std::string appID;
    std::string appSDKKey;
    std::string appSignature;
    std::vector<std::string> zoneIDs;
};

} // namespace Tessal::Common::Ads
