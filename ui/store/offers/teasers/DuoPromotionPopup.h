#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/OfferPopup.h"

#include <memory>

// The duo's teaser popup: both characters and both boards in their previews, the
// countdown and a button that opens the store at its limited deals. It sells
// nothing itself.
namespace UI::Popups {

class DuoPromotionPopup : public OfferPopup {
public:
    enum class EntryPosition { First = 0, Second = 1 };

    // ---- template values
    engine::Ref<engine::ui::Label> _labelBanner;
    engine::Ref<engine::ui::TextureWidget> _character1Texture, _character2Texture, _board1Texture, _board2Texture;

    DuoPromotionPopup() = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseActivePopupsUpToThis(); }
    void OnGoToShop();
    engine::ui::TextureWidget* CharacterTextureForPosition(EntryPosition position) const;

protected:
    ENGINE_REFERENCES(DuoPromotionPopup, _labelBanner, _character1Texture, _character2Texture, _board1Texture,
                      _board2Texture);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a duo promotion."; }
    void Fill() override;

private:
    struct Renders {
        std::shared_ptr<Menus::BoardRenderTextureSetup> boards[2];
        std::shared_ptr<Menus::CharacterRenderTextureSetup> characters[2];
    };
    engine::FreshInCopies<Renders> _renders;
};

} // namespace UI::Popups
