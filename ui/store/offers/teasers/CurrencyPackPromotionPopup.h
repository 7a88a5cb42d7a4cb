#pragma once
#include "engine/scene/References.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/CharacterBoardPromotionItem.h"
#include "ui/store/offers/OfferPopup.h"

#include <vector>

// The offer popup of the summer sale's coin and key packs: a countdown, star
// particles shown only while it has focus, 3D currency packs, and a button to the
// store's sale section. It sells nothing itself and keeps the base screen offset.
namespace UI::Popups {

class CurrencyPackPromotionPopup : public OfferPopup {
public:
    // ---- template values
    std::vector<engine::Ref<engine::ui::Sprite>> _beams;
    Menus::RenderTextureObject _starParticlesPrefab;
    engine::Ref<engine::ui::TextureWidget> _starParticleTexture;
    std::vector<Menus::RenderTextureObject> _currencyPackPrefab;
    engine::Ref<engine::ui::TextureWidget> _currencyPackTexture;
    engine::Ref<engine::ui::Sprite> _ribbonSprite;
    engine::Ref<engine::ui::Label> _ribbonText;
    engine::Ref<engine::GameObject> _particleStars;

    CurrencyPackPromotionPopup() = default;
    CurrencyPackPromotionPopup(const CurrencyPackPromotionPopup&) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    float screenOffset() const override { return 0.0f; }
    void OnCloseClicked() { CloseActivePopupsUpToThis(); }
    void OnGoToShop();

protected:
    ENGINE_REFERENCES(CurrencyPackPromotionPopup, _beams, _starParticleTexture, _currencyPackTexture, _ribbonSprite,
                      _ribbonText, _particleStars);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a currency pack promotion."; }
    void Fill() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;

private:
    OwnedSetup<Menus::DefaultRenderTextureSetup> _backgroundStars;
    OwnedSetup<Menus::DefaultRenderTextureSetup> _backgroundCurrencyPack;
};

} // namespace UI::Popups
