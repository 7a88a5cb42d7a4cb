/*
 * Fills the panels of an offer: price, purchased state and colours in a template base, the item's
 * model in the character or board subclass. Init runs the subclass's InitInternal first, then
 * stores the item and refreshes the buttons. A board panel's Setup has to come after Init, because
 * it reads the stored board id and the model position that InitInternal kept; it leaves the
 * preview in _boardRoot, which Show rescales. The character panel prepares its model entirely in
 * InitInternal.
 */
#include "ui/store/offers/CharacterBoardPromotionItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "store/records/InAppItemModel.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/rewards/boards/BoardBundleItem.h"
#include "ui/store/offers/OfferPopup.h"
#include "ui/store/offers/PreviewClips.h"

namespace UI::Popups {

namespace {

using Localization::Localized;

} // namespace

// Abstract: each panel's own remap checks its copy. A template's two overrides each
// take their template head, which the remap macro cannot give.
template <class T>
void CharacterBoardPromotionItem<T>::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    engine::RemapReferences(map, *this);
}

template <class T>
void CharacterBoardPromotionItem<T>::VisitReferences(engine::ReferenceVisitor& visitor) const {
    engine::Behaviour::VisitReferences(visitor);
    engine::VisitListedReferences(visitor, *this);
}

template <class T>
void CharacterBoardPromotionItem<T>::SetupPresentation(
    const VARNOK::Orvane::Promotion::PromotionPresentation& presentation) {
    // The popup's own painting routine is shared, so a panel and a popup given the same
    // presentation get the same colours.
    OfferPopup::ApplyPresentation(_background.get(), _bgFlares, _bgFlash.get(), presentation);
}

template <class T>
void CharacterBoardPromotionItem<T>::Init(T itemData, std::shared_ptr<InAppItemModel> item,
                                          const ModelPositionData& modelPositionData) {
    // The field data still holds its earlier value during this call, so an override must use the
    // id it is passed.
    InitInternal(itemData, modelPositionData);
    data = itemData;
    _item = std::move(item);
    // Ownership is asked through data, so this has to follow the assignment above; run earlier, it
    // would test the previous or default id.
    UpdateButtonState();
}

// Can be called again after a purchase: it asks for ownership anew and shows exactly one of the
// two states, the buy container when not owned, the purchased one when owned. Without an item the
// price falls back to a localized default text.
template <class T>
void CharacterBoardPromotionItem<T>::UpdateButtonState() {
    if (engine::ui::Label* price = _labelPrice.get())
        price->SetText(_item ? _item->localizedPrice() : Localized("BUY_INAPP_NOPRICE_DEFAULT"));
    if (engine::ui::Label* purchased = _labelPurchased.get()) purchased->SetText(Localized("STORE_CELL_PURCHASED"));
    const bool owned = ItemOwned();
    if (engine::GameObject* buy = _buyContainer.get()) buy->SetActive(!owned);
    if (engine::GameObject* done = _purchasedContainer.get()) done->SetActive(owned);
}

// The member bodies are in this source file, so both id types are instantiated here to back the
// extern template lines of the header. A panel for a third id type needs a line in both places.
template class CharacterBoardPromotionItem<Characters::CharacterId>;
template class CharacterBoardPromotionItem<Info::Boards::BoardId>;

// ---- the character panel

ENGINE_REMAP_REFERENCES(CharacterPromotionItem, CharacterBoardPromotionItem)

bool CharacterPromotionItem::ItemOwned() const {
    return CharacterManager::IsCharacterOwned(data);
}

void CharacterPromotionItem::InitInternal(Characters::CharacterId characterId,
                                          const ModelPositionData& modelPositionData) {
    const auto& characters = Characters::characterData();
    // An id without an entry leaves the label's text as it was; the model set-up below still goes
    // on.
    if (const auto found = characters.find(characterId); found != characters.end())
        if (engine::ui::Label* name = labelCharacterName.get()) name->SetText(Localized(found->second.name));
    const Menus::RenderTextureObject character = UI::Store::CharacterPreview(
        modelPositionData.Position, modelPositionData.Rotation, modelPositionData.Scale, CharacterAnimation);
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    // Replaces and destroys any earlier set-up. It is created before the check below, so
    // renderSetup() is not null after Init even when there is nothing to draw.
    _render.setup = std::make_unique<Menus::CharacterRenderTextureSetup>();
    // Without a character template there is nothing to draw.
    if (!character.prefab || !_characterTexture) return;
    _render.setup->Setup(characterId, 0, _characterTexture.get(), {character, _starObject}, &camera, true, false, true);
}

// ---- the board panel

void BoardPromotionItem::OnInstantiated(const engine::CloneMap& map) {
    // Three steps, because the icons are not in the class's described list: the base remaps its
    // own references, each icon remaps itself, and the last call covers the listed ones. A new
    // reference field must join that list, or a copy would keep pointing into its template.
    CharacterBoardPromotionItem::OnInstantiated(map);
    _boardIcon.Remap(map);
    for (auto& icon : _bundleIcons)
        icon.Remap(map);
    engine::RemapReferences(map, *this);
}

bool BoardPromotionItem::ItemOwned() const {
    return Data::Managers::BoardManager::IsBoardOwned(data);
}

HoverboardThemes::HoverboardTheme BoardPromotionItem::GliderTheme() {
    HoverboardThemes::HoverboardTheme theme;
    theme.buttonBgColor = GlobalColors::HOVERBOARD_THEME_SURF_BOARD_GLIDER_FILL;
    theme.buttonIconColor = GlobalColors::HOVERBOARD_THEME_SURF_BOARD_GLIDER_ICON;
    theme.title = "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION";
    theme.power = BoardAbility::Glider;
    theme.iconName = "icon_upgrade_smooth_drift";
    return theme;
}

void BoardPromotionItem::InitInternal(Info::Boards::BoardId boardId, const ModelPositionData& modelPositionData) {
    // The main icon follows the board's id, while the slots below all get the one glider theme,
    // whichever board is sold.
    _boardIcon.SetupDefaultTheme(boardId);
    const HoverboardThemes::HoverboardTheme glider = GliderTheme();
    for (auto& icon : _bundleIcons)
        icon.SetupTheme(glider);
    // Kept because Setup and Show take no arguments and need it later.
    _modelPositionData = modelPositionData;
    if (engine::ui::TextureWidget* stars = _starTexture.get()) {
        stars->gameObject()->SetActive(true);
        const Menus::CameraSettings camera = UI::Store::ClearCamera(0.5f, 2.0f);
        _backgroundStars.setup = std::make_unique<Menus::DefaultRenderTextureSetup>();
        // Without a star prefab the widget is still switched on and the set-up object exists, but
        // it is given nothing to render.
        if (_starObject.prefab) _backgroundStars.setup->Setup(stars, {_starObject}, &camera, false, true);
    }
}

void BoardPromotionItem::Setup() {
    const auto& boards = Info::Boards::boardData();
    const auto board = boards.find(data);
    Menus::HoverboardModelPreviewFactory* factory = Menus::HoverboardModelPreviewFactory::Instance();
    engine::Transform* anchor = _boardAnchor.get();
    // Board entry, factory and anchor are all checked before a preview is requested, so none is
    // made that would have no place to go.
    if (board == boards.end() || !factory || !anchor) return;
    engine::GameObject* root = factory->GetHoverboardModelPreview(board->second.boardModelName, data);
    if (!root) return;
    root->SetName(board->second.name);
    engine::Transform* t = root->transform();
    t->SetParent(anchor, false);
    // The values are local and set after parenting, so they count from the anchor: a position of
    // (0, 10, 0) puts the model 10 units up in the anchor's own space.
    t->SetLocalPosition(_modelPositionData.Position);
    t->SetLocalScale(_modelPositionData.Scale);
    t->SetLocalEulerAngles(_modelPositionData.Rotation);
    _boardRoot = root;
    // Started from the anchor once the model hangs under it, so the new model is reached as well.
    Utility::SetLayerRecursively(anchor, BoardBundlePopupInternal::BoardBundleItem::MODEL_LAYER);
}

// Sets the scale again from the stored position data; without a preview from Setup it does
// nothing.
void BoardPromotionItem::Show() {
    if (engine::GameObject* root = _boardRoot.get()) root->transform()->SetLocalScale(_modelPositionData.Scale);
}

// Focus switches the anchors rather than the model, so the preview and its placement survive a
// loss of focus and come back without another Setup.
void BoardPromotionItem::GainFocus() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(true);
    if (engine::Transform* anchor = _boardBottomAnchor.get()) anchor->gameObject()->SetActive(true);
}

void BoardPromotionItem::LoseFocus() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(false);
    if (engine::Transform* anchor = _boardBottomAnchor.get()) anchor->gameObject()->SetActive(false);
}

void BoardPromotionItem::Align() {
    if (UI::Generic::Layout::HorizontalLayout* layout = _boardLayouter.get()) layout->Align();
}

} // namespace UI::Popups
