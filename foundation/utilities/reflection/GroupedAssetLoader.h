#pragma once
#include "foundation/utilities/reflection/AssetLoader.h"

#include <string>
#include <string_view>
#include <vector>

// A loader whose assets belong to named groups; the concrete class says which.
namespace VARNOK::Components::Utilities {

template <class T, class Loader>
class GroupedAssetLoader : public AssetLoader<T, Loader> {
public:
    // For the project's editor; the running game never raises it.
    Event<const std::string&, const std::vector<std::shared_ptr<T>>&> OnNeedPopupForAssetSelection;

    virtual std::string GetGroup(const T& asset) const = 0;

    // The first included asset of the group (exact name), or none.
    std::shared_ptr<T> GetGroupAsset(std::string_view groupName) {
        for (const std::shared_ptr<T>& asset : this->_includedAssets)
            if (asset && GetGroup(*asset) == groupName) return asset;
        return nullptr;
    }
};

} // namespace VARNOK::Components::Utilities
