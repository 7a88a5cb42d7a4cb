#pragma once
#include "foundation/utilities/reflection/AssetLoader.h"

#include <memory>
#include <string_view>

// A loader whose assets are found by name.
namespace VARNOK::Components::Utilities::Scriptables {

template <class T, class Loader>
class ScriptablesAssetLoader : public AssetLoader<T, Loader> {
public:
    // The first included asset of that exact name, or none.
    std::shared_ptr<T> GetAsset(std::string_view name) {
        for (const std::shared_ptr<T>& asset : this->_includedAssets)
            if (asset && asset->name() == name) return asset;
        return nullptr;
    }
    // That asset as a V; none when it is not one.
    template <class V>
    std::shared_ptr<V> GetAsset(std::string_view name) {
        return std::dynamic_pointer_cast<V>(GetAsset(name));
    }
};

} // namespace VARNOK::Components::Utilities::Scriptables
