#pragma once
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listtest {

// Entries of a size per model type; each cell's instance is named after the entry it
// shows. It remembers every entry it was asked for, and can refuse one.
class TestAdapter : public UI::TScrollView::AbstractListAdapter {
public:
    int32_t count = 0;
    std::vector<engine::GameObject*> templates;
    std::function<int32_t(int32_t)> modelTypes;
    std::vector<int32_t> asked;
    int32_t refused = -1;
    int32_t created = 0;

    int32_t GetDataEntryCount() override { return count; }
    int32_t GetModelType(int32_t index) override { return modelTypes ? modelTypes(index) : 0; }
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override {
        if (!isMeasurePass) asked.push_back(dataIndex);
        if (dataIndex == refused) return nullptr;
        if (!container) container = MakeContainer(GetModelType(dataIndex), nullptr);
        container->controlComponent = dataIndex;
        if (engine::GameObject* instance = container->prefabInstance.get())
            instance->SetName("Entry " + std::to_string(dataIndex));
        return container;
    }
    std::shared_ptr<UI::TScrollView::Container> MakeContainer(int32_t modelType, engine::Transform* parent) override {
        ++created;
        const engine::GameObject& cell = *templates.at(modelType);
        return parent ? std::make_shared<UI::TScrollView::Container>(cell, parent)
                      : std::make_shared<UI::TScrollView::Container>(cell);
    }
    bool AskedOutside() const {
        for (int32_t index : asked)
            if (index < 0 || index >= count) return true;
        return false;
    }
};

} // namespace listtest

// A list view in a 100×200 clip region centred on its panel (-100 to 100 up, -50 to
// 50 across), on the UI test root. Cell templates are widgets with a touch area that
// passes drags to the scroll view.
class ListViewTest : public UiTest {
protected:
    using ScrollView = UI::TScrollView::ScrollView;
    using Pivot = UI::TScrollView::ContainerPivot;

    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        list = Child(m_root, "List");
        panel = list->AddComponent<engine::ui::Panel>();
        panel->SetClipping(engine::ui::Clipping::Clip);
        panel->SetBaseClipRegion({0, 0, 100, 200});
        drag = list->AddComponent<UI::TScrollView::TUIScrollView>();
        view = list->AddComponent<ScrollView>();
        drag->scrollView = view;
        adapter = std::make_shared<listtest::TestAdapter>();
        adapter->templates.push_back(CellTemplate("Cell", 100, 50));
    }

    engine::GameObject* CellTemplate(std::string name, int32_t width, int32_t height) {
        engine::GameObject* cell = engine::GameObject::CreateAsset(std::move(name));
        cell->AddComponent<engine::ui::Widget>()->SetDimensions(width, height);
        cell->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        cell->AddComponent<engine::ui::DragScrollView>();
        return cell;
    }

    void Attach(ScrollView::Arrangement arrangement, int32_t count, int32_t padding = 0,
                ScrollView::Infinite infinite = ScrollView::Infinite::None,
                ScrollView::BoundsCalculationMode mode = ScrollView::BoundsCalculationMode::FullSize) {
        view->_arrangement = arrangement;
        view->_cellPaddingVertical = padding;
        view->_cellPaddingHorizontal = padding;
        view->_infinite = infinite;
        view->_boundsCalculationMode = mode;
        adapter->count = count;
        view->SetAdapter(adapter);
    }

    // The entries of the live cells in list order.
    std::vector<int32_t> Live() const {
        std::vector<int32_t> entries;
        for (const auto& cell : view->recycler()->activeContainers)
            entries.push_back(cell->positionIndex);
        return entries;
    }
    // Where each live cell's widget starts along the list in the panel's space: its
    // top edge (vertical) or its left edge (horizontal).
    std::vector<float> Starts() const {
        std::vector<float> starts;
        for (const auto& cell : view->recycler()->activeContainers) {
            const engine::Transform* t = cell->modelTransform();
            const auto* widget = t->gameObject()->GetComponent<engine::ui::Widget>();
            starts.push_back(view->_arrangement == ScrollView::Arrangement::Vertical
                                 ? t->localPosition().y + static_cast<float>(widget->height()) / 2
                                 : t->localPosition().x - static_cast<float>(widget->width()) / 2);
        }
        return starts;
    }
    // Every live cell's instance shows the entry the list gave it.
    bool CellsShowTheirEntries() const {
        for (const auto& cell : view->recycler()->activeContainers)
            if (cell->prefabInstance->name() != "Entry " + std::to_string(cell->positionIndex)) return false;
        return true;
    }
    // Holds a finger on the list's centre and moves it by the steps, one frame each.
    void Drag(engine::Vector2 step, int frames) {
        engine::Vector2 at = Screen(0, 0);
        Touch(0, at, engine::TouchPhase::Began);
        for (int i = 0; i < frames; ++i) {
            at = at + step * kPixelsPerUnit;
            Touch(0, at, engine::TouchPhase::Moved);
        }
        m_finger = at;
    }
    void Release() { Touch(0, m_finger, engine::TouchPhase::Ended); }
    float Scrolled() const { return list->transform()->localPosition().y; }

    engine::GameObject* list = nullptr;
    engine::ui::Panel* panel = nullptr;
    UI::TScrollView::TUIScrollView* drag = nullptr;
    ScrollView* view = nullptr;
    std::shared_ptr<listtest::TestAdapter> adapter;

private:
    engine::Vector2 m_finger;
};
