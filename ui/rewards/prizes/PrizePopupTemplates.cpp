// The templates of the prize popups: a panel and background, the labels in one
// column under their headings, the jackpot blocks (default and mega, the latter with
// its strike-through) and a close button.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/rewards/prizes/PrizePopups.h"
#include "ui/rewards/prizes/TokenBoxPopups.h"

#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Adds the popup component before the rest, because the close button is built with a reference to
// it. The pointer returned is the component on root, for the caller to fill with its label
// references.
template <class P>
P* Frame(engine::GameObject& root) {
    auto* popup = root.AddComponent<P>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 230, 400, 1);
    uitemplate::CloseButtonPart(root, 30, 30, 6, {100.0f, 180.0f, 0.0f}, *popup);
    return popup;
}

// The title and subtitle at the top and a column for the list.
engine::GameObject* ListFrame(engine::GameObject& root, PrizeListPopup& popup) {
    popup._titleLabel = WidgetPart<Label>(root, "Title", 240, 28, 5, {0.0f, 170.0f, 0.0f});
    engine::GameObject* subtitle = Part(root, "Subtitle", {0.0f, 140.0f, 0.0f});
    // The subtitle label sits inside a layout of its own, which is kept in the popup so that
    // SetTitles can align it again once the text is set.
    popup._subtitleLayout = subtitle->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    popup._subtitleLabel = WidgetPart<Label>(*subtitle, "Label", 240, 20, 5);
    engine::GameObject* column = Part(root, "List", {0.0f, 110.0f, 0.0f});
    column->AddComponent<UI::Generic::Layout::VerticalLayout>();
    return column;
}

// No position is passed, since the parent's VerticalLayout is what places the lines.
Label* Line(engine::GameObject& column, std::string name) {
    return WidgetPart<Label>(column, std::move(name), 240, 18, 5);
}

// The default and mega jackpot blocks; a super box puts its second heading under each.
void Jackpot(engine::GameObject& root, JackpotPrizePopup& popup, PrizeSMBPopup* super) {
    // Both blocks stand at the same spot, y -130, so just one of them may be active at a time;
    // SetJackpotLabels switches them.
    engine::GameObject* normal = Part(root, "DefaultJackpot", {0.0f, -130.0f, 0.0f});
    popup._defaultJackpotElements = normal;
    popup._defaultJackpotLayout = normal->AddComponent<UI::Generic::Layout::VerticalLayout>();
    popup._jackpotLabel = Line(*normal, "Heading");
    // The super heading is made between the jackpot heading and the coin line. With a null super
    // it is left out and the block has two lines instead of three.
    if (super) super->_superLabel = Line(*normal, "SuperHeading");
    popup._coinsTitleLabel = Line(*normal, "Coins");
    engine::GameObject* mega = Part(root, "MegaJackpot", {0.0f, -130.0f, 0.0f});
    popup._megaJackpotElements = mega;
    popup._megaJackpotLayout = mega->AddComponent<UI::Generic::Layout::VerticalLayout>();
    popup._newJackpotTitleLabel = Line(*mega, "Heading");
    if (super) super->_newSuperTitleLabel = Line(*mega, "SuperHeading");
    popup._oldJackpotLabel = Line(*mega, "Old");
    // The two strike-through sprites hang under the old amount's object, so they are hidden and
    // shown with it. Their width of 10 is a starting value that SetJackpotLabels replaces with one
    // taken from the printed text.
    popup._lineThroughShadow = WidgetPart<Sprite>(*popup._oldJackpotLabel->gameObject(), "LineShadow", 10, 2, 6);
    popup._lineThrough = WidgetPart<Sprite>(*popup._oldJackpotLabel->gameObject(), "Line", 10, 2, 7);
    popup._newJackpotLabel = Line(*mega, "New");
    // Starts with the default block alone, until SetJackpotLabels looks at the running event on
    // Show.
    mega->SetActive(false);
}

template <class P>
void BuildJackpotPopup(engine::GameObject& root) {
    P* popup = Frame<P>(root);
    engine::GameObject* column = ListFrame(root, *popup);
    popup->_rareLabel = Line(*column, "Rare");
    popup->_keyLabel = Line(*column, "Keys");
    popup->_scoreBoosterLabel = Line(*column, "ScoreBoosters");
    popup->_trophiesLabel = Line(*column, "Trophies");
    popup->_amountOfCoinsLabel = Line(*column, "CoinAmount");
    popup->_specialLabel = Line(*column, "Special");
    popup->_headstartsLabel = Line(*column, "Headstarts");
    popup->_upToBoardsLabel = Line(*column, "Boards");
    popup->_commonLabel = Line(*column, "Common");
    popup->_upToCoinsLabel = Line(*column, "Coins");
    PrizeSMBPopup* super = nullptr;
    // The test is made at compile time because the assignment would not compile for PrizeMBPopup,
    // which is no PrizeSMBPopup; that popup passes null and gets no second headings.
    if constexpr (std::is_same_v<P, PrizeSMBPopup>) super = popup;
    Jackpot(root, *popup, super);
}

// PrizeMMBPopup derives straight from PrizeListPopup, so it has no jackpot members to fill and
// Jackpot is not called.
void BuildMiniPopup(engine::GameObject& root) {
    auto* popup = Frame<PrizeMMBPopup>(root);
    engine::GameObject* column = ListFrame(root, *popup);
    popup->_rareLabel = Line(*column, "Rare");
    popup->_keyLabel = Line(*column, "Keys");
    popup->_scoreBoosterLabel = Line(*column, "ScoreBoosters");
    popup->_commonLabel = Line(*column, "Common");
    popup->_upToBoardsLabel = Line(*column, "Boards");
    popup->_upToCoinsLabel = Line(*column, "Coins");
}

using Entry = PopupTemplateTable::Entry;

// Register and Unregister take this same array, so an entry added here is covered by both.
constexpr Entry kTemplates[] = {
    {UIScreens::PRIZE_MB_POPUP_KEYS, BuildJackpotPopup<PrizeMBPopup>},
    {UIScreens::PRIZE_SMB_POPUP_KEYS, BuildJackpotPopup<PrizeSMBPopup>},
    {UIScreens::PRIZE_MMB_POPUP, BuildMiniPopup},
    {UIScreens::TOKEN_MYSTERY_BOX_POPUP, TokenBoxPopups::BuildOffer},
    {UIScreens::TOKEN_MYSTERY_BOX_PRIZES_POPUP, TokenBoxPopups::BuildPrizes},
};

} // namespace

void PrizePopups::Register() {
    PopupTemplateTable::Register(kTemplates);
}

void PrizePopups::Unregister() {
    PopupTemplateTable::Unregister(kTemplates);
}
