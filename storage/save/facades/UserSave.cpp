#include "storage/save/facades/UserSave.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/facades/SaturatingMath.h"

DateTime UserSave::lastKnownServerTime() {
    if (DebugSave::useLocalTimeInsteadOfServerTime()) return Tessal::CDateTime::Now();
    return local().lastKnownServerTime;
}

void UserSave::SetLastKnownServerTime(DateTime value) {
    editLocal().lastKnownServerTime = value;
    onKnownServerTimeChange.Invoke();
}

bool UserSave::hasPurchasedOrRestored() {
    return inAppConsumablePurchaseCount() > 0 || inAppNonConsumablePurchaseCount() > 0 ||
           inAppRestoredPurchaseCount() > 0 || inAppLegacyPurchaseCount() > 0;
}

void UserSave::OutfitSeen(Characters::CharacterId character, int32_t outfitIndex) {
    editCloud().characterOutfitsSeen[character].insert(outfitIndex);
}

bool UserSave::IsCharacterOutfitSeen(Characters::CharacterId character, int32_t outfitIndex) {
    if (outfitIndex == 0) return false;
    const auto& seen = cloud().characterOutfitsSeen;
    auto found = seen.find(character);
    return found != seen.end() && found->second.contains(outfitIndex);
}

void UserSave::IncrementNumberOfBreadCrumbsShownOnFrontPage() {
    CloudData& record = editCloud();
    record.numberOfBreadCrumbsShownOnFrontPage = SaturatingAdd(record.numberOfBreadCrumbsShownOnFrontPage, 1);
}

int32_t UserSave::GetOfferWallCoinsPaidOut(const std::string& provider) {
    const auto& paid = cloud().offerWallCoinsPaidOut;
    auto found = paid.find(provider);
    return found == paid.end() ? 0 : found->second;
}

void UserSave::IncrementOfferWallCoinsPaidOut(const std::string& provider, int32_t coins) {
    int32_t& paid = editCloud().offerWallCoinsPaidOut[provider];
    paid = SaturatingAdd(paid, coins);
}

void UserSave::LogKnownDevice(const std::string& device, const std::string& model, DateTime time) {
    CloudData& record = editCloud();
    record.knownDevices[device] = model;
    record.lastLogInOnKnownDevice[device] = time;
}

std::vector<std::pair<std::string, DateTime>> UserSave::GetKnownDeviceList() {
    const CloudData& record = cloud();
    std::vector<std::pair<std::string, DateTime>> devices;
    for (const auto& [device, model] : record.knownDevices) {
        auto login = record.lastLogInOnKnownDevice.find(device);
        if (login == record.lastLogInOnKnownDevice.end()) continue;
        devices.emplace_back(model.empty() ? "unknown" : model, login->second);
    }
    return devices;
}
