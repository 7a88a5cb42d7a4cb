/*
 * OnEnable, the screen event and the resume event all lead to Evaluate, which sets the badge from
 * the save and the current promotion. The promotion is looked up again on each check rather than
 * kept between them.
 */
#include "ui/menus/badges/ShouldShowBreadcrumb.h"

#include "engine/scene/GameObject.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

using VARNOK::Orvane::Promotion::TripleItemPromotion;

std::shared_ptr<TripleItemPromotion> Current() {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<TripleItemPromotion>();
}

} // namespace

ENGINE_REMAP_REFERENCES(ShouldShowBreadcrumb, engine::Behaviour)

void ShouldShowBreadcrumb::OnEnable() {
    if (!_breadcrumb.get() || !Current()) return;
    // Guards against subscribing twice if OnEnable runs again before OnDisable.
    if (!_screenChanged.Connected())
        _screenChanged = UIScreenController::OnChangedScreen.Subscribe([this](const std::string& s) { Evaluate(s); });
    if (!_resumed.Connected())
        _resumed = UIScreenController::OnApplicationResumed.Subscribe(
            [this] { Evaluate(std::string(UIScreens::FRONT_SCREEN)); });
    const UIScreenController* controller = UIScreenController::Instance();
    // Without a controller the empty name fails the front-screen test, so the badge keeps its
    // state.
    Evaluate(controller ? controller->GetTopScreenName() : std::string());
}

void ShouldShowBreadcrumb::OnDisable() {
    _screenChanged.reset();
    _resumed.reset();
}

void ShouldShowBreadcrumb::Evaluate(const std::string& screen) {
    if (_breadcrumbType != BreadcrumbType::MultistagePromotion || screen != UIScreens::FRONT_SCREEN) return;
    const std::shared_ptr<TripleItemPromotion> promotion = Current();
    engine::GameObject* badge = _breadcrumb.get();
    if (!promotion || !badge) return;
    // With a start of 200, last shown at 100 turns the badge on; 200 or later turns it off.
    badge->SetActive(UserSave::multistagePromotionLastShown() < promotion->GetFixedStartTime());
}
