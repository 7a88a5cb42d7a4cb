#pragma once
#include "foundation/Event.h"

// An asset that tells listeners when it has been validated.
namespace VARNOK::Components::Utilities::AssetValidation {

class IAsset;
using AssetEvent = Event<IAsset&>;

class IAsset {
public:
    virtual ~IAsset() = default;
    virtual AssetEvent& OnValidated() = 0;
};

} // namespace VARNOK::Components::Utilities::AssetValidation
