#pragma once
#include <memory>

#include "foundation/utilities/time/TimeSpan.h"

class StoreEventContainerPayload;

// What the store asks of a limited-deal cell it places: the deal and its time left.
class IStoreDealCell {
public:
    virtual ~IStoreDealCell() = default;
    virtual void Setup(std::shared_ptr<StoreEventContainerPayload> payload) = 0;
    virtual void SetEndtime(TimeSpan timeLeft) = 0;
};

// The welcome pack's cell among the limited deals: it sets itself up from the pack.
class IWelcomePackCell {
public:
    virtual ~IWelcomePackCell() = default;
    virtual void Init() = 0;
};
