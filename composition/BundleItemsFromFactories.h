#pragma once
#include "presentation/hooks/AssetBundleItems.h"

#include <string>

class AssetBundleFactory;
namespace engine {
class GameObject;
}

// The character presentation's bundle items from the asset-bundle factories:
// each item is the root component of a new instance of its bundle's main
// template. The shipped templates carry no components: a model or outfit item's
// root is made from the settings its bundle holds beside the template
// ("<item>_model", "<item>_outfit"). An instance still without its component is
// destroyed and none is handed on. The shipped bundles hold no textures. Installed in AssetBundleItems at
// start-up, once the factories have their character table.
class BundleItemsFromFactories final : public IAssetBundleItems {
public:
    void RequestCharacterAssets(const std::string& name, bool asynchronous,
                                OnItem<CharacterAssetsBundle> onSuccess) override;
    void RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                       OnItem<CharacterCustomizationBundle> onSuccess) override;
    void RequestCharacterIdles(const std::string& name, bool asynchronous,
                               OnItem<CharacterIdlesBundle> onSuccess) override;
    void RequestTexture(const std::string& name, bool asynchronous, OnTexture onSuccess) override;

private:
    // The instance's item, else the one `fromSettings` (where given) makes of its bundle's settings.
    template <class T>
    static void Request(AssetBundleFactory& factory, const std::string& name, bool asynchronous, OnItem<T> onSuccess,
                        T* (*fromSettings)(engine::GameObject&, const std::string&) = nullptr);
};
