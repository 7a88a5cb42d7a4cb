#pragma once
#include "engine/rendering/Texture2D.h"
#include "foundation/HookSlot.h"

#include <functional>
#include <memory>
#include <string>

class CharacterAssetsBundle;
class CharacterCustomizationBundle;
class CharacterIdlesBundle;

// What the character presentation needs of the asset-bundle factories: an item by
// name, handed to a callback as a new instance of its own (the item's root
// component), or none when its bundle cannot be had. With `asynchronous` the
// callback may run in a later frame. Installed at start-up by the composition root
// (the items of the bundle factories, startup/bundles/); until then no bundle can be
// had and every callback receives none at once.
class IAssetBundleItems {
public:
    template <class T>
    using OnItem = std::function<void(T*)>;
    using OnTexture = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    virtual ~IAssetBundleItems() = default;
    virtual void RequestCharacterAssets(const std::string& name, bool asynchronous,
                                        OnItem<CharacterAssetsBundle> onSuccess) = 0;
    virtual void RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                               OnItem<CharacterCustomizationBundle> onSuccess) = 0;
    virtual void RequestCharacterIdles(const std::string& name, bool asynchronous,
                                       OnItem<CharacterIdlesBundle> onSuccess) = 0;
    virtual void RequestTexture(const std::string& name, bool asynchronous, OnTexture onSuccess) = 0;
};

class AssetBundleItems : public HookSlot<IAssetBundleItems> {
public:
    static void RequestCharacterAssets(const std::string& name, bool asynchronous,
                                       IAssetBundleItems::OnItem<CharacterAssetsBundle> onSuccess) {
        if (IAssetBundleItems* items = instance())
            return items->RequestCharacterAssets(name, asynchronous, std::move(onSuccess));
        if (onSuccess) onSuccess(nullptr);
    }
    static void RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                              IAssetBundleItems::OnItem<CharacterCustomizationBundle> onSuccess) {
        if (IAssetBundleItems* items = instance())
            return items->RequestCharacterCustomization(name, asynchronous, std::move(onSuccess));
        if (onSuccess) onSuccess(nullptr);
    }
    static void RequestCharacterIdles(const std::string& name, bool asynchronous,
                                      IAssetBundleItems::OnItem<CharacterIdlesBundle> onSuccess) {
        if (IAssetBundleItems* items = instance())
            return items->RequestCharacterIdles(name, asynchronous, std::move(onSuccess));
        if (onSuccess) onSuccess(nullptr);
    }
    static void RequestTexture(const std::string& name, bool asynchronous, IAssetBundleItems::OnTexture onSuccess) {
        if (IAssetBundleItems* items = instance())
            return items->RequestTexture(name, asynchronous, std::move(onSuccess));
        if (onSuccess) onSuccess(nullptr);
    }
};
