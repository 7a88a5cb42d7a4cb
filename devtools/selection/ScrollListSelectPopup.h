#pragma once
#include "devtools/selection/SelectionItems.h"
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

// "ScrollListSelectPopup": the list popup every tester chooser opens, a scrolling
// list of toggle rows in single- or multi-select mode. It is made once and reused:
// each chooser click initialises it again, and the selection goes back to the
// chooser when the popup hides. Rows are rebuilt from the choices on every show and
// refresh. Main thread only.
namespace DevTools {

class ScrollListSelectPopup;

enum class ScrollListPopupCellType : int32_t { Toggle = 0, Space = 1 };

struct ScrollListPopupCell {
    ScrollListPopupCellType cellType = ScrollListPopupCellType::Toggle;
    std::string cellTitle;
    std::string cellID;
};

// On the toggle row template: the row's title, icons and id; its click goes to the
// popup that made the row.
class ScrollListPopupCellHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> Title;
    engine::Ref<engine::GameObject> OffIcon;
    engine::Ref<engine::GameObject> OnIcon;
    std::string cellID;
    // The click listener's parameter: the popup that receives the row's clicks.
    engine::Ref<ScrollListSelectPopup> listener;

    ScrollListPopupCellHelper() = default;
    ScrollListPopupCellHelper(const ScrollListPopupCellHelper&) = default;

    void UpdateTitle(const std::string& text);
    void SetToggleIcon(bool selected);
    void OnClick();

protected:
    ENGINE_REFERENCES(ScrollListPopupCellHelper, Title, OffIcon, OnIcon);
};

// What the list view keeps per row; spacer rows have no helper.
struct ScrollListPopupCellReferences {
    engine::Ref<ScrollListPopupCellHelper> scrollListPopopCellHelper;
};

class ScrollListSelectPopup : public UIPopup {
public:
    static constexpr int32_t POPUP_MINIMUM_HEIGHT = 60;
    static constexpr int32_t POPUP_MAXIMUM_HEIGHT = 400;
    static constexpr int32_t CELL_HEIGHT_WITH_SPACE = 34;
    static constexpr int32_t kModelToggle = 0;
    static constexpr int32_t kModelButton = 1;
    static constexpr int32_t kModelSpace = 2;

    class ScrollListSelectAdapter : public UI::TScrollView::ListAdapter<ScrollListPopupCell> {
    public:
        ScrollListSelectAdapter(ScrollListSelectPopup& popup, engine::GameObject* toggleTemplate,
                                engine::GameObject* spaceTemplate);
        int32_t GetModelType(int32_t index) override;
        std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t index, bool isMeasurePass) override;

    private:
        engine::Ref<ScrollListSelectPopup> scrollListSettingsPopup;
        engine::Ref<engine::GameObject> _toggleTemplate;
        engine::Ref<engine::GameObject> _spaceTemplate;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _toggleCellTemplate;
    engine::Ref<engine::GameObject> _spaceCellTemplate;
    engine::Ref<engine::ui::Sprite> _popupBackground;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;

    // The popup initialised last.
    static ScrollListSelectPopup* instance() { return _instance.get(); }

    void Init() override;
    void Show() override;
    void Hide() override;

    void Initialize(const SelectionItems& items, std::function<void(const SelectionItems&)> callback,
                    const std::vector<std::string>& selectedItems, bool multiSelect);
    std::vector<std::string> getSelected() const;
    void OnClickContainer(ScrollListPopupCellHelper& row);

    bool IsSelected(const std::string& id) const;
    const std::vector<ScrollListPopupCell>& contentList() const;
    int32_t backgroundHeight() const;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(ScrollListSelectPopup, _popupBackground, _scrollView);
    void OnDestroy() override;

private:
    void RefreshScrollList();
    void SetContentList(const SelectionItems& items);
    void AdjustPopupSize();
    void SendCallBack();
    std::optional<int32_t> FirstVisibleIndex() const;

    // The list being chosen from; a copied popup starts with none.
    struct Shown {
        std::shared_ptr<ScrollListSelectAdapter> adapter;
        std::optional<SelectionItems> items;
        OrderedMap<std::string, bool> indicators;
        bool multiSelect = false;
        std::function<void(const SelectionItems&)> callBack;
    };
    engine::FreshInCopies<Shown> m_shown;
    static inline engine::Ref<ScrollListSelectPopup> _instance;
};

} // namespace DevTools
