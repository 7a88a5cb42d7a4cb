#pragma once
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterCustomizationBundle.h"

#include <cstdint>
#include <functional>
#include <string>

// Requests a character's model item (named after the catalogue model) from the
// asset bundles; the callback receives a new instance, or none.
class CharacterAssetFactory {
public:
    static void GetAssetPrefab(const std::string& name, bool asynchronous,
                               std::function<void(CharacterAssetsBundle*)> onSucces);
};

// Requests an outfit item, named after the model, "_" and the outfit version; the
// callback, when there is one, receives a new instance, or none.
class CharacterCustomizationAssetsFactory {
public:
    static void GetAssetPrefab(const std::string& name, int32_t customizedVersion, bool asynchronous,
                               std::function<void(CharacterCustomizationBundle*)> onSucces);
};
