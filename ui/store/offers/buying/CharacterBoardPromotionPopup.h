#pragma once
#include "engine/scene/References.h"
#include "ui/store/offers/CharacterBoardPromotionItem.h"
#include "ui/store/offers/OfferPopup.h"

// The offer popup of a character-and-board promotion: a panel per item, each with
// its own real-money purchase. A success for one of the two products updates both
// panels; unless it was a restore it logs the promotion's success and selects the
// character (outfit 0), or celebrates the board and makes it the player's board.
namespace UI::Popups {

class CharacterBoardPromotionPopup : public OfferPopup {
public:
    // ---- template values
    engine::Ref<CharacterPromotionItem> _characterItem;
    engine::Ref<BoardPromotionItem> _boardItem;

    CharacterBoardPromotionPopup() = default;
    CharacterBoardPromotionPopup(const CharacterBoardPromotionPopup& other) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseThisPopup(); }
    void OnCharacterPurchaseClick();
    void OnBoardPurchaseClick();

protected:
    ENGINE_REFERENCES(CharacterBoardPromotionPopup, _characterItem, _boardItem);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a character board promotion."; }
    void Fill() override;
    bool SellsForRealMoney() const override { return true; }
    void OnShow() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored) override;

private:
    template <class T>
    static void SetupItem(CharacterBoardPromotionItem<T>* item, T data, std::shared_ptr<InAppItemModel> product,
                          const ModelPositionData& position, const PromotionPresentation& presentation) {
        if (!item) return;
        item->Init(data, std::move(product), position);
        item->SetupPresentation(presentation);
        item->Setup();
        item->Align();
    }
};

} // namespace UI::Popups
