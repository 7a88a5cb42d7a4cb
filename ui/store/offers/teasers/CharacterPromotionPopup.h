#pragma once
#include "engine/scene/Subscription.h"
#include "ui/store/offers/OfferPopup.h"

#include <cstdint>

// The offer popup of a character promotion: the character as a model, its texts,
// sticker and countdown, and a button to the store's limited deals. It sells
// nothing itself; a character bought on the character screen while it is shown
// counts for the promotion when it is the promoted one.
namespace UI::Popups {

class CharacterPromotionPopup : public OfferPopup {
public:
    CharacterPromotionPopup() = default;
    CharacterPromotionPopup(const CharacterPromotionPopup&) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseActivePopupsUpToThis(); }
    void OnGoToShop();
    void OnCharacterPurchaseSuccess(Characters::CharacterId characterId, int32_t themeId);
    bool listensForPurchases() const { return !_characterEvents.empty(); }

protected:
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a character promotion."; }
    void Fill() override;
    void OnShow() override;
    void OnHide() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;

private:
    void ShowModel();

    engine::Subscriptions _characterEvents;
};

} // namespace UI::Popups
