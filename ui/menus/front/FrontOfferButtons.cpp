#include "ui/menus/front/FrontOfferButtons.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "store/promotions/PromotionDefinition.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <algorithm>

namespace {

// A promotion's popup comes from promotion data: only a popup name of the registry may
// become the button's target, so the name never leaves the popup templates' folder.
// Several kinds' offer popups are registry names outside POPUPS (the list change-screen
// buttons offer), so every name is asked, the screens' left out.
bool IsKnownPopup(std::string_view name) {
    const auto screen = [name](std::string_view s) { return s == name; };
    if (name == UIScreens::NOTEBOOK_BACKGROUND ||
        std::any_of(UIScreens::SCREENS.begin(), UIScreens::SCREENS.end(), screen))
        return false;
    return std::any_of(UIScreens::kNames.begin(), UIScreens::kNames.end(),
                       [name](const UIScreens::Name& known) { return known.name == name; });
}

void AlignColumn(UI::Generic::Layout::Layout* layout, bool once) {
    if (layout) layout->Align(once);
}

} // namespace

void FrontOfferButtons::Make(UI::Generic::Layout::Layout* column, const Prefabs& prefabs) {
    engine::Transform* columnTransform = column ? column->transform() : nullptr;
    auto makeButton = [&](const engine::Ref<engine::GameObject>& prefab) -> engine::GameObject* {
        const engine::GameObject* original = prefab.get();
        if (!original || !columnTransform) return nullptr;
        engine::GameObject* button = engine::Instantiate(original, columnTransform);
        button->SetActive(false);
        return button;
    };
    _firstPurchaseBonusButton = makeButton(prefabs.firstPurchaseBonus);
    if (_firstPurchaseBonusButton) AlignColumn(column, false);
    _welcomePackButton = makeButton(prefabs.welcomePack);
    if (auto promotion = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion()) {
        const std::string& path = promotion->ButtonPrefab();
        const std::optional<std::string> popup = promotion->PopupId();
        if (!popup) {
            // A promotion without a popup of its own has no button here.
        } else if (!IsKnownPopup(*popup)) {
            engine::Debug::LogError("[FrontScreen] The promotion's popup is not a known popup: " + *popup);
        } else if (engine::GameObject* original = engine::Resources::LoadTemplate(path); original && columnTransform) {
            engine::GameObject* button = engine::Instantiate(original, columnTransform);
            if (auto* change = button->GetComponent<UIButtonChangeScreen>()) change->SetPopupName(*popup);
            button->SetActive(false);
            _promotionButton = button;
        }
    }
    _tokenMysteryBoxButton = makeButton(prefabs.tokenMysteryBox);
    AlignColumn(column, true);
}
