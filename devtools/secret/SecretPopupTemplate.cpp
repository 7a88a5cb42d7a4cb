// The diagnostic popup's template, built in code: the house frame with a title, the
// four-tab bar, a clipped list of value rows (single, double, clamped, title and
// end cells), the copy button with its "copied" notice in the same place, the file
// listing's button and the close button.
#include "devtools/common/TesterTemplateParts.h"
#include "devtools/secret/SecretPopup.h"
#include "devtools/secret/SecretPopupTabHelper.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace DevTools {

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

// Shared by the rows and the scrolling list, so a change resizes both. The label widths and
// offsets in the cell builders are fixed numbers chosen to fit 240 and have to be reworked along
// with it.
constexpr int32_t kRowWidth = 240;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kClampedRowHeight = 44;
constexpr int32_t kListHeight = 240;

// Returns the row and hands its new SecretHelper back through the reference parameter, so each
// builder can attach just the labels its kind of row has; the remaining label references are left
// as they were.
engine::GameObject* Cell(const std::string& name, int32_t height, SecretHelper*& helper) {
    engine::GameObject* row = testertemplate::DraggedRow(name, kRowWidth, height, 5);
    helper = row->AddComponent<SecretHelper>();
    return row;
}

engine::ui::Label* RowLabel(engine::GameObject& row, const std::string& name, int32_t width, int32_t height, float x) {
    auto* label = WidgetPart<engine::ui::Label>(row, name, width, height, 6, {x, 0, 0});
    // Long text is scaled down to fit its box, which keeps it from running into the neighbouring
    // label on the same row.
    label->SetOverflowMethod(engine::ui::Overflow::ShrinkContent);
    return label;
}

engine::GameObject* InfoCell() {
    SecretHelper* helper = nullptr;
    engine::GameObject* row = Cell("SecretInfoCell", kRowHeight, helper);
    // Offsets are measured from the row's centre. Info covers -117 to -7 and Value -2 to 118, so
    // both stay inside the row's -120 to 120 with a gap of 5 between them.
    helper->infoLabel = RowLabel(*row, "Info", 110, 18, -62);
    helper->valueLabel = RowLabel(*row, "Value", 120, 18, 58);
    return row;
}

engine::GameObject* DoubleInfoCell() {
    SecretHelper* helper = nullptr;
    engine::GameObject* row = Cell("SecretInfoDoubleCell", kRowHeight, helper);
    // Four labels fill the full width as two pairs: -120 to -64, -62 to -2, 2 to 58 and 60 to 120.
    // There is no slack left, so widening one means narrowing another.
    helper->infoLabel = RowLabel(*row, "Info", 56, 18, -92);
    helper->valueLabel = RowLabel(*row, "Value", 60, 18, -32);
    helper->info2Label = RowLabel(*row, "Info2", 56, 18, 30);
    helper->value2Label = RowLabel(*row, "Value2", 60, 18, 90);
    return row;
}

engine::GameObject* ClampedInfoCell() {
    SecretHelper* helper = nullptr;
    engine::GameObject* row = Cell("SecretInfoClampedCell", kClampedRowHeight, helper);
    helper->infoLabel = RowLabel(*row, "Info", 70, 18, -82);
    // Made without RowLabel because this value must not shrink: text keeps its size, wraps to at
    // most three lines and is cut after that. The box is 40 high, 4 less than the row.
    auto* value = WidgetPart<engine::ui::Label>(*row, "Value", 160, kClampedRowHeight - 4, 6, {38, 0, 0});
    value->SetOverflowMethod(engine::ui::Overflow::ClampContent);
    value->SetMaxLineCount(3);
    helper->valueLabel = value;
    return row;
}

engine::GameObject* SubtitleCell() {
    SecretHelper* helper = nullptr;
    engine::GameObject* row = Cell("SecretSubtitleCell", kRowHeight, helper);
    helper->titleLabel = RowLabel(*row, "Title", kRowWidth - 10, 18, 0);
    return row;
}

engine::GameObject* EndListCell() {
    SecretHelper* helper = nullptr;
    // A short row of height 10 with no labels. It still carries a SecretHelper, so it has the same
    // component as the other templates.
    return Cell("SecretEndListCell", 10, helper);
}

// The index picks the entry in both handler tables as well as the helper's tab slot, so the tables
// must keep the same order. Names and captions count from one: index 0 gives "Tab1" and "Tab 1".
void TabButton(engine::GameObject& bar, SecretPopup& popup, SecretPopupTabHelper& helper, int32_t index, float x) {
    using Method = engine::ui::ClickEvent::Method;
    static constexpr Method kDisplay[] = {
        testertemplate::Call<&SecretPopup::DisplayList1>,
        testertemplate::Call<&SecretPopup::DisplayList2>,
        testertemplate::Call<&SecretPopup::DisplayList3>,
        testertemplate::Call<&SecretPopup::DisplayList4>,
    };
    static constexpr Method kLook[] = {
        testertemplate::Call<&SecretPopupTabHelper::Tab1Tapped>,
        testertemplate::Call<&SecretPopupTabHelper::Tab2Tapped>,
        testertemplate::Call<&SecretPopupTabHelper::Tab3Tapped>,
        testertemplate::Call<&SecretPopupTabHelper::Tab4Tapped>,
    };
    const std::string number = std::to_string(index + 1);
    auto* fill = WidgetPart<engine::ui::Sprite>(bar, "Tab" + number, 58, 26, 4, {x, 0, 0});
    engine::GameObject* button = fill->gameObject();
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    SecretPopupTabHelper::Tab& tab = helper.tabs[static_cast<size_t>(index)];
    // Both backgrounds have the same size and place, so they overlap until the tab helper switches
    // one of them off.
    tab.activeBackground = WidgetPart<engine::ui::Sprite>(*button, "Active", 58, 26, 5)->gameObject();
    tab.inactiveBackground = WidgetPart<engine::ui::Sprite>(*button, "Inactive", 58, 26, 5)->gameObject();
    auto* label = WidgetPart<engine::ui::Label>(*button, "Label", 52, 20, 6);
    label->SetText("Tab " + number);
    tab.label = label;
    auto* click = button->AddComponent<engine::ui::ClickEvent>();
    // One click calls two targets, the popup for the list and the helper for the look. Both use
    // the same index; a mismatch would highlight one tab while another tab's list is requested.
    click->Add(popup, kDisplay[index], "SecretPopup.DisplayList" + number);
    click->Add(helper, kLook[index], "SecretPopupTabHelper.Tab" + number + "Tapped");
}

void Build(engine::GameObject& root) {
    // The popup component is added before the parts, since the later steps store their references
    // in it and use it as a click target.
    auto* popup = root.AddComponent<SecretPopup>();
    auto* fill = testertemplate::Body(root, 264, 380);
    engine::GameObject& body = *fill->gameObject();

    auto* title = WidgetPart<engine::ui::Label>(body, "Title", 200, 24, 4, {0, 170, 0});
    title->SetText("Diagnostics");
    popup->_titleLabel = title;

    engine::GameObject* bar = Part(body, "TabBar", {0, 140, 0});
    auto* tabs = bar->AddComponent<SecretPopupTabHelper>();
    // The tabs land at -93, -31, 31 and 93. A step of 62 with buttons 58 wide leaves gaps of 4,
    // and the bar spans -122 to 122 within the body's width of 264.
    for (int32_t index = 0; index < 4; ++index)
        TabButton(*bar, *popup, *tabs, index, -93.0f + 62.0f * static_cast<float>(index));

    popup->_scrollView = testertemplate::ScrollingList(body, 0, 0, kRowWidth, kListHeight, 2);
    // These rows are built without being given the body as parent; the popup keeps them as
    // templates, one for each kind of row.
    popup->_infoCellTemplate = InfoCell();
    popup->_subtitleCellTemplate = SubtitleCell();
    popup->_endListCellTemplate = EndListCell();
    popup->_doubleInfoCellTemplate = DoubleInfoCell();
    popup->_clampedInfoCellTemplate = ClampedInfoCell();

    // At 110 wide and centred on -60, the button covers -115 to -5, which leaves the right half of
    // the line for the Files button at 60.
    auto* copyFill = WidgetPart<engine::ui::Sprite>(body, "CopyButton", 110, 30, 4, {-60, -150, 0});
    engine::GameObject* copy = copyFill->gameObject();
    copy->AddComponent<engine::ui::BoxCollider>()->FitToWidget(copyFill);
    popup->_copyButton = copy;
    popup->_copyButtonLabel = WidgetPart<engine::ui::Label>(*copy, "Label", 100, 24, 5);
    // The click goes to this component on the button rather than straight to the popup, so it
    // needs its own reference back to the popup.
    auto* copier = copy->AddComponent<SecretPopupCopyButton>();
    copier->popup = popup;
    copy->AddComponent<engine::ui::ClickEvent>()->Add(*copier, testertemplate::Call<&SecretPopupCopyButton::OnClick>,
                                                      "SecretPopupCopyButton.OnClick");

    auto* notice = WidgetPart<engine::ui::Widget>(body, "CopiedNotice", 110, 30, 4, {-60, -150, 0});
    popup->_copiedNotice = notice->gameObject();
    popup->_copiedNoticeLabel = WidgetPart<engine::ui::Label>(*notice->gameObject(), "Label", 100, 24, 5);
    // Starts hidden, because the notice has the copy button's exact size and position and would
    // otherwise cover it from the start.
    notice->gameObject()->SetActive(false);

    testertemplate::Action(body, "Files", 60, -150, *popup,
                           testertemplate::Call<&SecretPopup::CopyAppFileInformationToClipboard>,
                           "SecretPopup.CopyAppFileInformationToClipboard");
    testertemplate::CloseButton(body, 120, 178);
}

} // namespace

std::string SecretPopup::TemplatePath() {
    return testertemplate::PopupPath(UIScreens::SECRET_POPUP);
}

void SecretPopup::BuildTemplate(engine::GameObject& root) {
    // Build is passed as a function, so BuildFramedPopup decides when the contents are added to
    // the root.
    testertemplate::BuildFramedPopup(root, Build);
}

} // namespace DevTools
