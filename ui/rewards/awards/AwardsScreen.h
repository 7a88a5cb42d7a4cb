#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/rewards/awards/AwardCell.h"

#include <cstdint>
#include <memory>
#include <vector>

// "AwardsScreen": every visible award in a recycling list (a spacer, the title, one
// row per award, finished awards in their compact row). It keeps the scroll position
// between visits unless some award can be collected, clears the preview marks when
// left (not when a popup covers it), and runs the social login that locked awards
// ask for. Main thread only.
namespace UI::TScrollView {
class ScrollView;
}

class AwardsScreen : public UIScreen {
public:
    class AwardListAdapter : public UI::TScrollView::ListAdapter<UI::AwardCell> {
    public:
        AwardListAdapter(std::vector<UI::AwardCell>* content, AwardsScreen& screen)
            : _content(content), _screen(screen) {}
        int32_t GetDataEntryCount() override { return static_cast<int32_t>(_content->size()); }
        int32_t GetModelType(int32_t index) override;
        std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t dataIndex, bool isMeasurePass) override;

    private:
        std::vector<UI::AwardCell>* _content;
        AwardsScreen& _screen;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _awardPrefab, _finishedAwardPrefab, _titlePrefab, _spacerPrefab;
    engine::Ref<UI::TScrollView::ScrollView> _awardListView;
    engine::Ref<engine::ui::Widget> _scrollPanel;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;

    void RefreshAwards();
    void FacebookLoginClicked();
    void OnFacebookLoginResult(bool loggedIn);
    void FacebookStatusChanged(bool success);

    // The rows' content, rebuilt at every show, focus gain and login change.
    const std::vector<UI::AwardCell>& contentList() const { return _rows.cells; }
    int32_t indexOnHide() const { return _rows.hiddenAt; }
    bool containsCollectableAward() const { return _rows.hasCollectable; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
    // The new-award badge onto the awards button of the menus' "Me" footer, which this
    // screen and the character and board screens share.
    static void BadgeTheMeFooter();

protected:
    ENGINE_REFERENCES(AwardsScreen, _awardListView, _scrollPanel);

private:
    bool SetListContent();
    int32_t FirstVisibleIndex() const;

    // The rows, their adapter, the scroll index and the flags; a copy takes the template values only.
    struct Rows {
        int32_t hiddenAt = 0;
        std::shared_ptr<AwardListAdapter> adapter;
        std::vector<UI::AwardCell> cells;
        bool hasCollectable = false;
        bool facebookLoginRunning = false;
        bool hasSetSafeAreaOffsetsIfNecessary = false;
        engine::Subscription loginChanged;
    };
    engine::FreshInCopies<Rows> _rows;
};
