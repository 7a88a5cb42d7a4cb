#pragma once
#include <string>
#include <vector>

// What the store's column was built from, beyond the deals' own placing: the token
// box, double coins and first purchase bonus flags, and the list of the deals that
// could not show, the bundle tier and the coin and key offers. A showing rebuilds
// the column when any of them changed. Part of StoreScreen.
class StoreLimitedDeals;

class StoreContentWatch {
public:
    explicit StoreContentWatch(const StoreLimitedDeals& deals) : _deals(deals) {}
    StoreContentWatch(const StoreContentWatch&) = delete;
    StoreContentWatch& operator=(const StoreContentWatch&) = delete;

    // The four flags as they are now.
    void RememberFlags();
    // True when a flag or the list changed; changed flags are remembered anew.
    bool Changed();
    // The list as it is now is the one the column was built from.
    void RecordContent() { _content = ContentList(); }
    void FreeTokenBoxTaken() { _freeTokenBoxAvailablePreviously = false; }
    void SetBonusCharacterOwned(bool owned) { _firstPurchaseCharacterOwnedPreviously = owned; }
    const std::vector<std::string>& recorded() const { return _content; }

private:
    std::vector<std::string> ContentList() const;

    const StoreLimitedDeals& _deals;
    bool _tokensAvailablePreviously = true;
    bool _freeTokenBoxAvailablePreviously = true;
    bool _doubleCoinsOwnedPreviously = true;
    bool _firstPurchaseCharacterOwnedPreviously = false;
    std::vector<std::string> _content;
};
