// The two sets of mission cells a missions view keeps, over the cell template and two
// column layouts under the test panel, real time stepped at time scale 0.
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/rewards/challenges/missions/MissionCellSets.h"

#include <gtest/gtest.h>

namespace {

class MissionCellSetsTest : public ChallengesTest {
protected:
    void SetUp() override {
        ChallengesTest::SetUp();
        // Filling cellTemplate here also makes the base fixture's MakeCell use the same template,
        // and the list has it destroyed in teardown.
        templates.push_back(cellTemplate = MissionCell::CreateTemplate());
        for (size_t i = 0; i < 2; ++i) {
            engine::GameObject* column = engine::GameObject::Create("Cells" + std::to_string(i));
            column->transform()->SetParent(panel->transform(), false);
            column->AddComponent<engine::ui::Widget>()->SetDimensions(300, 300);
            layouts[i] = column->AddComponent<UI::Generic::Layout::VerticalLayout>();
        }
        challenges::MissionCellSets::CellSetup setup;
        setup.cellHeight = 90;
        setup.onMissionCellAnimationComplete = [this](int32_t n) { completed.push_back(n); };
        // The sets receive template, columns and setup first, then the mission infos, and only
        // then create cells, which depend on both.
        sets.Configure(cellTemplate, layouts, std::move(setup));
        sets.RefreshMissionInfos();
        sets.CreateNewMissionCells();
        Frame();
    }
    // Counts over both columns, so cells of an outgoing set are included until they are destroyed;
    // the alive check leaves out objects already destroyed.
    int Cells() const {
        int n = 0;
        for (const auto& layout : layouts)
            for (int32_t i = 0; i < layout->transform()->childCount(); ++i)
                n += engine::IsAlive(layout->transform()->GetChild(i)->gameObject()) ? 1 : 0;
        return n;
    }

    std::array<engine::Ref<UI::Generic::Layout::Layout>, 2> layouts;
    challenges::MissionCellSets sets;
};

} // namespace

TEST_F(MissionCellSetsTest, EachSetChangeLeavesOnlyTheNewestSetOnceTheSlidesEnd) {
    // The animation is given 0.1 and 1.0, together 1.1 s. A gap of 1.5 s lets it end before the
    // next change, while 0.5 s and 0.3 s start the next one in the middle.
    struct Case {
        const char* name;
        int changes;
        float apart; // real seconds between the changes
    } cases[] = {{"one change", 1, 0.0f},
                 {"two changes one slide apart", 2, 1.5f},
                 {"a second change mid-slide", 2, 0.5f},
                 {"three changes close together", 3, 0.3f}};
    // The cases share one fixture, so each begins with the cells the one before it left behind.
    for (const Case& c : cases) {
        for (int i = 0; i < c.changes; ++i) {
            sets.AnimateNewMissionSet(*panel->GetComponent<engine::ui::Panel>(), 0.1f, 1.0f);
            Seconds(c.apart);
        }
        Seconds(2.0f);
        // Three live cells over both columns, equal to the size of the current set, means no older
        // cell survived.
        EXPECT_EQ(Cells(), 3) << c.name;
        EXPECT_EQ(sets.currentCells().size(), 3u) << c.name;
        for (const auto& cell : sets.currentCells()) {
            ASSERT_TRUE(cell) << c.name;
            EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, 0.0f) << c.name << ": at rest";
        }
    }
}
