#include "composition/BundleItemsFromFactories.h"

#include "engine/scene/GameObject.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterCustomizationBundle.h"
#include "presentation/character/CharacterIdlesBundle.h"
#include "startup/bundles/Factories.h"

void BundleItemsFromFactories::RequestCharacterAssets(const std::string& name, bool asynchronous,
                                                      OnItem<CharacterAssetsBundle> onSuccess) {
    Request(Factories::Instance().CharacterAssetsBundle(), name, asynchronous, std::move(onSuccess));
}

void BundleItemsFromFactories::RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                                             OnItem<CharacterCustomizationBundle> onSuccess) {
    Request(Factories::Instance().CharacterCustomizationBundle(), name, asynchronous, std::move(onSuccess));
}

void BundleItemsFromFactories::RequestCharacterIdles(const std::string& name, bool asynchronous,
                                                     OnItem<CharacterIdlesBundle> onSuccess) {
    Request(Factories::Instance().CharacterIdlesBundle(), name, asynchronous, std::move(onSuccess));
}

void BundleItemsFromFactories::RequestTexture(const std::string&, bool, OnTexture onSuccess) {
    if (onSuccess) onSuccess(nullptr);
}

template <class T>
void BundleItemsFromFactories::Request(AssetBundleFactory& factory, const std::string& name, bool asynchronous,
                                       OnItem<T> onSuccess) {
    factory.RequestItemInstance(
        name,
        [onSuccess = std::move(onSuccess)](engine::GameObject* instance) {
            T* component = instance ? instance->GetComponent<T>() : nullptr;
            // An instance without the component is of no use to the caller.
            if (instance && !component) engine::Destroy(instance);
            if (onSuccess) onSuccess(component);
        },
        asynchronous);
}
