// The free-stuff screen's template: the column in a clipping panel and the templates
// it copies: the header, the section divider, a row, the big and small cards and the
// link cell.
#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/IgnoreLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/rewards/freestuff/CoinEarnerVideoAds.h"
#include "ui/rewards/freestuff/FreeStuffCells.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"

#include <memory>
#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using namespace UI::Screens::FreeStuffScreenInternal;

// Gives the root its widget and size before anything else, so each builder below starts from a
// sized object. The asset comes back inactive, as it is only a pattern to copy and must not appear
// by itself.
engine::GameObject* Asset(std::string name, int32_t width, int32_t height) {
    engine::GameObject* go = engine::GameObject::CreateAsset(std::move(name));
    go->AddComponent<engine::ui::Widget>()->SetDimensions(width, height);
    go->SetActive(false);
    return go;
}

// The action is a plain function pointer, so it can't capture the cell. The cell travels as target
// and the action casts it back, which means target must really be of the type the action casts to.
Sprite* Tappable(engine::GameObject& parent, std::string name, int32_t width, int32_t height, engine::Vector3 at,
                 engine::Component& target, void (*action)(engine::Component&), std::string actionName) {
    Sprite* fill =
        uitemplate::ButtonPart(parent, std::move(name), width, height, 8, at, target, action, std::move(actionName));
    // A drag that starts on a button scrolls the column.
    fill->gameObject()->AddComponent<engine::ui::DragScrollView>();
    return fill;
}

// The icon's frame: the icon sprite keeps its shape inside it whatever its atlas size.
engine::ui::Widget* IconFrame(engine::GameObject& root, Sprite*& icon, int32_t width, int32_t height,
                              engine::Vector3 at) {
    // The frame is returned and the icon comes back through the reference, because callers need
    // both: the icon goes into the cell's field, and the big cell keeps the frame as well.
    auto* frame = WidgetPart<engine::ui::Widget>(root, "IconFrame", width, height, 4, at);
    icon = WidgetPart<Sprite>(*frame->gameObject(), "Icon", 32, 32, 4);
    auto* fit = icon->gameObject()->AddComponent<UI::Generic::FitSpriteToWidget>();
    fit->_spriteToFit = icon;
    fit->_widgetContainer = frame;
    return frame;
}

// The glow, outline and background every cell stands on; the glow is wider and taller
// than the background by its margin.
template <class C>
void Backing(engine::GameObject& root, C& cell, int32_t width, int32_t height, int32_t glowMargin) {
    // The three sprites share one centre and take depths 1 to 3, so a cell's own contents start at
    // 4. For a 220 by 90 cell with margin 8 the glow is 228 by 98 and the outline 222 by 92, which
    // shows 4 units of glow and 1 unit of outline on each side of the background.
    cell._glowSprite = WidgetPart<Sprite>(root, "Glow", width + glowMargin, height + glowMargin, 1);
    cell._outlineSprite = WidgetPart<Sprite>(root, "Outline", width + 2, height + 2, 2);
    cell._backgroundSprite = WidgetPart<Sprite>(root, "Background", width, height, 3);
}

// Where a cell keeps its video button's parts.
struct VideoButtonRefs {
    // References to the cell's own fields, so VideoButton fills the cell directly. The structure
    // is built in the call and must not outlive the cell. Callers list the fields by position, and
    // tv, spinner and noConnection have the same type, so swapping two of them still compiles but
    // puts the wrong mark in each field.
    engine::Ref<UIButtonOverlayOff>& overlay;
    engine::Ref<UI::Generic::Layout::Layout>& layout;
    engine::Ref<engine::GameObject>& tv;
    engine::Ref<engine::GameObject>& spinner;
    engine::Ref<engine::GameObject>& noConnection;
    engine::Ref<Label>& label;
};

// A video button's look and its contents in a row: the television, the spinner, the
// no-video mark and the label.
void VideoButton(Sprite& button, int32_t width, const VideoButtonRefs& into) {
    auto* overlay = button.gameObject()->AddComponent<UIButtonOverlayOff>();
    overlay->_fillSprite = &button;
    into.overlay = overlay;
    // The marks and the label hang under a child of their own, so the layout arranges them and
    // leaves the button's sprite alone. They are all created at the same spot, and it is the
    // layout that puts them side by side.
    engine::GameObject* contents = Part(*button.gameObject(), "Contents");
    into.layout = contents->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    into.tv = WidgetPart<Sprite>(*contents, "TvIcon", 16, 14, 9)->gameObject();
    into.spinner = WidgetPart<Sprite>(*contents, "Spinner", 14, 14, 9)->gameObject();
    into.noConnection = WidgetPart<Sprite>(*contents, "NoConnection", 14, 14, 9)->gameObject();
    // The 24 units taken off leave room for one mark. On a 120 wide button the label gets 96, and
    // with the 16 wide television that makes 112. With all three marks showing, the row would need
    // 140.
    into.label = WidgetPart<Label>(*contents, "Label", width - 24, 18, 9);
}

// Shared by the big and the small cell. It works for a type that has the fields filled here and an
// OnButtonClick method, and the compiler checks that for each type used. The icon frame is
// returned rather than stored, since only the big cell has a field for it.
template <class C>
engine::ui::Widget* Card(engine::GameObject& root, C& card, int32_t width, int32_t height, engine::Vector3 buttonAt,
                         int32_t buttonWidth, int32_t iconFrameWidth, int32_t iconFrameHeight) {
    Backing(root, card, width, height, 8);
    Sprite* icon = nullptr;
    engine::ui::Widget* frame =
        IconFrame(root, icon, iconFrameWidth, iconFrameHeight, {-width / 2.0f + 28.0f, 10.0f, 0.0f});
    card._iconSprite = icon;
    // Places are measured from the card's centre with y upwards. On the 220 by 90 card the title
    // is 160 wide, centred at x 20 and y 31, so it runs from -60 to 100 and leaves the left side
    // to the icon, whose frame is centred at x -82.
    card._titleLabel = WidgetPart<Label>(root, "Title", width - 60, 18, 5, {20.0f, height / 2.0f - 14.0f, 0.0f});
    card._descriptionLabel = WidgetPart<Label>(root, "Description", width - 60, 30, 5, {20.0f, 4.0f, 0.0f});
    // The lambda captures nothing, so that it converts to the function pointer Tappable takes. The
    // cast to C is valid because this same card is passed as the target.
    Sprite* button = Tappable(
        root, "Button", buttonWidth, 26, buttonAt, card,
        [](engine::Component& c) { static_cast<C&>(c).OnButtonClick(); }, "FreeStuffCard.OnButtonClick");
    VideoButton(*button, buttonWidth,
                {card._buttonOverlayOff, card._buttonLayout, card._tvIconWidget, card._loadingSpinner,
                 card._noConnectionSprite, card._buttonLabel});
    return frame;
}

engine::GameObject* BigCell() {
    engine::GameObject* root = Asset("FreeStuffContainerBig", 220, 90);
    auto* cell = root->AddComponent<FreeStuffContainerBig>();
    cell->_iconWidget =
        Card(*root, *cell, 220, 90, {40.0f, -28.0f, 0.0f}, 120, FreeStuffContainerBig::ICON_WIDGET_SIZE_BIG,
             FreeStuffContainerBig::ICON_WIDGET_SIZE_SMALL);
    // Centred at x -80, almost on top of the icon frame at -82. The two share one place on the
    // card, and nothing in this template hides either of them.
    cell->_logoCharacterTexture =
        WidgetPart<Sprite>(*root, "LogoCharacter", 50, 60, 4, {-80.0f, 0.0f, 0.0f})->gameObject();
    // Sits on the left end of the button: the button spans x -20 to 100 and this icon -17 to -3.
    // Depth 9 keeps it above the button's 8.
    cell->_facebookIcon = WidgetPart<Sprite>(*root, "SocialIcon", 14, 14, 9, {-10.0f, -28.0f, 0.0f})->gameObject();
    cell->_coinSprites = WidgetPart<Sprite>(*root, "Coins", 30, 20, 4, {-60.0f, -20.0f, 0.0f})->gameObject();
    // Three glints around the login cell's logo, each a sparkle and a flare played together.
    for (const engine::Vector3 at : {engine::Vector3{-96.0f, 24.0f, 0.0f}, engine::Vector3{-64.0f, 30.0f, 0.0f},
                                     engine::Vector3{-70.0f, -12.0f, 0.0f}})
        cell->_starPosition.emplace_back(Part(*root, "StarPosition", at));
    // A separate asset that the cell only refers to, not a child of the card. It isn't made
    // through Asset, so it gets no widget of its own and isn't switched off here.
    engine::GameObject* star = engine::GameObject::CreateAsset("GlintStar");
    for (const char* name : {"Sparkle", "Flare"}) {
        auto* animation = WidgetPart<Sprite>(*star, name, 12, 12, 10)->gameObject()->AddComponent<engine::Animation>();
        // With automatic play off, a glint runs only when code starts it. The clip has to be added
        // before SetClip, since GetClip looks it up by the name it was added under. Both parts get
        // clips of equal length, so when started together they end together.
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>("glint", 0.5f), "glint");
        animation->SetClip(animation->GetClip("glint"));
    }
    cell->_glintStarPrefab = star;
    return root;
}

engine::GameObject* SmallCell() {
    engine::GameObject* root = Asset("FreeStuffContainerSmall", 70, 100);
    auto* cell = root->AddComponent<FreeStuffContainerSmall>();
    // The 64 wide button leaves 3 units on each side of the card. Its lower edge is at y -49, one
    // unit above the card's bottom at -50.
    Card(*root, *cell, 70, 100, {0.0f, -36.0f, 0.0f}, 64, 40, 40);
    return root;
}

// The daily video: the card, its button with the television, spinner and no-video
// marks, and the prize shown under a twinkling star (coins drawn as two pouches).
engine::GameObject* DailyVideoCell() {
    engine::GameObject* root = Asset("CoinEarnerVideoAds", 220, 90);
    auto* cell = root->AddComponent<CoinEarnerVideoAds>();
    // Has to come before the collider below, which takes its size from the background sprite made
    // here.
    Backing(*root, *cell, 220, 90, 8);
    cell->_title = WidgetPart<Label>(*root, "Title", 140, 18, 5, {30.0f, 31.0f, 0.0f});
    cell->_description = WidgetPart<Label>(*root, "Description", 140, 30, 5, {30.0f, 4.0f, 0.0f});
    // The whole card takes the tap: the button's look turns its own collider off
    // while no video is ready, and a tap then tries again.
    root->AddComponent<engine::ui::BoxCollider>()->FitToWidget(cell->_backgroundSprite.get());
    root->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<CoinEarnerVideoAds&>(c).OnClick(); },
        "CoinEarnerVideoAds.OnClick");
    root->AddComponent<engine::ui::DragScrollView>();
    Sprite* button = WidgetPart<Sprite>(*root, "Button", 120, 26, 8, {40.0f, -28.0f, 0.0f});
    VideoButton(*button, 120,
                {cell->_buttonOverlayController, cell->_buttonLayout, cell->_tvObject, cell->_loadingSprite,
                 cell->_noConnectionSprite, cell->_buttonText});
    cell->_prizeContent = Part(*root, "PrizeContent", {-70.0f, 0.0f, 0.0f});
    // Same depth as the icon template below. The star template is at 7 and its two parts at 8, so
    // the star stays above the prize icon.
    cell->_prizeIconDepth = 6;
    // This and the star are patterns kept inside the cell, so they are copied along with it. Both
    // are switched off so that the patterns themselves don't show on the card.
    Sprite* icon = WidgetPart<Sprite>(*root, "IconTemplate", 52, 52, 6);
    icon->gameObject()->SetActive(false);
    cell->_iconTemplate = icon;
    engine::GameObject* star = WidgetPart<Sprite>(*root, "StarTemplate", 20, 20, 7)->gameObject();
    for (const char* name : {"Sparkle", "Glint"}) {
        auto* animation = WidgetPart<Sprite>(*star, name, 12, 12, 8)->gameObject()->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.6f), "twinkle");
        animation->SetClip(animation->GetClip("twinkle"));
    }
    star->SetActive(false);
    cell->_starTemplate = star;
    // Holds just what differs between the entries; the star's place is the same for all of them.
    // Coins is listed twice, once for each pouch, with centres 16 units apart across and 8 in
    // height. A lookup by type must therefore take every match and not stop at the first.
    struct Setup {
        VideoAdPrizeType type;
        engine::Vector3 at;
    };
    for (const Setup& s :
         {Setup{VideoAdPrizeType::SuperMysteryBox, {}}, Setup{VideoAdPrizeType::MysteryBox, {}},
          Setup{VideoAdPrizeType::MiniMysteryBox, {}}, Setup{VideoAdPrizeType::Keys, {}},
          Setup{VideoAdPrizeType::DailyVideoPrize, {}}, Setup{VideoAdPrizeType::Coins, {-8.0f, 4.0f, 0.0f}},
          Setup{VideoAdPrizeType::Coins, {8.0f, -4.0f, 0.0f}}}) {
        EarnCoinButtonPrizeIconSetup setup;
        setup._prizeType = s.type;
        setup._iconPosition = s.at;
        setup._starPosition = {18.0f, 18.0f, 0.0f};
        cell->_prizeIconSetups.push_back(setup);
    }
    return root;
}

engine::GameObject* LinkCell() {
    engine::GameObject* root = Asset("FreeStuffSocialContainer", 70, 70);
    auto* cell = root->AddComponent<FreeStuffSocialContainer>();
    Backing(*root, *cell, 70, 70, 6);
    root->AddComponent<engine::ui::BoxCollider>()->FitToWidget(cell->_backgroundSprite.get());
    root->AddComponent<engine::ui::ClickEvent>()->Add(
        *cell, [](engine::Component& c) { static_cast<FreeStuffSocialContainer&>(c).OnClick(); },
        "FreeStuffSocialContainer.OnClick");
    root->AddComponent<engine::ui::DragScrollView>();
    cell->_iconSprite = WidgetPart<Sprite>(*root, "Icon", 28, 28, 4, {0.0f, 14.0f, 0.0f});
    // The logo and the title below share the same position, so they are alternatives for one spot.
    cell->_logoSprite = WidgetPart<Sprite>(*root, "Logo", 50, 14, 4, {0.0f, -6.0f, 0.0f});
    cell->_titleLabel = WidgetPart<Label>(*root, "Title", 64, 14, 5, {0.0f, -6.0f, 0.0f});
    engine::GameObject* button = Part(*root, "Button", {0.0f, -24.0f, 0.0f});
    cell->_buttonLayout = button->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_noPriceLabel = WidgetPart<Label>(*button, "NoPrice", 60, 14, 6);
    // The price group is one item in the outer layout and has a layout of its own inside. Its
    // parts are 24, 24 and 12 wide, 60 together, the same width as the label without a price.
    engine::GameObject* coins = Part(*button, "Coins");
    cell->_buttonLayoutCoins = coins->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_buttonGetLabel = WidgetPart<Label>(*coins, "Get", 24, 14, 6);
    cell->_buttonLabel = WidgetPart<Label>(*coins, "Amount", 24, 14, 6);
    cell->_buttonCoinSprite = WidgetPart<Sprite>(*coins, "Coin", 12, 12, 6);
    // Reaches x 36, one unit past the card's edge at 35 but still within the glow, which ends at
    // 38.
    cell->_logoPouchSprite = WidgetPart<Sprite>(*root, "Pouch", 16, 16, 6, {28.0f, 26.0f, 0.0f});
    return root;
}

engine::GameObject* Row() {
    // As tall as a small cell. Three cells of 70 take 210 of the 220 units, while a fourth would
    // not fit.
    engine::GameObject* root = Asset("Row", 220, 100);
    root->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    // The row's own backdrop, beside the cells it takes.
    WidgetPart<Sprite>(*root, "Backdrop", 220, 100, 0)->gameObject()->AddComponent<UI::Generic::Layout::IgnoreLayout>();
    return root;
}

engine::GameObject* Divider() {
    engine::GameObject* root = Asset("SegmentDivider", 220, 24);
    auto* divider = root->AddComponent<SegmentDivider>();
    // Same size as the background but 2 units lower and one depth beneath it, so only a thin strip
    // shows under the divider.
    divider->_backgroundShadow = WidgetPart<Sprite>(*root, "Shadow", 220, 24, 1, {0.0f, -2.0f, 0.0f});
    divider->_background = WidgetPart<Sprite>(*root, "Background", 220, 24, 2);
    divider->_headerLabel = WidgetPart<Label>(*root, "Label", 200, 18, 3);
    return root;
}

engine::GameObject* Header() {
    engine::GameObject* root = Asset("ShopHeader", 220, 60);
    auto* header = root->AddComponent<ShopHeader>();
    header->_headerLabel = WidgetPart<Label>(*root, "Title", 200, 26, 3);
    return root;
}

void Build(engine::GameObject& root) {
    // Added first because the footer is attached to the screen component and the fields below are
    // set on it.
    auto* screen = root.AddComponent<FreeStuffScreen>();
    MenuFooters::Attach(*screen, MenuFooters::SHOP_FOOTER, 2);
    root.AddComponent<engine::ui::Panel>();
    engine::GameObject* view = Part(root, "ScrollView");
    view->AddComponent<engine::ui::Widget>()->SetDimensions(230, 420);
    auto* clip = view->AddComponent<engine::ui::Panel>();
    clip->SetDepth(2);
    clip->SetClipping(engine::ui::Clipping::Clip);
    // Repeats the view's 230 by 420, so change the two together. A card's glow is 228 wide and
    // just fits; a wider one would be cut at the sides.
    clip->SetBaseClipRegion({0, 0, 230, 420});
    auto* scroll = view->AddComponent<engine::ui::ScrollView>();
    scroll->movement = engine::ui::Movement::Vertical;
    scroll->disableDragIfFits = true;
    screen->_scrollView = scroll;
    // The clip region's top edge is at y 210, so the column starts 10 units below it.
    engine::GameObject* column = Part(*view, "Content", {0.0f, 200.0f, 0.0f});
    screen->_contentLayout = column->AddComponent<UI::Generic::Layout::VerticalLayout>();
    // The templates are assets held by reference, not children of the column, so the layout
    // doesn't count them as entries.
    screen->_shopHeaderPrefab = Header();
    screen->_segmentDividerPrefab = Divider();
    screen->_smallContainerLayout = Row();
    screen->_bigContainerPrefab = BigCell();
    screen->_smallContainerPrefab = SmallCell();
    screen->_socialContainerPrefab = LinkCell();
    screen->_dailyVideoPrefab = DailyVideoCell();
}

} // namespace

std::string FreeStuffScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::FREE_STUFF_SCREEN);
}

// Build adds the screen component itself, so the root should come without one.
void FreeStuffScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
