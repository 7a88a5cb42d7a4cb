#pragma once
#include "devtools/common/SingleTemplateListAdapter.h"
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "startup/config/ABTest.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <memory>
#include <vector>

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

    void Init(const ABTest::ABTestDataItem& item);
    void PayloadSelected();
    void ToggleActive();
    bool forced() const { return m_shown.forced; }
    const std::string& identifier() const { return m_shown.item.identifier; }

protected:
    ENGINE_REFERENCES(ABTestTesterCellHelper, _title, _description, _selectPayloadButton, _selectPayloadText, _offIcon,
                      _onIcon);

private:
    void ShowIcons();
    // The test the row shows, whether it is forced and whether the row hears its
    // chooser; a copied row starts with none and hears its own chooser once initialised.
    struct Shown {
        bool forced = false;
        bool listening = false;
        ABTest::ABTestDataItem item;
    };
    engine::FreshInCopies<Shown> m_shown;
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

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(ABTestTesterPopup, _scrollView, _initializationInfo);

private:
    std::shared_ptr<ABTestTesterListAdapter> _adapter;
};

} // namespace DevTools
