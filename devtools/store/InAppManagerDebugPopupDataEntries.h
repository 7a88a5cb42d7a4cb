#pragma once
#include "store/purchase/InAppManagerPopupData.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// One fixed record per kind of purchase-suggestion popup (short of coins or keys,
// with or without a connection, and the two purchase errors), so that a tester can
// show each kind with known contents. Filled once, at the first use: the error
// records take the language current then.
namespace UI::DebugPopup {

enum class InAppManagerPopupType : int32_t {
    CoinsWithInternet = 0,
    CoinsWithNoInternet = 1,
    KeysWithInternet = 2,
    KeysWithNoInternet = 3,
    PurchaseFailed = 4,
    PurchaseItemUnavailable = 5,
};
BOOST_DESCRIBE_ENUM(InAppManagerPopupType, CoinsWithInternet, CoinsWithNoInternet, KeysWithInternet, KeysWithNoInternet,
                    PurchaseFailed, PurchaseItemUnavailable)

class InAppManagerDebugPopupDataEntries {
public:
    static const InApp::InAppManagerPopupData& GetPopupData(InAppManagerPopupType type);
};

} // namespace UI::DebugPopup
