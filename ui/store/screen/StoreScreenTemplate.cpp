// The store's template, built in code: a clipping scroll panel over the screen with
// the column the list is built into, and the templates the list is made of, kept
// inactive under the screen for it to copy.
#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "store/promotions/PromotionKinds.h"
#include "store/views/StoreViewHelpers.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/resizers/ScrollViewHeightResizer.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/TableLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/popups/FirstPurchaseBonusPopup.h"
#include "ui/store/popups/StorePopupTemplates.h"
#include "ui/store/screen/StoreCellTemplates.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/cells/DoubleCoinsCell.h"
#include "ui/store/screen/cells/StarterPack.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"
#include "ui/store/screen/cells/WeekendSaleBanner.h"
#include "ui/store/screen/deals/StoreBundleContainer.h"
#include "ui/store/screen/deals/StoreEventContainerSmall.h"
#include "ui/store/screen/deals/StoreEventFillerContainerSmall.h"
#include "ui/store/screen/deals/StorePromotionsContainer.h"
#include "ui/store/welcomepack/WelcomePackTemplates.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;
namespace layout = UI::Generic::Layout;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Widths in this template derive from this value or are fixed to suit it. Full-width cells use
// kWidth - 8 = 232, which leaves 4 units on either side, and positions count from the centre, so
// the screen runs from -120 to 120.
constexpr int32_t kWidth = 240;
// The height the fixed positions are worked out for, with y from -240 at the bottom to 240 at the
// top. The resizer set up in Build adapts the list to the height the root really has.
constexpr float kDesignHeight = 480.0f;
// Without the first-purchase banner: 50 for the top bar above, 30 for the footer below.
constexpr float kListHeight = 400.0f;
// The list's middle, lowered because the top bar takes more room than the footer: the top edge is
// 240 - 50 = 190, the bottom edge -240 + 30 = -210, and (190 - 210) / 2 = -10. It must change
// together with kListHeight, or the list slides under one of the bars.
constexpr float kListCentre = -10.0f;

// The box given here is a hard limit: text that is too long is shrunk to stay on its one line, not
// wrapped or cut. A label's neighbours can therefore be placed by its width and height, whatever
// the language or price.
ui::Label* LabelPart(GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                     Vector3 position = {}) {
    auto* label = WidgetPart<ui::Label>(parent, std::move(name), width, height, depth, position);
    label->SetOverflowMethod(ui::Overflow::ShrinkContent);
    label->SetMaxLineCount(1);
    return label;
}

// A touch area on the sprite: its click calls the method, its drags scroll the list.
void Touchable(ui::Widget& widget, engine::Component& target, ui::ClickEvent::Method method, std::string name) {
    // The collider takes its size from the widget, so the widget must have its final size before
    // this runs. The drag component gets no scroll view here, unlike the one on the screen's
    // ScrollArea in Build.
    GameObject* object = widget.gameObject();
    object->AddComponent<ui::BoxCollider>()->FitToWidget(&widget);
    // The method receives the target as a plain Component and the callers' lambdas downcast it
    // with static_cast, which checks nothing at run time. The target passed in must be exactly of
    // the type the lambda casts to.
    object->AddComponent<ui::ClickEvent>()->Add(target, method, std::move(name));
    object->AddComponent<ui::DragScrollView>();
}

// A button sprite with its overlay look, touchable like any other.
UIButtonOverlayOff* OverlayButton(GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                                  Vector3 position, engine::Component& target, ui::ClickEvent::Method method,
                                  std::string methodName) {
    // The one sprite serves as the button's fill, as the look's _fillSprite and as the widget the
    // touch area is fitted to. The look is returned instead of the sprite, and callers reach the
    // button's object through it to add their label and icons.
    auto* sprite = WidgetPart<ui::Sprite>(parent, std::move(name), width, height, depth, position);
    auto* look = sprite->gameObject()->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = sprite;
    Touchable(*sprite, target, method, std::move(methodName));
    return look;
}

// The row layout sits on the timer's own object and places the frame, the clock and the time label
// beside each other, so these parts get no positions of their own. The position given moves the
// whole timer.
AlignTimer* TimerPart(GameObject& parent, Vector3 position) {
    GameObject* object = Part(parent, "Timer", position);
    auto* timer = object->AddComponent<AlignTimer>();
    auto* row = object->AddComponent<layout::HorizontalLayout>();
    timer->_timeLayout = row;
    timer->_clockFrame = WidgetPart<ui::Sprite>(*object, "ClockFrame", 12, 12, 12);
    timer->_animatedClock = WidgetPart<ui::Sprite>(*object, "Clock", 10, 10, 13);
    timer->_timeLabel = LabelPart(*object, "Time", 50, 12, 13);
    return timer;
}

// What a preview draws: an anchor the set-up dresses with the deal's model.
Menus::RenderTextureObject PreviewObject(GameObject& templates, std::string name) {
    // The name is copied into the object first and then moved into the anchor, so the entry and
    // its anchor carry the same name. Swapping the two lines would leave the entry's name
    // unspecified.
    Menus::RenderTextureObject object;
    object.name = name;
    object.prefab = Part(templates, std::move(name));
    return object;
}

// The shadow is centred on the background's bottom edge, at y -10, one depth behind it: of its 3
// units half is hidden and half shows below. The title keeps 10 units clear on either side (240 -
// 20 = 220).
GameObject* DividerTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "SegmentDivider", kWidth, 20, 5);
    GameObject* object = background->gameObject();
    auto* divider = object->AddComponent<SegmentDivider>();
    divider->_background = background;
    divider->_backgroundShadow = WidgetPart<ui::Sprite>(*object, "Shadow", kWidth, 3, 4, {0, -10, 0});
    divider->_headerLabel = LabelPart(*object, "Title", kWidth - 20, 16, 6);
    return object;
}

// The header holds a pointer to the divider template, so the divider has to exist first. A banner
// passed in is taken over: it leaves its old parent and becomes the header's child.
GameObject* HeaderTemplate(GameObject& templates, GameObject* divider, GameObject* banner = nullptr) {
    ui::Widget* widget = WidgetPart<ui::Widget>(templates, "ShopHeader", kWidth, 100, 1);
    GameObject* object = widget->gameObject();
    auto* header = object->AddComponent<ShopHeader>();
    // From the top: the title, the first-purchase banner's room, the divider on the
    // bottom edge (placed by the header, 2 units up).
    header->_headerLabel = LabelPart(*object, "Title", 140, 24, 4, {-40, 37, 0});
    // One texture and one preview anchor stand in for three characters. The king and vidoza fields
    // are copied from the rivet ones, so they must be assigned after them; dressing the anchor or
    // hiding the texture for one character affects the others too.
    header->_rivetTexture = WidgetPart<ui::TextureWidget>(*object, "Character", 90, 90, 3, {70, 0, 0});
    header->_rivetObjects = {PreviewObject(templates, "HeaderCharacter")};
    header->_kingObjects = header->_rivetObjects;
    header->_vidozaObjects = header->_rivetObjects;
    header->_kingTexture = header->_rivetTexture;
    header->_vidozaTexture = header->_rivetTexture;
    header->_segmentDividerPrefab = divider;
    // The store's header carries the first-purchase banner; the other screens' an empty
    // section. It lies between the title and the divider, clear of both.
    const Vector3 bannerPosition{0, -5, 0};
    if (banner) {
        // The banner arrives as a child of the templates object, where it was built. It is moved
        // under the header so that a copy of the header brings its banner along.
        banner->transform()->SetParent(object->transform(), false);
        banner->transform()->SetLocalPosition(bannerPosition);
        // The set-up call needs a BeatBotBanner on the banner's own root object, since
        // GetComponent is asked there and the lambda casts to that type.
        header->_beatBotBannerSetup.push_back({banner->GetComponent<BeatBotBanner>(),
                                               [](engine::Component& c) { static_cast<BeatBotBanner&>(c).Setup(); },
                                               "BeatBotBanner.Setup"});
    } else {
        // With no banner given, an empty object takes its name and place. _beatBotBannerSection is
        // thus set in both cases, and code that switches the section on or off needs no special
        // case for the other screens.
        banner = Part(*object, "BeatBotBanner", bannerPosition);
    }
    // Both kinds of section start hidden, so a fresh header shows the title, the character and the
    // divider until something turns the section on.
    banner->SetActive(false);
    header->_beatBotBannerSection = banner;
    return object;
}

// The fitter of an icon whose art comes in several shapes: the frame, a child of the
// icon, keeps the icon's template size while the art keeps its own shape inside it.
UI::Generic::FitSpriteToWidget* Fitted(ui::Sprite& icon) {
    // The frame copies the icon's width and height at the moment of the call, so the icon must
    // already have its template size. For the purchase cell's 44 x 44 icon the frame is 44 x 44,
    // and later changes to the art do not alter that limit.
    auto* fit = icon.gameObject()->AddComponent<UI::Generic::FitSpriteToWidget>();
    fit->_spriteToFit = &icon;
    fit->SetWidgetContainer(WidgetPart<ui::Widget>(*icon.gameObject(), "Frame", icon.width(), icon.height(), 0));
    return fit;
}

// One template covers the purchase cell's variants: the parts for price, ad, timer, old value,
// sticker and info button are all built, and the cell decides which to show. Depths rise from the
// frame at 10 to the sticker label at 18, and a new part has to find its place in that order.
GameObject* PurchaseCellTemplate(GameObject& templates) {
    // The frame is the cell's root object. It is 74 x 100 and the fill 70 x 96, so 2 units of
    // frame show around the edge. The pointer is held as a Widget and cast back below, which is
    // valid because a Sprite was created here.
    ui::Widget* frameWidget = WidgetPart<ui::Sprite>(templates, "StoreContainerSmall", 74, 100, 10);
    GameObject* object = frameWidget->gameObject();
    auto* cell = object->AddComponent<StoreContainerSmall>();
    cell->_frame = static_cast<ui::Sprite*>(frameWidget);
    cell->_starObject = PreviewObject(templates, "CellStars");
    cell->_fill = WidgetPart<ui::Sprite>(*object, "Fill", 70, 96, 11);
    cell->_glow = WidgetPart<ui::Sprite>(*object, "Glow", 60, 60, 12, {0, 15, 0});
    // The glow, the rays and the star texture share the centre (0, 15) and the same depth, behind
    // the icon at 13. The star texture starts hidden and has to be switched on by whoever fills
    // it.
    cell->_rays.emplace_back(WidgetPart<ui::Sprite>(*object, "Rays", 60, 60, 12, {0, 15, 0}));
    cell->_starTexture = WidgetPart<ui::TextureWidget>(*object, "Stars", 70, 70, 12, {0, 15, 0});
    cell->_starTexture->gameObject()->SetActive(false);
    cell->_icon = WidgetPart<ui::Sprite>(*object, "Icon", 44, 44, 13, {0, 18, 0});
    cell->_iconFitter = Fitted(*cell->_icon);
    cell->_subIconCheckMark = WidgetPart<ui::Sprite>(*object, "CheckMark", 14, 14, 14, {20, 30, 0});
    cell->_subIconEventIcon = WidgetPart<ui::Sprite>(*object, "EventIcon", 14, 14, 14, {-20, 30, 0});
    GameObject* value = Part(*object, "Value", {0, -12, 0});
    cell->_valueLayout = value->AddComponent<layout::VerticalLayout>();
    cell->_valueLabel = LabelPart(*value, "Amount", 66, 12, 14);
    // The old amount and the two lines that strike it out hang under one object, so switching
    // _oldValueSection shows or hides them together. The shadow is one depth above the text and
    // the line one above its shadow.
    GameObject* old = Part(*value, "OldValue", {0, -12, 0});
    cell->_oldValueSection = old;
    cell->_oldValueLabel = LabelPart(*old, "OldAmount", 60, 10, 14);
    cell->_lineThroughShadow = WidgetPart<ui::Sprite>(*old, "LineThroughShadow", 50, 2, 15);
    cell->_lineThrough = WidgetPart<ui::Sprite>(*old, "LineThrough", 50, 2, 16);

    UIButtonOverlayOff* look = OverlayButton(
        *object, "PriceButton", 66, 22, 15, {0, -36, 0}, *cell,
        [](engine::Component& c) { static_cast<StoreContainerSmall&>(c).OnButtonClicked(); },
        "StoreContainerSmall.OnButtonClicked");
    cell->_buttonStateColor = look;
    GameObject* button = look->gameObject();
    // The button's contents sit on a child object with its own row layout, not on the button
    // itself. The layout can then shift the price and the icons without moving the sprite or its
    // touch area.
    GameObject* buttonRow = Part(*button, "ButtonLayout");
    cell->_buttonLayout = buttonRow->AddComponent<layout::HorizontalLayout>();
    cell->_priceLabel = LabelPart(*buttonRow, "Price", 50, 14, 16);
    cell->_priceIcon = WidgetPart<ui::Sprite>(*buttonRow, "PriceIcon", 12, 12, 16);
    cell->_priceIconFitter = Fitted(*cell->_priceIcon);
    cell->_adIcon = WidgetPart<ui::Sprite>(*buttonRow, "AdIcon", 12, 12, 16);
    GameObject* clock = Part(*buttonRow, "ClockIcon");
    cell->_clockIcon = clock;
    cell->_alignTimer = TimerPart(*clock, {});

    // The sticker is centred at y 46 and is 12 high, so it covers 40 to 52 and rises 2 units over
    // the cell's top edge at 50. Its depths, 17 and 18, keep it in front of the rest of the cell.
    GameObject* sticker = Part(*object, "MostPopular", {0, 46, 0});
    cell->_mostPopularSection = sticker;
    cell->_mostPopularLayout = sticker->AddComponent<layout::HorizontalLayout>();
    cell->_mostPopularBackground = WidgetPart<ui::Sprite>(*sticker, "StickerBackground", 70, 12, 17);
    cell->_mostPopularLabel = LabelPart(*sticker, "StickerLabel", 66, 10, 18);
    sticker->SetActive(false);

    // The info button is a second touch area in the cell with a method of its own. It lies in the
    // top right corner, from y 33 to 47, clear of the price button, whose top is at -25. _infoIcon
    // points to the whole object, so hiding it removes the touch area with the picture.
    ui::Sprite* info = WidgetPart<ui::Sprite>(*object, "InfoButton", 14, 14, 16, {28, 40, 0});
    cell->_infoIcon = info->gameObject();
    Touchable(
        *info, *cell, [](engine::Component& c) { static_cast<StoreContainerSmall&>(c).OnInfoButtonClicked(); },
        "StoreContainerSmall.OnInfoButtonClicked");
    info->gameObject()->SetActive(false);
    return object;
}

// Builds both sizes of the event cell from one set of steps. The small cell is 74 x 100, the same
// as a purchase cell, so the two fit the same rows; the wide one fills a line of its own at 232 x
// 120.
GameObject* EventCellTemplate(GameObject& templates, bool wide) {
    const int32_t width = wide ? kWidth - 8 : 74;
    const int32_t height = wide ? 120 : 100;
    ui::Sprite* fill = WidgetPart<ui::Sprite>(templates, wide ? "EventCellBig" : "EventCellSmall", width, height, 10);
    GameObject* object = fill->gameObject();
    auto* cell = object->AddComponent<StoreEventContainerSmall>();
    // The cell has to know its shape, because the description, the themes and the banner are
    // assigned in the wide branch alone. Code that touches those fields must check for the small
    // cell first.
    cell->_wideCell = wide;
    cell->_fill = fill;
    cell->_starObject = PreviewObject(templates, "DealStars");
    // In the wide cell the 110-unit model covers x -110 to 0 and the text column 0 to 110, side by
    // side. In the small cell the model covers y 44 down to -16, and the column starts at -16,
    // directly below it.
    cell->_texture = WidgetPart<ui::TextureWidget>(*object, "Model", wide ? 110 : 70, wide ? 110 : 60, 11,
                                                   {wide ? -55.0f : 0.0f, wide ? 0.0f : 14.0f, 0});
    GameObject* right = Part(*object, "Right", {wide ? 55.0f : 0.0f, wide ? 40.0f : -16.0f, 0});
    auto* column = right->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    cell->_rightLayout = column;
    cell->_titleText = LabelPart(*right, "Title", wide ? 110 : 70, 14, 12);
    if (wide) {
        cell->_descriptionText = LabelPart(*right, "Description", 110, 12, 12);
        GameObject* themes = Part(*right, "Themes");
        cell->_themeParent = themes;
        cell->_themeLayout = themes->AddComponent<layout::VerticalLayout>();
        // Both theme rows are built alike and without a position, since the column layout on their
        // parent spaces them. Within a row the icon sits left at -40, the tick right at 42 and the
        // title between them.
        for (StoreEventContainerSmall::ThemeRow* row : {&cell->_boardTheme1, &cell->_boardTheme2}) {
            ui::Sprite* background = WidgetPart<ui::Sprite>(*themes, "Theme", 100, 16, 12);
            row->background = background;
            row->icon = WidgetPart<ui::Sprite>(*background->gameObject(), "Icon", 12, 12, 13, {-40, 0, 0});
            row->title = LabelPart(*background->gameObject(), "Title", 70, 12, 13);
            row->checkmark =
                WidgetPart<ui::Sprite>(*background->gameObject(), "Tick", 10, 10, 13, {42, 0, 0})->gameObject();
        }
        // The themes and the banner start hidden, so a wide cell without them shows no empty rows
        // or blank strip. The cell has to switch each one on when its deal has something to show
        // there.
        themes->SetActive(false);
        // Half the height puts the banner's centre on the cell's top edge: at y 60 its 14-unit
        // background runs from 53 to 67, half inside the cell and half above.
        GameObject* banner = Part(*object, "Banner", {0, height / 2.0f, 0});
        cell->_bannerLayout = banner->AddComponent<layout::HorizontalLayout>();
        WidgetPart<ui::Sprite>(*banner, "BannerBackground", 90, 14, 14);
        cell->_bannerLabel = LabelPart(*banner, "BannerLabel", 86, 12, 15);
        banner->SetActive(false);
    }
    GameObject* timerRow = Part(*right, "TimerRow");
    timerRow->AddComponent<layout::HorizontalLayout>();
    cell->_timerTextLabel = LabelPart(*timerRow, "EndsIn", wide ? 50 : 30, 10, 12);
    cell->_alignTimer = TimerPart(*timerRow, {});

    // The button is a child of the text column, not of the cell, and gets no position: the column
    // places it with the title and the timer row, so it moves up when parts between them are
    // hidden.
    UIButtonOverlayOff* look = OverlayButton(
        *right, "BuyButton", wide ? 90 : 66, 22, 15, {}, *cell,
        [](engine::Component& c) { static_cast<StoreEventContainerSmall&>(c).OnButtonClicked(); },
        "StoreEventContainerSmall.OnButtonClicked");
    cell->_buyButton = look;
    GameObject* button = look->gameObject();
    GameObject* buttonRow = Part(*button, "ButtonLayout");
    cell->_buyButtonLayout = buttonRow->AddComponent<layout::HorizontalLayout>();
    cell->_buyButtonLabel = LabelPart(*buttonRow, "Label", 56, 14, 16);
    cell->_buyButtonPriceIcon = WidgetPart<ui::Sprite>(*buttonRow, "PriceIcon", 12, 12, 16);
    cell->_buyButtonCheckedSprite = WidgetPart<ui::Sprite>(*buttonRow, "Tick", 12, 12, 16);
    return object;
}

// The filler has the purchase cell's size, 74 x 100, and can stand in a row beside the real deals.
// Its parts have fixed places from top to bottom: the title covers y -4 to -16, the subtitle -17
// to -27, and the button starts at -27, so a taller line of text needs the others moved.
GameObject* FillerTemplate(GameObject& templates) {
    ui::Sprite* fill = WidgetPart<ui::Sprite>(templates, "FillerDeal", 74, 100, 10);
    GameObject* object = fill->gameObject();
    auto* cell = object->AddComponent<StoreEventFillerContainerSmall>();
    cell->_fill = fill;
    cell->_starObject = PreviewObject(templates, "FillerStars");
    // Makes the anchors Token0 to Token4, one per token model. The cell finds them by their place
    // in the list, so the order here has to be kept.
    for (int i = 0; i < 5; ++i)
        cell->_tokenPrefabs.push_back(PreviewObject(templates, "Token" + std::to_string(i)));
    cell->_renderTexture = WidgetPart<ui::TextureWidget>(*object, "Model", 60, 50, 11, {0, 20, 0});
    // The box icon and the model share the centre (0, 20), with the icon one depth in front. They
    // are two ways to fill the same spot, and with both switched on the icon covers the model.
    cell->_icon = WidgetPart<ui::Sprite>(*object, "BoxIcon", 44, 44, 12, {0, 20, 0});
    cell->_icon->SetSpriteName("icon_super_mystery_box");
    cell->_subIconEventIcon = WidgetPart<ui::Sprite>(*object, "EventIcon", 14, 14, 13, {-22, 38, 0});
    cell->_titleText = LabelPart(*object, "Title", 70, 12, 12, {0, -10, 0});
    cell->_subtitleText = LabelPart(*object, "Subtitle", 70, 10, 12, {0, -22, 0});
    cell->_alignTimer = TimerPart(*object, {0, 44, 0});
    UIButtonOverlayOff* look = OverlayButton(
        *object, "BuyButton", 66, 22, 15, {0, -38, 0}, *cell,
        [](engine::Component& c) { static_cast<StoreEventFillerContainerSmall&>(c).OnClick(); },
        "StoreEventFillerContainerSmall.OnClick");
    cell->_buyButton = look;
    GameObject* row = Part(*look->gameObject(), "ButtonLayout");
    cell->_buyButtonLayout = row->AddComponent<layout::HorizontalLayout>();
    cell->_buyButtonLabel = LabelPart(*row, "Label", 40, 14, 16);
    cell->_buyButtonPriceIcon = WidgetPart<ui::Sprite>(*row, "KeyIcon", 12, 12, 16);
    cell->_buyButtonPriceIcon->SetSpriteName("icon_key");
    cell->_buyButtonPurchasedIcon = WidgetPart<ui::Sprite>(*row, "Tick", 12, 12, 16);
    return object;
}

// An empty row: the cells are added by whoever copies it. Three cells of 74 take 222 of its 232
// units, and its height of 100 matches the small cells.
GameObject* RowTemplate(GameObject& templates) {
    ui::Widget* widget = WidgetPart<ui::Widget>(templates, "SmallContainerRow", kWidth - 8, 100, 0);
    // The table fills from its top-left corner: the row's box starts there too, so the
    // column centres the row and its cells with it.
    widget->SetPivot(ui::Pivot::TopLeft);
    auto* table = widget->gameObject()->AddComponent<layout::TableLayout>();
    table->_horizontalPadding = 4.0f;
    table->_verticalPadding = 4.0f;
    return widget->gameObject();
}

// The block has a column layout but no widget and no size, as its extent comes from the cells put
// into it. They are stacked downwards from its origin, like those of the main list.
GameObject* BlockTemplate(GameObject& templates) {
    GameObject* block = Part(templates, "LimitedDeals");
    auto* column = block->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    return block;
}

// The text and the button split the width: the labels run from x -110 to 30 and the button from 35
// to 105. A wider label would reach under the button's touch area.
GameObject* DoubleCoinsTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "DoubleCoinsCell", kWidth - 8, 60, 10);
    GameObject* object = background->gameObject();
    auto* cell = object->AddComponent<DoubleCoinsCell>();
    cell->_titleLabel = LabelPart(*object, "Title", 140, 16, 12, {-40, 12, 0});
    cell->_subTitleLabel = LabelPart(*object, "Subtitle", 140, 12, 12, {-40, -8, 0});
    UIButtonOverlayOff* look = OverlayButton(
        *object, "PriceButton", 70, 24, 12, {70, 0, 0}, *cell,
        [](engine::Component& c) { static_cast<DoubleCoinsCell&>(c).OnPurchaseClicked(); },
        "DoubleCoinsCell.OnPurchaseClicked");
    cell->_priceButton = look;
    GameObject* row = Part(*look->gameObject(), "ButtonLayout");
    cell->_priceButtonLayout = row->AddComponent<layout::HorizontalLayout>();
    cell->_priceButtonLabel = LabelPart(*row, "Price", 56, 14, 13);
    cell->_priceButtonBoughtCheckmark = WidgetPart<ui::Sprite>(*row, "Tick", 12, 12, 13)->gameObject();
    // Stars twinkle in turn around the title.
    for (const Vector3& at : {Vector3{-120, 20, 0}, Vector3{-30, 22, 0}, Vector3{10, -16, 0}, Vector3{-90, -20, 0}})
        cell->_starPosition.emplace_back(Part(*object, "StarAnchor", at));
    // The star is a hidden template within the template: the cell copies it to the anchors above.
    // The animation sits on a child, so what it does to the sparkle leaves the star's own position
    // at the anchor untouched.
    GameObject* star = Part(*object, "StarTemplate");
    auto* twinkle = Part(*star, "Sparkle")->AddComponent<engine::Animation>();
    // Automatic play is turned off so that the cell chooses when each star twinkles. The clip must
    // be added before it is looked up by name and made the default, or the lookup would have
    // nothing to find.
    twinkle->SetPlayAutomatically(false);
    twinkle->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.4f), "twinkle");
    twinkle->SetClip(twinkle->GetClip("twinkle"));
    star->SetActive(false);
    cell->_starPrefab = star;
    return object;
}

// The bundle's icon over its price button on the left; on the right its title over the
// tiles, which fill columns two squares high (a tall tile is a column of its own) from
// the corner below the title, so that nothing lies over the title.
GameObject* StarterPackTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "StarterPack", kWidth - 8, 130, 10);
    GameObject* object = background->gameObject();
    auto* pack = object->AddComponent<StarterPack>();
    pack->_titelLabel = LabelPart(*object, "Title", 160, 16, 12, {30, 52, 0});
    pack->_mainIcon = WidgetPart<ui::Sprite>(*object, "MainIcon", 50, 50, 12, {-78, 10, 0});
    // The table runs from its object, the area's top-left corner (a pivot moves the
    // object to keep the area where it was: the corner is placed after it).
    GameObject* tiles = Part(*object, "Tiles");
    ui::Widget* area = tiles->AddComponent<ui::Widget>();
    // Two tiles of 47 with the 2-unit padding between them need 96 of the 97 units of height, and
    // three columns take 141 of the 150 units of width. From the corner at (-36, 40) the area ends
    // at x 114, just inside the cell's edge at 116, and its top stays 4 units below the title.
    area->SetDimensions(150, 97);
    area->SetPivot(ui::Pivot::TopLeft);
    tiles->transform()->SetLocalPosition({-36, 40, 0});
    auto* table = tiles->AddComponent<layout::TableLayout>();
    table->_horizontalPadding = 2.0f;
    table->_verticalPadding = 2.0f;
    table->_fillVertically = true;
    pack->_cellLayout = table;
    // Five square tiles fill three columns as 2 + 2 + 1. The list keeps them in the order they
    // were made, so the cell at index i is the object named Tile plus i.
    for (int i = 0; i < 5; ++i) {
        ui::Sprite* tile = WidgetPart<ui::Sprite>(*tiles, "Tile" + std::to_string(i), 47, 47, 12);
        // The element is a small bundle of pointers, copied into the list. The widgets themselves
        // belong to the tile's object, so hiding the tile hides its icon and label as well.
        StarterPack::CellElements cell;
        cell.tile = tile;
        cell._cellSprite = WidgetPart<ui::Sprite>(*tile->gameObject(), "ItemIcon", 30, 30, 13);
        cell._cellLabel = LabelPart(*tile->gameObject(), "Amount", 44, 12, 14, {0, -16, 0});
        pack->_cells.push_back(cell);
    }
    UIButtonOverlayOff* look = OverlayButton(
        *object, "PriceButton", 70, 24, 12, {-78, -46, 0}, *pack,
        [](engine::Component& c) { static_cast<StarterPack&>(c).OnBuyClicked(); }, "StarterPack.OnBuyClicked");
    pack->_priceButton = look;
    pack->_priceLabel = LabelPart(*look->gameObject(), "Price", 60, 14, 13);
    return object;
}

// The big deal cells' buy button: the tick, the price icon and the label in a row.
template <class Cell>
void BuyButtonRow(Cell& cell, UIButtonOverlayOff& look) {
    cell._buyButton = &look;
    GameObject* row = Part(*look.gameObject(), "Row");
    cell._buyButtonLayout = row->AddComponent<layout::HorizontalLayout>();
    cell._buyButtonCheckedSprite = WidgetPart<ui::Sprite>(*row, "Tick", 12, 12, 13);
    cell._buyButtonPriceIcon = WidgetPart<ui::Sprite>(*row, "PriceIcon", 12, 12, 13);
    cell._buyButtonLabel = LabelPart(*row, "Label", 60, 14, 13);
}

// The left part holds the texts over the model, the right part the ribbon, the timer and the
// button. Vertically the title ends at y 54, the description covers 52 to 40 and the model starts
// at 40; sideways the model ends at x 30, where the button begins.
GameObject* BundleCellTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "StoreBundleContainer", kWidth - 8, 150, 10);
    GameObject* object = background->gameObject();
    auto* cell = object->AddComponent<StoreBundleContainer>();
    cell->_fill = background;
    cell->_titleText = LabelPart(*object, "Title", 160, 16, 12, {-20, 62, 0});
    cell->_descriptionText = LabelPart(*object, "Description", 160, 12, 12, {-20, 46, 0});
    cell->_texture = WidgetPart<ui::TextureWidget>(*object, "Models", 140, 100, 12, {-40, -10, 0});
    cell->_starObject = PreviewObject(templates, "BundleStars");
    ui::Sprite* ribbon = WidgetPart<ui::Sprite>(*object, "Ribbon", 80, 16, 13, {70, 62, 0});
    cell->_bannerSprite = ribbon;
    // The ribbon's label sits in a row object below the sprite, so the layout can centre it
    // without moving the ribbon, which keeps its fixed place in the top right corner.
    GameObject* ribbonRow = Part(*ribbon->gameObject(), "Row");
    cell->_bannerLayout = ribbonRow->AddComponent<layout::HorizontalLayout>();
    cell->_bannerLabel = LabelPart(*ribbonRow, "Label", 76, 12, 14);
    cell->_timerTextLabel = LabelPart(*object, "TimerCaption", 60, 10, 12, {70, 20, 0});
    cell->_alignTimer = TimerPart(*object, {70, 8, 0});
    UIButtonOverlayOff* look = OverlayButton(
        *object, "BuyButton", 80, 24, 12, {70, -50, 0}, *cell,
        [](engine::Component& c) { static_cast<StoreBundleContainer&>(c).OnButtonClicked(); },
        "StoreBundleContainer.OnButtonClicked");
    BuyButtonRow(*cell, *look);
    return object;
}

// Laid out like the bundle cell, with the same positions for title, model, timer and button, but
// without a description or a ribbon. A change to the shared positions should be made in both, or
// the two cells will no longer line up in the list.
GameObject* PromotionsCellTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "StorePromotionsContainer", kWidth - 8, 150, 10);
    GameObject* object = background->gameObject();
    auto* cell = object->AddComponent<StorePromotionsContainer>();
    cell->_fill = background;
    cell->_titleText = LabelPart(*object, "Title", 160, 16, 12, {-20, 62, 0});
    cell->_texture = WidgetPart<ui::TextureWidget>(*object, "Models", 140, 100, 12, {-40, -10, 0});
    cell->_starObject = PreviewObject(templates, "PromotionStars");
    cell->_timerTextLabel = LabelPart(*object, "TimerCaption", 60, 10, 12, {70, 20, 0});
    cell->_alignTimer = TimerPart(*object, {70, 8, 0});
    UIButtonOverlayOff* look = OverlayButton(
        *object, "ViewButton", 80, 24, 12, {70, -50, 0}, *cell,
        [](engine::Component& c) { static_cast<StorePromotionsContainer&>(c).OnButtonClicked(); },
        "StorePromotionsContainer.OnButtonClicked");
    BuyButtonRow(*cell, *look);
    return object;
}

GameObject* SaleBannerTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "WeekendSaleBanner", kWidth - 8, 90, 10);
    GameObject* object = background->gameObject();
    auto* banner = object->AddComponent<WeekendSaleBanner>();
    banner->_fill = background;
    // The two rays have the banner's full height of 90 and stand at the same distance from its
    // middle. They lie one depth above the fill and one below the texts and the art.
    banner->_rays.push_back(WidgetPart<ui::Sprite>(*object, "Ray1", 30, 90, 11, {-40, 0, 0}));
    banner->_rays.push_back(WidgetPart<ui::Sprite>(*object, "Ray2", 30, 90, 11, {40, 0, 0}));
    banner->_titleText = LabelPart(*object, "Title", 160, 18, 12, {20, 24, 0});
    banner->_subtitleText = LabelPart(*object, "Subtitle", 160, 12, 12, {20, 6, 0});
    // The coin art and the key art take the same place, so they are alternatives: the banner has
    // to leave one of them off. They are kept as objects, which lets each be switched as a whole.
    banner->_coinSprites = WidgetPart<ui::Sprite>(*object, "CoinArt", 50, 50, 12, {-80, 0, 0})->gameObject();
    banner->_keySprites = WidgetPart<ui::Sprite>(*object, "KeyArt", 50, 50, 12, {-80, 0, 0})->gameObject();
    banner->_timerLabel = LabelPart(*object, "TimerCaption", 60, 10, 12, {20, -16, 0});
    banner->_alignTimer = TimerPart(*object, {20, -28, 0});
    // The anchors are stored as transforms, unlike those of the double coins cell, which are
    // stored as objects. They mark the upper left and right ends of the banner, where the hidden
    // star template is to be copied.
    for (float x : {-100.0f, 100.0f})
        banner->_starPosition.push_back(Part(*object, "StarAnchor", {x, 30, 0})->transform());
    GameObject* star = Part(*object, "StarTemplate");
    Part(*star, "Sparkle")->AddComponent<engine::Animation>();
    star->SetActive(false);
    banner->_starPrefab = star;
    return object;
}

// The restore entry uses a plain sprite with a touch area instead of an overlay button, so there
// is no look object to update. Clicks go to the helper on the cell's root, which also holds the
// three labels it writes to.
GameObject* RestoreTemplate(GameObject& templates) {
    ui::Sprite* background = WidgetPart<ui::Sprite>(templates, "RestorePurchases", kWidth - 8, 50, 10);
    GameObject* object = background->gameObject();
    auto* restore = object->AddComponent<RestorePurchaseHelper>();
    restore->titleLabel = LabelPart(*object, "Title", 140, 14, 12, {-40, 8, 0});
    restore->descriptionLabel = LabelPart(*object, "Description", 140, 10, 12, {-40, -8, 0});
    ui::Sprite* buttonSprite = WidgetPart<ui::Sprite>(*object, "RestoreButton", 70, 24, 12, {70, 0, 0});
    Touchable(
        *buttonSprite, *restore, [](engine::Component& c) { static_cast<RestorePurchaseHelper&>(c).OnButtonClick(); },
        "RestorePurchaseHelper.OnButtonClick");
    restore->buttonLabel = LabelPart(*buttonSprite->gameObject(), "Label", 60, 14, 13);
    return object;
}

// Builds the whole screen under the given root in two stages: first the live part, with list,
// scroll bar and resizing, then the templates. The screen component is added first because the
// footer and the later steps write into it.
void Build(GameObject& root) {
    auto* screen = root.AddComponent<StoreScreen>();
    MenuFooters::Attach(*screen, MenuFooters::SHOP_FOOTER, 3);
    root.AddComponent<ui::Panel>();
    root.AddComponent<ui::Widget>()->SetDimensions(kWidth, static_cast<int32_t>(kDesignHeight));

    // The list scrolls under the top bar, above the footer: the resizer gives it the
    // root's height less the bars (and the room the first-purchase banner asks for).
    ui::Sprite* backdrop = WidgetPart<ui::Sprite>(root, "ListBackground", kWidth, static_cast<int32_t>(kListHeight), 0,
                                                  {0, kListCentre, 0});
    // The scroll object stays at the origin and the clip region carries the -10 offset instead.
    // Positions inside the list therefore match the root's, and the list's top edge is at y 190 in
    // both.
    GameObject* scroll = Part(root, "ScrollView", {0, 0, 0});
    auto* panel = scroll->AddComponent<ui::Panel>();
    // Clipping cuts off cells that reach past the list's edges, so they do not show over the top
    // bar or the footer. The panel's depth of 1 puts the list in front of the root's backdrop.
    panel->SetClipping(ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, kListCentre, static_cast<float>(kWidth), kListHeight});
    panel->SetDepth(1);
    auto* scrollView = scroll->AddComponent<ui::ScrollView>();
    scrollView->movement = ui::Movement::Vertical;
    scrollView->dragEffect = ui::DragEffect::MomentumAndSpring;
    screen->_scrollView = scrollView;
    // The resizer puts its grid back at the list's start; the column hangs from the top below it.
    GameObject* grid = Part(*scroll, "Grid");
    GameObject* content = Part(*grid, "Content", {0, kListCentre + kListHeight / 2.0f, 0});
    auto* column = content->AddComponent<layout::VerticalLayout>();
    column->alignment = layout::VerticalAlignment::Down;
    screen->_contentLayout = column;

    // Drags between the cells scroll the list too.
    GameObject* area = Part(root, "ScrollArea", {0, kListCentre, 0});
    // The collider is a unit square and the scale gives it its real size, 240 x 400. Anything that
    // resizes the area has to change the scale and leave the collider's size at 1, or the two
    // would multiply.
    area->transform()->SetLocalScale({static_cast<float>(kWidth), kListHeight, 1.0f});
    area->AddComponent<ui::BoxCollider>()->size = {1.0f, 1.0f, 0.0f};
    // The area lies outside the scroll object, so that it stays in place while the list moves.
    // That is why the scroll view to drag is named here explicitly.
    area->AddComponent<ui::DragScrollView>()->scrollView = scrollView;
    // The resizer places the bar from the screen's bottom edge.
    GameObject* barFrame = Part(root, "ScrollBarFrame", {kWidth / 2.0f - 4.0f, -kDesignHeight / 2.0f, 0});
    GameObject* barObject = Part(*barFrame, "ScrollBar");
    auto* bar = barObject->AddComponent<ui::ScrollBar>();
    bar->backgroundWidget = WidgetPart<ui::Sprite>(*barObject, "Back", 4, static_cast<int32_t>(kListHeight), 2);
    bar->foregroundWidget = WidgetPart<ui::Sprite>(*barObject, "Fore", 4, static_cast<int32_t>(kListHeight), 3);
    // Both strips are held by their top, so a change of length moves the lower end while the upper
    // ends stay together.
    for (ui::Widget* part : {bar->backgroundWidget.get(), bar->foregroundWidget.get()})
        part->SetPivot(ui::Pivot::Top);
    // The list moves vertically, so the other bar is passed as null.
    scrollView->SetScrollBars(nullptr, bar);

    auto* resizer = scroll->AddComponent<ScrollViewHeightResizer>();
    resizer->_scrollBar = barObject;
    resizer->_scrollCollider = area;
    resizer->_scrollPanel = panel;
    resizer->_grid = grid;
    // The fixed heights come from the same constants as the list: 480 - 400 = 80 for both bars
    // together, 240 - 190 = 50 for the top one, and -10 - 240 = -250 for the list's centre
    // measured from the top edge. Changing kListHeight or kListCentre carries through to all
    // three.
    resizer->_staticObjectsHeight = kDesignHeight - kListHeight;
    resizer->_topStaticObjectsHeight = kDesignHeight / 2.0f - (kListCentre + kListHeight / 2.0f);
    resizer->_centerOffset = kListCentre - kDesignHeight / 2.0f;
    // The helper needs the resizer and is created after it. It is also read a few lines below for
    // the height of the fixed parts during the bonus, so it must come before the backdrop's size
    // is set.
    auto* room = scroll->AddComponent<FirstPurchaseBonusStoreHelper>();
    room->_scrollViewHeightResizer = resizer;
    // The backdrop follows the list: the bonus size while the bonus runs.
    auto* backdropSize = root.AddComponent<FirstPurchaseBonusQuickShopHelper>();
    backdropSize->_scrollViewWidget = backdrop;
    // The bonus size keeps the full width and takes the height left by the helper's own constant,
    // so the backdrop and the list shrink by the same rule. It is worked out from the design
    // height of 480.
    backdropSize->_firstPurchaseBonusScrollViewWidgetSize = {
        static_cast<float>(kWidth), kDesignHeight - room->FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT};
    screen->onStoreScreenHasAppeared.push_back(
        {backdropSize,
         [](engine::Component& c) { static_cast<FirstPurchaseBonusQuickShopHelper&>(c).OnStoreScreenHasAppeared(); },
         "FirstPurchaseBonusQuickShopHelper.OnStoreScreenHasAppeared"});

    // The templates are built under one parent, so a single switch at the end hides them all. The
    // divider comes first because the header needs it, and the screen uses that same divider for
    // its own segments.
    GameObject* templates = Part(root, "Templates");
    GameObject* divider = DividerTemplate(*templates);
    screen->_segmentDividerPrefab = divider;
    // The banner is built under the templates object before HeaderTemplate runs, which then moves
    // it into the header. It is not a separate entry among the templates afterwards.
    screen->_shopHeaderPrefab = HeaderTemplate(*templates, divider, StorePopupTemplates::Banner(*templates));
    screen->_limitedDealsContainerLayoutPrefab = BlockTemplate(*templates);
    screen->_smallContainerLayoutPrefab = RowTemplate(*templates);
    screen->_purchaseContainerPrefab = PurchaseCellTemplate(*templates);
    screen->_storeEventContainerSmallPrefab = EventCellTemplate(*templates, false);
    screen->_storeEventContainerBigPrefab = EventCellTemplate(*templates, true);
    screen->_smallTokenSaleEventPrefab = FillerTemplate(*templates);
    screen->_doubleCoinsPrefab = DoubleCoinsTemplate(*templates);
    screen->_starterPackPrefab = StarterPackTemplate(*templates);
    screen->_restorePrefab = RestoreTemplate(*templates);
    screen->_storeBundleContainerPrefab = BundleCellTemplate(*templates);
    // The character-and-board deal is a bundle cell of its own template.
    screen->_characterBoardContainer = BundleCellTemplate(*templates);
    screen->_storePromotionContainer = PromotionsCellTemplate(*templates);
    screen->_weekendSaleBanner = SaleBannerTemplate(*templates);
    screen->_welcomePackCellPrefab = UI::WelcomePack::WelcomePackTemplates::BannerCell(*templates);
    // Switching off the parent hides the templates without touching their own active flags, so a
    // copy placed under an active parent can show at once. Parts that were switched off one by
    // one, such as the stickers and info buttons, stay off in the copies.
    templates->SetActive(false);
}

} // namespace

// Lets other screens build the same cell from the one definition. Each call makes a new template
// under the object given, and that object is left active, so the caller has to hide it once its
// templates are built.
engine::GameObject* StoreCellTemplates::SmallCell(engine::GameObject& templates) {
    return PurchaseCellTemplate(templates);
}

engine::GameObject* StoreCellTemplates::CellRow(engine::GameObject& templates) {
    return RowTemplate(templates);
}

engine::GameObject* StoreCellTemplates::SegmentDividerPart(engine::GameObject& templates) {
    return DividerTemplate(templates);
}

// No banner is passed, so the header gets the empty, hidden section in its place. The divider must
// be one the caller has already made and keeps alive, because the header stores a pointer to it.
engine::GameObject* StoreCellTemplates::ShopHeaderPart(engine::GameObject& templates, engine::GameObject* divider) {
    return HeaderTemplate(templates, divider);
}

engine::ui::Sprite* StoreCellTemplates::Button(engine::GameObject& parent, std::string name, int32_t width,
                                               int32_t height, int32_t depth, engine::Vector3 position,
                                               engine::Component& target, engine::ui::ClickEvent::Method action,
                                               std::string actionName) {
    // Similar to the touchable sprites above, but without the drag component, so a drag that
    // begins on this button is not passed to a scroll view by it. There is no overlay look either,
    // and the sprite itself is returned for the caller to dress.
    auto* fill = WidgetPart<ui::Sprite>(parent, std::move(name), width, height, depth, position);
    GameObject* button = fill->gameObject();
    button->AddComponent<ui::BoxCollider>()->FitToWidget(fill);
    button->AddComponent<ui::ClickEvent>()->Add(target, action, std::move(actionName));
    return fill;
}

void StoreScreen::RegisterTemplate() {
    // The list loads the deal assets itself, whether or not the promotions are up yet.
    StoreEventContainerPayload::RegisterType();
    VARNOK::Orvane::Promotion::RegisterPromotionTypes();
    // Build is handed over as a function, not run here: registering creates no objects. The path
    // comes from the screen's id, and UnregisterTemplate must use the same id to find the entry
    // again.
    engine::Resources::RegisterTemplate(ScreenTemplatePath(UIScreens::STORE_SCREEN), Build);
}

void StoreScreen::UnregisterTemplate() {
    // Takes back the template alone; the payload and promotion types registered along with it stay
    // registered.
    engine::Resources::UnregisterTemplate(ScreenTemplatePath(UIScreens::STORE_SCREEN));
}
