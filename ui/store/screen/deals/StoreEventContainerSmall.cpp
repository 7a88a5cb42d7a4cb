/*
 * Shows one limited deal in a cell and keeps it in step with purchases and unlocks. Setup stores
 * the payload, writes it into the widgets and ends with UpdateButton and CreateRenderTexture,
 * which read the stored payload and do nothing without one. UpdateButton also records product ids
 * that the purchase subscription compares with. A matching event calls Setup again with the same
 * payload, which is why Setup must stay repeatable. The countdown runs beside this: SetEndtime
 * fixes the end and Update shows what is left of it.
 */
#include "ui/store/screen/deals/StoreEventContainerSmall.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/random/TRandom.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/deals/DealCellLook.h"
#include "ui/store/screen/deals/DealPurchase.h"

namespace {

using Unlock = PurchaseData::UnlockType;
using Action = EventCellButtonAction;
using Data::Managers::BoardManager;

using Localization::Localized;

const Characters::Model* CharacterRow(Characters::CharacterId id) {
    const auto& data = Characters::characterData();
    auto found = data.find(id);
    return found == data.end() ? nullptr : &found->second;
}

const Info::Boards::Board* BoardRow(Info::Boards::BoardId id) {
    const auto& data = Info::Boards::boardData();
    auto found = data.find(id);
    return found == data.end() ? nullptr : &found->second;
}

} // namespace

// A member missing from this list falls back to its in-class initializer. That is what resets the
// payload, ids and render textures, and it also means a new template field must be added here or
// copies lose its value.
StoreEventContainerSmall::StoreEventContainerSmall(const StoreEventContainerSmall& other)
    : engine::Behaviour(other), _wideCell(other._wideCell), _fill(other._fill), _rightLayout(other._rightLayout),
      _titleText(other._titleText), _descriptionText(other._descriptionText), _texture(other._texture),
      _themeParent(other._themeParent), _themeLayout(other._themeLayout), _boardTheme1(other._boardTheme1),
      _boardTheme2(other._boardTheme2), _bannerLayout(other._bannerLayout), _bannerLabel(other._bannerLabel),
      _starObject(other._starObject), _buyButton(other._buyButton), _buyButtonLayout(other._buyButtonLayout),
      _buyButtonLabel(other._buyButtonLabel), _buyButtonPriceIcon(other._buyButtonPriceIcon),
      _buyButtonCheckedSprite(other._buyButtonCheckedSprite), _timerTextLabel(other._timerTextLabel),
      _alignTimer(other._alignTimer) {}

ENGINE_REMAP_REFERENCES(StoreEventContainerSmall, engine::Behaviour)

void StoreEventContainerSmall::Setup(std::shared_ptr<StoreEventContainerPayload> payload) {
    _payload = std::move(payload);
    if (!_payload) return;
    const StoreEventContainerPayload& p = *_payload;
    const auto& a = p.cellAppearancePayload;
    using A = ShopEventContainerCellAppearancePayload;
    ColourDealCell(a, _fill.get(), _titleText.get(), _descriptionText.get());
    if (_boardTheme1.title && _boardTheme2.title) {
        UI::Store::Colour(_boardTheme1.title.get(), A::ToColor(a.boardThemeColor), A::ToColor(a.boardThemeEffectColor));
        UI::Store::Colour(_boardTheme2.title.get(), A::ToColor(a.boardThemeColor), A::ToColor(a.boardThemeEffectColor));
    }
    ShowDealTimer(_timerTextLabel.get(), _alignTimer.get());

    // At most one of the two pointers is set, chosen by useCharacter, since the payload carries
    // both models with defaults. Both are null when the chosen id has no row, and the texts below
    // then become empty.
    const Characters::Model* character = p.useCharacter ? CharacterRow(p.character.charID) : nullptr;
    const Info::Boards::Board* board = p.useCharacter ? nullptr : BoardRow(p.board.boardID);
    if (engine::ui::Label* title = _titleText.get())
        title->SetText(character ? Localized(character->name) : board ? Localized(board->name) : std::string());

    if (!_wideCell) {
        if (auto* banner = _bannerLayout.get()) banner->gameObject()->SetActive(false);
        UpdateButton();
        CreateRenderTexture();
        return;
    }
    if (engine::ui::Label* description = _descriptionText.get())
        description->SetText(character ? Localized(character->characterLimitedDescription.value_or(""))
                             : board   ? Localized(board->limitedDescription)
                                       : std::string());
    if (auto* banner = _bannerLayout.get()) {
        banner->gameObject()->SetActive(a.showBanner);
        if (a.showBanner) {
            if (engine::ui::Label* label = _bannerLabel.get()) {
                if (a.bannerType == EventSaleBannerType::NewOutfit) label->SetText(Localized("STORE_NEW_OUTFIT"));
                if (a.bannerType == EventSaleBannerType::MostPopular)
                    label->SetText(Localized("MOST_POPULAR_STICKER_TITLE"));
            }
            banner->Align(true);
        }
    }
    if (p.isBoardBundle) {
        const std::vector<HoverboardThemes::HoverboardTheme>* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(p.board.boardID);
        ThemeRow* rows[] = {&_boardTheme1, &_boardTheme2};
        // There are two rows at most, and a row without a theme keeps its template look. With one
        // theme, i = 1 meets size() = 1 and the loop ends; with no theme list it ends at i = 0.
        for (size_t i = 0; i < 2; ++i) {
            if (!themes || i >= themes->size()) break;
            const auto& theme = (*themes)[i];
            if (engine::ui::Sprite* icon = rows[i]->icon.get()) {
                icon->SetSpriteName(theme.iconName);
                icon->SetColor(theme.buttonIconColor);
            }
            if (engine::ui::Sprite* background = rows[i]->background.get()) background->SetColor(theme.buttonBgColor);
            if (engine::ui::Label* title = rows[i]->title.get()) title->SetText(Localized(theme.title));
            if (engine::GameObject* tick = rows[i]->checkmark.get())
                tick->SetActive(BoardManager::IsThemeOwned(p.board.boardID, theme.identifier));
        }
        if (auto* layout = _themeLayout.get()) layout->Align(true);
    }
    // Rows are shown or hidden before _rightLayout aligns, so the alignment runs with their final
    // visibility. For a deal that is not a bundle this hides rows left visible by an earlier
    // payload.
    if (engine::GameObject* themes = _themeParent.get()) themes->SetActive(p.isBoardBundle);
    if (auto* layout = _rightLayout.get()) layout->Align(true);
    UpdateButton();
    CreateRenderTexture();
}

// Each setup object is made once and then kept, so the repeated Setup calls after a purchase or
// unlock redraw texts and button without building the model again.
void StoreEventContainerSmall::CreateRenderTexture() {
    if (!_payload) return;
    const Menus::CameraSettings settings = UI::Store::ClearCamera();
    if (_payload->useCharacter) {
        if (_characterRenderTexture) return;
        const EventModelCharacter& c = _payload->character;
        _characterRenderTexture = std::make_shared<Menus::CharacterRenderTextureSetup>();
        _characterRenderTexture->Setup(c.charID, c.charOutfitIndex, _texture.get(),
                                       {c.GetRenderTextureObject(_wideCell), _starObject}, &settings, false, true,
                                       true);
    } else {
        if (_boardRenderTexture) return;
        Menus::RenderTextureObject model = _payload->board.GetRenderTextureObject(_wideCell);
        // model is a local copy, so the delay stays out of the payload. A random delay between 0
        // and 1 keeps several board cells from moving in step.
        model.animationDelay = Tessal::Common::Utility::TRandom::Range(0.0f, 1.0f);
        _boardRenderTexture = std::make_shared<Menus::BoardRenderTextureSetup>();
        _boardRenderTexture->Setup(_payload->isBoardBundle, _texture.get(), {model, _starObject}, &settings, false,
                                   true);
    }
}

// A board without custom themes counts as complete, and one missing theme is enough for false.
// Whether the board itself is owned is not part of the answer.
bool StoreEventContainerSmall::IsHoverboardThemesOwned() const {
    if (!_payload) return false;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(_payload->board.boardID);
    if (!themes) return true;
    for (const auto& theme : *themes)
        if (!BoardManager::IsThemeOwned(_payload->board.boardID, theme.identifier)) return false;
    return true;
}

// For a bundle the themes alone decide. Someone who owns the board but only one of its two themes
// is not an owner here, which leaves the button open for the upgrade state.
bool StoreEventContainerSmall::IsOwned() const {
    if (!_payload) return false;
    if (_payload->useCharacter) return CharacterManager::IsCharacterOwned(_payload->character.charID);
    if (_payload->isBoardBundle) return IsHoverboardThemesOwned();
    return BoardManager::IsBoardOwned(_payload->board.boardID);
}

std::string StoreEventContainerSmall::GetPriceTypeIconName(Unlock type) {
    return StoreCellBuyButton::PriceIconName(type);
}

void StoreEventContainerSmall::UpdateButton() {
    if (!_payload) return;
    const StoreEventContainerPayload& p = *_payload;
    m_buyButton.ShowPriceIcon(false);
    if (IsOwned()) {
        const bool birthday = !p.useCharacter && p.board.boardID == Info::Boards::BoardId::birthdayBoard01;
        m_buyButton.ShowOwned(Localized(birthday ? "STORE_CELL_UNLOCKED" : "STORE_CELL_PURCHASED"));
    } else {
        m_buyButton.ShowForSale();
        switch (p.cellAppearancePayload.buttonAction) {
        case Action::RedirectToScreen:
        case Action::OpenPopup:
            // The bundle products are watched in the upgrade state too: buying one there
            // grants the themes without any unlock event, and only its success tells.
            if (p.isBoardBundle) {
                // The ids are kept so that OnEnable's purchase handler can recognise them: the
                // board's own product plus up to two bundle tiers that contain it.
                _purchaseID = InAppData::ConvertBoardTypeToDynamicPurchaseId(p.board.boardID);
                for (const std::string& id : InAppData::GetInAppBoardBundleTiers()) {
                    // The first two matches in tier order win. If tiers A, B and C all contain the
                    // board, A and B are stored and the loop ends before C is looked up. On a
                    // later pass both are already set, so it ends at once.
                    if (!_boardBundle1PurchaseID.empty() && !_boardBundle2PurchaseID.empty()) break;
                    const InAppData::Product product = InAppData::Find(id);
                    if (!product || !product->bundleContents) continue;
                    bool contains = false;
                    for (const auto& item : *product->bundleContents)
                        contains |= item.isBoardTypeValid && item.boardId() == p.board.boardID;
                    if (!contains) continue;
                    if (_boardBundle1PurchaseID.empty())
                        _boardBundle1PurchaseID = id;
                    else if (_boardBundle2PurchaseID.empty())
                        _boardBundle2PurchaseID = id;
                }
            }
            if (p.isBoardBundle && BoardManager::IsBoardOwned(p.board.boardID) && !IsHoverboardThemesOwned())
                m_buyButton.SetLabel(Localized("STORE_CELL_UPGRADE"));
            else
                m_buyButton.SetLabel(Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
            break;
        case Action::Buy:
            ShowDealPrice(m_buyButton, p, _priceType, _purchaseID);
            break;
        }
    }
    m_buyButton.Align();
}

void StoreEventContainerSmall::OnButtonClicked() {
    // An owned item is not sold again, whatever state its button is in.
    if (!_payload || IsOwned()) return;
    TapCellDeal(*this, /*ownedBundleBoardOpensLimitedBoard=*/true);
}

// The span becomes a fixed end, so Update works out the time left afresh and time spent disabled
// still counts. Setup does not touch it: a repeated Setup keeps the countdown, and a different
// deal needs its own call.
void StoreEventContainerSmall::SetEndtime(TimeSpan timeLeft) {
    _endTime = DealEndTime(timeLeft);
}

void StoreEventContainerSmall::SetTimeRemaining(TimeSpan ts) {
    ShowDealTimeLeft(ts, _alignTimer.get());
}

void StoreEventContainerSmall::Update() {
    SetTimeRemaining(DealTimeLeft(_endTime));
}

// Ownership may have changed while the cell was disabled and listening to nothing, so the button
// is refreshed first. The check on _connections keeps a second enable from subscribing twice.
void StoreEventContainerSmall::OnEnable() {
    if (_payload) UpdateButton();
    if (!_connections.empty()) return;
    // Without a manager at this moment the purchase subscription is left out, and it is tried
    // again only after a disable and the next enable.
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance())
        _connections.Add(manager->onPurchaseSuccess.Subscribe([this](const std::string& productId, bool) {
            if (!_payload) return;
            if (productId == _purchaseID || productId == _boardBundle1PurchaseID ||
                productId == _boardBundle2PurchaseID)
                Setup(_payload);
        }));
    // useCharacter is checked as well as the id, because a board payload still holds a default
    // charID. Without that check, unlocking slick would set up board cells left at the default.
    _connections.Add(CharacterManager::characterUnlocked.Subscribe([this](Characters::CharacterId id, bool) {
        if (_payload && _payload->useCharacter && _payload->character.charID == id) Setup(_payload);
    }));
    _connections.Add(BoardManager::boardUnlocked.Subscribe([this](Info::Boards::BoardId id) {
        if (_payload && !_payload->useCharacter && _payload->board.boardID == id) Setup(_payload);
    }));
}

// The handlers capture this, so they must not outlive the cell's active time. Emptying
// _connections is also what lets OnEnable subscribe again.
void StoreEventContainerSmall::OnDisable() {
    _connections.Clear();
}
