#pragma once
#include "ads/records/AdType.h"

#include <memory>
#include <string>
#include <vector>

// The entries of a fixed ad table (slots, locations): made once, in order, and kept
// for the process; the list holds them in that order.
namespace Tessal::Common::Ads {

template <class Info>
struct AdInfoTable {
    std::vector<std::unique_ptr<Info>> owned;
    std::vector<const Info*> list;

    const Info* Add(std::string id, AdType type) {
        owned.push_back(std::make_unique<Info>(std::move(id), type));
        list.push_back(owned.back().get());
        return owned.back().get();
    }
};

} // namespace Tessal::Common::Ads
