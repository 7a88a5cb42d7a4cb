#pragma once
#include "devtools/common/SingleTemplateListAdapter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "startup/config/ABTest.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {
class Label;
}
namespace UI::TScrollView {
class ScrollView;
}
namespace DevTools {
class SelectPopupButton;
}

// "ABTestTesterPopup": the A/B tests that offer debug payloads, one row each, where
// a tester forces one of a test's payloads (and lets it go again). The forced
// payloads live in the A/B test manager, which evaluates the test again at once.
namespace DevTools {

class ABTestTesterCellHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<SelectPopupButton> _selectPayloadButton;
    engine::Ref<engine::ui::Label> _selectPayloadText;
    engine::Ref<engine::GameObject> _offIcon;
    engine::Ref<engine::GameObject> _onIcon;

    ABTestTesterCellHelper() = default;
    ABTestTesterCellHelper(const ABTestTesterCellHelper& other);

    void Init(const ABTest::ABTestDataItem& item);
    void PayloadSelected();
    void ToggleActive();
    bool forced() const { return _currentIconState; }
    const std::string& identifier() const { return _testDataItem.identifier; }

protected:
    ENGINE_REFERENCES(ABTestTesterCellHelper, _title, _description, _selectPayloadButton, _selectPayloadText, _offIcon,
                      _onIcon);

private:
    void ShowIcons();
    bool _currentIconState = false;
    bool _listening = false;
    ABTest::ABTestDataItem _testDataItem;
};

class ABTestTesterPopup : public UIPopup {
public:
    using ABTestTesterListAdapter = SingleTemplateListAdapter<ABTest::ABTestDataItem, ABTestTesterCellHelper>;

    // ---- template values
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::GameObject> _initializationInfo;

    ABTestTesterPopup() = default;
    ABTestTesterPopup(const ABTestTesterPopup&) = default;

    float screenOffset() const override { return -13.0f; }
    void Init() override;
    void Show() override;

    // The tests listed: not forced off, with a debug title and payloads, in table order.
    static std::vector<ABTest::ABTestDataItem> TestsOffered();
    const std::vector<ABTest::ABTestDataItem>& listed() const;

    static void RegisterTemplate();
    static void UnregisterTemplate();

protected:
    ENGINE_REFERENCES(ABTestTesterPopup, _scrollView, _initializationInfo);

private:
    std::shared_ptr<ABTestTesterListAdapter> _adapter;
};

} // namespace DevTools
