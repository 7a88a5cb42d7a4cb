#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// Items the store sells for coins and keys. So far it holds the kind of a filler
// deal, stored in the local record; the items come with the store.
class IngameShopItems {
public:
    enum class IngameShopItemType : int32_t { fillercharactertokens = 0, fillersupermysterybox = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(IngameShopItemType, fillercharactertokens, fillersupermysterybox)
};
