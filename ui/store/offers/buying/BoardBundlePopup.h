#pragma once
#include "engine/Forward.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"
#include "ui/rewards/boards/BoardBundleItem.h"
#include "ui/store/offers/OfferPopup.h"

#include <boost/describe/class.hpp>

#include <string>

// The offer popup of a board bundle promotion: one board in three real-money
// offers side by side, the board alone and the two bundle tiers of the catalogue
// (the second marked as the best offer). The board, its themes and the tier prices
// come from the tier-2 product whatever board the promotion names; the promotion
// gives the timer, titles' colours, sticker and the three panels' colour sets.
// While shown, every purchase success closes it and is presented as a board or
// bundle bought.
class InAppItemModel;

namespace UI::Popups {

class BoardBundlePopup : public OfferPopup {
public:
    static constexpr const char* BUNDLE_TIER_1 = "com.tessal.orvaneboard.chick.bundletier1";
    static constexpr const char* BUNDLE_TIER_2 = "com.tessal.orvaneboard.chick.bundletier2";
    static constexpr engine::Vector3 PARTICLE_POSITION{0.0f, 6.0f, 700.0f};
    static constexpr engine::Vector3 PARTICLE_SCALE{2.0f, 2.0f, 2.0f};

    // ---- template values
    BoardBundlePopupInternal::BoardBundleItem _board;
    BoardBundlePopupInternal::BoardBundleItem _bundle1;
    BoardBundlePopupInternal::BoardBundleItem _bundle2;
    engine::Ref<engine::GameObject> _starParticlesPrefab;
    engine::Ref<engine::Transform> _starParticleAnchor;
    engine::Ref<engine::ui::Label> _bestStickerLabel;

    // ---- set by code
    HoverboardThemes::ThemeIdentifier _firstCustomSet{};
    HoverboardThemes::ThemeIdentifier _secondCustomSet{};
    Info::Boards::BoardId _boardId = Info::Boards::BoardId::normal;
    std::string _boardBundleId;
    engine::Ref<engine::GameObject> _particleStars;

    BoardBundlePopup() = default;
    BoardBundlePopup(const BoardBundlePopup& other) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseThisPopup(); }
    void OnBoardPurchaseClicked();
    void OnBundle1PurchaseClicked();
    void OnBundle2PurchaseClicked();

protected:
    // The bundle items remap themselves; the other references are described.
    BOOST_DESCRIBE_CLASS(BoardBundlePopup, (), (), (), (_starParticlesPrefab, _starParticleAnchor, _bestStickerLabel))
    void OnInstantiated(const engine::CloneMap& map) override;
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a board bundle promotion."; }
    void Fill() override;
    bool SellsForRealMoney() const override { return true; }
    void OnShow() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored) override;

private:
    void SetupTop(Info::Boards::BoardId boardId);
    void SetupBundle(BoardBundlePopupInternal::BoardBundleItem& item, Info::Boards::BoardId boardId,
                     const InAppItemModel* product, const PromotionPresentation& presentation);
    // The board the product delivers, with the bundle's themes; none when no board.
    bool PresentBundle(const InAppItemModel& product, Info::Boards::BoardId& bought);
};

} // namespace UI::Popups
