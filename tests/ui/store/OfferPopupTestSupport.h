/*
 * Builds a complete store and screen world for each test and offers the shared steps on top of it.
 * A test normally calls Current to choose the promotion, Open to show its popup, adds an answer to
 * the script, taps with TapIn or TapNamed, lets Settle run the frames and then reads the logged
 * events or the popup queue. The order matters: the promotion must be chosen before the popup
 * opens and the answer queued before the tap. Much of the state is static or sits in the resource
 * cache, so SetUp resets it and TearDown undoes it again.
 */
#pragma once
// The offer popups as a player meets them: the shipped promotion assets with one of
// them made current, the popup pushed through the screen controller, buttons tapped
// through the hit test and purchases run on the simulated Android store.
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "localization/StringsLookup.h"
#include "progression/records/hooks/CatalogueText.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/records/InAppData.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/offers/OfferPopups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace offertest {

using PromotionDefinition = VARNOK::Orvane::Promotion::PromotionDefinition;
using Script = InAppPurchase::Simulated::StoreScript;

class OfferPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        CatalogueText::Install(&texts);
        VARNOK::Orvane::Promotion::RegisterPromotionTypes();
        UI::Screens::PromotionManager::ResetForTests();
        InAppData::ResetForTests();
        script = std::make_shared<Script>();
        // The script is shared with the simulated store, so answers a test adds later are still
        // seen by it. The verifier is told the script's own public key, since purchases are
        // checked against it.
        InAppPurchase::Simulated::RegisterAndroidStore(script);
        InAppPurchase::PurchaseVerifier::TrustKey(script->PublicKey());
        InAppPurchase::InAppPurchaseProvider::UseProviderForTests(
            std::make_unique<InAppPurchase::Internal::AndroidPurchaseProvider>());
        UI::Popups::OfferPopups::Register();
        for (const std::string& name : UI::Popups::OfferPopups::Names())
            registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name);
        RegisterScreen("FrontScreen");
        RegisterScreen("StoreScreen");
        RegisterPopup("CelebrationPopup");
        RegisterPopup("LimitedBoardPopup");
        RegisterPopup("Cover");
        Controller();
        // Comes after the provider, the key and the popups are in place, because the manager works
        // through them from here on.
        InApp::InAppManager::Init();
        controller->PushScreen("FrontScreen");
        Frames(3);
    }
    void TearDown() override {
        // Taken down from the top: first the manager that uses the provider, then the provider and
        // the verifier, then the screens. The texts and the world go last, as the screens still
        // depend on them while closing.
        InApp::InAppManager::ResetForTests();
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        InAppPurchase::PurchaseVerifier::ResetForTests();
        UI::Screens::PromotionManager::ResetForTests();
        ScreenControllerTest::TearDown();
        InAppData::ResetForTests();
        // The shipped assets were changed in the cache.
        engine::Resources::UnloadAll();
        CatalogueText::Remove(&texts);
        world.Down();
    }

    // Makes the shipped asset of that name the only active promotion.
    template <class T>
    std::shared_ptr<T> Current(const std::string& asset) {
        // Disables each shipped promotion, then enables the chosen one. This changes the cached
        // assets themselves, so the effect lasts until they are unloaded in TearDown.
        std::shared_ptr<T> chosen;
        for (const auto& promotion : engine::Resources::LoadAll<PromotionDefinition>("Promotions"))
            promotion->SetIsEnabled(false);
        // The cast gives null when the asset is missing or is of another promotion type. That is
        // recorded as a failure and null is returned.
        chosen = std::dynamic_pointer_cast<T>(engine::Resources::LoadAsset("Promotions/" + asset));
        EXPECT_TRUE(chosen) << asset;
        if (!chosen) return chosen;
        chosen->SetIsEnabled(true);
        // The window from 2000 to 2100 keeps the promotion running whatever the clock says.
        chosen->SetDynamicStartTime(DateTime(2000, 1, 1));
        chosen->SetDynamicExpireTime(DateTime(2100, 1, 1));
        // Reset last, so the manager picks its promotion anew from the changed flags and dates.
        UI::Screens::PromotionManager::ResetForTests();
        return chosen;
    }
    // Leaves no promotion enabled, for tests of what is shown without an offer.
    void NoPromotion() {
        for (const auto& promotion : engine::Resources::LoadAll<PromotionDefinition>("Promotions"))
            promotion->SetIsEnabled(false);
        UI::Screens::PromotionManager::ResetForTests();
    }

    // Pushes the popup, gives it three frames to fill and lay out, and takes it from the
    // controller's cache. The reference can be kept while the popup is closed and pushed again.
    template <class P>
    P& Open(const std::string& name) {
        controller->PushPopup(name);
        Frames(3);
        auto* popup = dynamic_cast<P*>(controller->GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr) << name;
        return *popup;
    }

    // The shown object of that name inside the popup, tapped through the hit test.
    bool TapNamed(UIScreen& popup, const std::string& name) {
        // Names are looked up across the whole scene, so hidden objects and those of other screens
        // are skipped. The first match decides, even if the tap cannot reach it.
        for (engine::GameObject* found : engine::ui::Query::FindByName(name)) {
            if (!found->activeInHierarchy()) continue;
            if (!found->transform()->IsChildOf(popup.transform())) continue;
            const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*found);
            const auto hit = engine::ui::Query::HitTest(centre.x, centre.y);
            // The hit test must return the object itself. Something lying over it fails the test
            // instead of receiving the tap.
            EXPECT_EQ(hit.object, found) << name << " is covered";
            if (hit.object != found) return false;
            Tap(centre);
            return true;
        }
        ADD_FAILURE() << "no shown " << name;
        return false;
    }

    // The shown object of that name under the named part of the popup, tapped.
    bool TapIn(UIScreen& popup, const std::string& part, const std::string& name) {
        // Finds the part first and then the button below it, because several panels hold a button
        // of the same name: "Tier1Panel" and "Tier2Panel" each have a "BuyButton". If more than
        // one shown part matches, the last one found is used.
        engine::Transform* holder = nullptr;
        for (engine::GameObject* found : engine::ui::Query::FindByName(part))
            if (found->activeInHierarchy() && found->transform()->IsChildOf(popup.transform()))
                holder = found->transform();
        if (!holder) {
            ADD_FAILURE() << "no shown " << part;
            return false;
        }
        for (engine::GameObject* found : engine::ui::Query::FindByName(name)) {
            if (!found->activeInHierarchy() || !found->transform()->IsChildOf(holder)) continue;
            const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*found);
            const auto hit = engine::ui::Query::HitTest(centre.x, centre.y);
            EXPECT_EQ(hit.object, found) << part << "/" << name << " is covered by "
                                         << (hit.object ? engine::ui::Query::PathOf(*hit.object) : "nothing");
            if (hit.object != found) return false;
            Tap(centre);
            return true;
        }
        ADD_FAILURE() << "no shown " << part << "/" << name;
        return false;
    }
    // Closes every popup shown or queued.
    void CloseAll() {
        // Closing one popup can bring up the next in the queue, so this repeats until no popup is
        // current. The limit of ten keeps a popup that returns each time from looping forever.
        for (int i = 0; i < 10 && !controller->GetCurrentPopupName().empty(); ++i) {
            controller->ClosePopup();
            Frames(2);
        }
    }

    // Frames until the store raised its success or failure for the purchase.
    // (The contacting-store overlay goes a moment after the answer.)
    void Settle(int frames = 150) { Frames(frames); }

    std::vector<std::string> Popups() const {
        std::vector<std::string> names = controller->popupQueue();
        return names;
    }
    bool Queued(const std::string& name) const {
        const auto& queue = controller->popupQueue();
        return std::find(queue.begin(), queue.end(), name) != queue.end();
    }
    // Counts exact matches of the whole line since the events were last cleared.
    int Logged(const std::string& line) const {
        return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), line));
    }
    // A missing text gives back its key, so a failed comparison shows which text was wanted.
    static std::string Text(std::string_view key) { return std::string(Strings::Get(key).value_or(key)); }

    storetest::StoreWorld world;
    StringsLookup texts;
    std::shared_ptr<Script> script;
    engine::ScopedLogCapture logs;
};

} // namespace offertest
