/*
 * Both factories turn a character or outfit request into an item name and hand it, with the
 * callback, to the asset bundle hooks.
 */
#include "presentation/character/CharacterAssetFactory.h"

#include "presentation/hooks/AssetBundleItems.h"

void CharacterAssetFactory::GetAssetPrefab(const std::string& name, bool asynchronous,
                                           std::function<void(CharacterAssetsBundle*)> onSucces) {
    AssetBundleItems::RequestCharacterAssets(name, asynchronous, std::move(onSucces));
}

void CharacterCustomizationAssetsFactory::GetAssetPrefab(const std::string& name, int32_t customizedVersion,
                                                         bool asynchronous,
                                                         std::function<void(CharacterCustomizationBundle*)> onSucces) {
    // Installed factories call back unconditionally; nobody waits here.
    if (!onSucces) onSucces = [](CharacterCustomizationBundle*) {};
    // The version is always part of the name: model "fox" with version 0 asks for "fox_0".
    AssetBundleItems::RequestCharacterCustomization(name + "_" + std::to_string(customizedVersion), asynchronous,
                                                    std::move(onSucces));
}
