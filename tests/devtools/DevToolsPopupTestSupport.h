#pragma once
#include "devtools/selection/ScrollListSelectPopup.h"
#include "devtools/selection/SelectPopupButton.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The screen controller with the list popup's template; choosers are buttons on
// the UI root, and everything is tapped through the hit test.
class DevToolsPopupTest : public ScreenControllerTest {
protected:
    using Popup = DevTools::ScrollListSelectPopup;
    using Chooser = DevTools::SelectPopupButton;

    void SetUp() override {
        ScreenControllerTest::SetUp();
        // Wide enough that the close button in the body's corner is on screen.
        engine::Screen::SetResolution(1080, 1920);
        engine::Resources::RegisterTemplate<Popup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) +
                             std::string(UIScreens::SCROLL_LIST_SELECT_POPUP));
        Controller();
    }

    // A chooser button at a place on the root, with its label.
    Chooser* MakeChooser(const std::string& name, bool multiSelect, engine::Vector3 at = {0, -200, 0},
                         std::vector<std::string> templateOptions = {}) {
        engine::GameObject* button = Child(root, name, at);
        auto* area = button->AddComponent<engine::ui::Widget>();
        area->SetDimensions(120, 30);
        area->SetDepth(3);
        button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
        engine::GameObject* text = Child(button, "Label");
        text->AddComponent<engine::ui::Label>()->SetDimensions(110, 24);
        auto* chooser = button->AddComponent<Chooser>();
        chooser->multiSelect = multiSelect;
        chooser->_options = std::move(templateOptions);
        Frame();
        return chooser;
    }

    Popup* popup() const {
        UIScreen* screen = controller->GetScreenFromCache(UIScreens::SCROLL_LIST_SELECT_POPUP);
        return screen ? screen->GetComponent<Popup>() : nullptr;
    }

    // Taps an object that the hit test must reach.
    void TapReachable(engine::GameObject& target, const std::string& what) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(target);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &target) << what << " is covered";
        Tap(centre);
        Frame();
    }
    void TapChooser(Chooser& chooser) { TapReachable(*chooser.gameObject(), chooser.gameObject()->name()); }

    // The list popup's live row showing that title.
    DevTools::ScrollListPopupCellHelper* Row(const std::string& title) const {
        Popup* shown = popup();
        if (!shown) return nullptr;
        for (auto* row : shown->gameObject()->GetComponentsInChildren<DevTools::ScrollListPopupCellHelper>())
            if (row->gameObject()->activeInHierarchy() && row->Title && row->Title->text() == title) return row;
        return nullptr;
    }
    // Scrolls the row into view first when the list holds more than it shows.
    void TapRow(const std::string& title) {
        DevTools::ScrollListPopupCellHelper* row = Row(title);
        Popup* shown = popup();
        if (!row && shown && shown->_scrollView) {
            const auto& rows = shown->contentList();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].cellTitle == title)
                    shown->_scrollView->SetSelection(static_cast<int32_t>(i), UI::TScrollView::ContainerPivot::Top,
                                                     0.0f);
            Frame();
            row = Row(title);
        }
        ASSERT_NE(row, nullptr) << title;
        TapReachable(*row->gameObject(), title);
    }
    // The titles of the rows whose on icon shows, sorted (rows are recycled out of order).
    std::vector<std::string> ShownSelected() const {
        std::vector<std::string> titles;
        Popup* shown = popup();
        if (!shown) return titles;
        for (auto* row : shown->gameObject()->GetComponentsInChildren<DevTools::ScrollListPopupCellHelper>())
            if (row->gameObject()->activeInHierarchy() && row->OnIcon && row->OnIcon->activeSelf())
                titles.push_back(row->Title->text());
        std::sort(titles.begin(), titles.end());
        return titles;
    }
    // The list popup's close button, tapped.
    void CloseList() {
        Popup* shown = popup();
        ASSERT_NE(shown, nullptr);
        engine::GameObject* close = nullptr;
        for (engine::GameObject* candidate : engine::ui::Query::FindByName("CloseButton"))
            if (candidate->transform()->IsChildOf(shown->transform()) && candidate->activeInHierarchy())
                close = candidate;
        ASSERT_NE(close, nullptr);
        TapReachable(*close, "the list's close button");
    }
    // The active part of that name in a popup.
    engine::GameObject* PartOf(std::string_view popupName, const std::string& name) const {
        UIScreen* screen = controller->GetScreenFromCache(popupName);
        if (!screen) return nullptr;
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->transform()->IsChildOf(screen->transform()) && go->activeInHierarchy()) return go;
        return nullptr;
    }
    bool Shows(std::string_view popupName, const std::string& name) const { return PartOf(popupName, name); }
    void TapPart(std::string_view popupName, const std::string& name) {
        engine::GameObject* part = PartOf(popupName, name);
        ASSERT_NE(part, nullptr) << name;
        TapReachable(*part, name);
    }
    // Opens the chooser of that name, taps the row and closes the list.
    void Choose(std::string_view popupName, const std::string& chooser, const std::string& row) {
        TapPart(popupName, chooser);
        TapRow(row);
        CloseList();
    }
    static std::string LabelOf(const Chooser& chooser) {
        return chooser.label() ? chooser.label()->text() : std::string("?");
    }
};
