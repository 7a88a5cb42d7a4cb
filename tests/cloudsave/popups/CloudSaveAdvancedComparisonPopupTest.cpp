// The whole comparison table, opened from the conflict and promotion popups by
// their links: the device and last-save rows first, then every compared value with
// its improvements, backgrounds alternating, and the recommended side's banner.
#include "cloudsave/popups/CloudSaveAdvancedComparisonPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/CloudSaveDecorator.h"

namespace {

using namespace cloudsavetest;
using Cloud::Internal::CloudSaveComparisonElement;
using Cloud::Internal::CloudSaveDecorator;

constexpr const char* kTable = "CloudSaveAdvancedComparisonPopup";

class AdvancedComparisonTest : public CloudSavePopupTest {
protected:
    // Row names count from 0 and the first two rows are fixed, so compared value i stands in row i
    // + 2: Cell(2, "Name") reads the first one.
    std::string Cell(size_t row, const char* name) { return LabelText(kTable, "Row" + std::to_string(row), name); }
};

TEST_F(AdvancedComparisonTest, TheTableListsTheDeviceTheSaveTimeAndEveryValue) {
    MeetConflict("3");
    Open("CloudSaveComparisonPopup");
    TapOn("CloudSaveComparisonPopup", "", "MoreInformation");
    ASSERT_EQ(controller->GetCurrentPopupName(), kTable);
    EXPECT_EQ(Events("CloudSave Advanced Comparison Popup Source=FromComparisonPopup"), 1);

    EXPECT_EQ(Cell(0, "Name"), CloudSaveDecorator::GetName(CloudSaveComparisonElement::DeviceSource));
    EXPECT_EQ(Cell(1, "Name"), CloudSaveDecorator::GetName(CloudSaveComparisonElement::LastModifiedTime));
    // The expected rows come from the resolver itself, so the test follows its choice and order of
    // values without a list of its own.
    const auto rows = CloudSave::conflictResolver()->GetComparisonRows();
    // With no rows the loop below would check nothing and still pass.
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(i + 2, "Name"), CloudSaveDecorator::GetName(rows[i].id));
        EXPECT_EQ(Cell(i + 2, "OnlineValue"), CloudSaveDecorator::FormatValue(rows[i].id, rows[i].onlineValue));
        // Without, with, without, … down the whole table.
        EXPECT_EQ(Find(kTable, "Row" + std::to_string(i + 2), "Background") != nullptr, (i + 2) % 2 == 1);
    }
    EXPECT_FALSE(Find(kTable, "Row0", "Background"));
    EXPECT_TRUE(Find(kTable, "Row1", "Background"));
    EXPECT_TRUE(Shown(kTable, "OnlineBanner"));
    EXPECT_FALSE(Shown(kTable, "LocalBanner"));
    EXPECT_FALSE(Shown(kTable, "RowTemplate"));
}

TEST_F(AdvancedComparisonTest, AwardsShowOnlyWhenBothCopiesCountThem) {
    struct Case {
        const char* what;
        int32_t theirVersion;
        bool shown;
    };
    for (const Case& c : {Case{"both copies count awards", 5012000, true},
                          Case{"the cloud copy predates the awards fix", 1102000, false}}) {
        SCOPED_TRACE(c.what);
        // Both cases run in one test, so the popups, the cloud-save state and the files on disk
        // are all cleared before the next conflict is set up.
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        MeetConflict("3", c.theirVersion, "40");
        Open(kTable);
        // The awards row follows the device, the last save and four values.
        ASSERT_EQ(Cell(6, "Name"), CloudSaveDecorator::GetName(CloudSaveComparisonElement::Awards));
        // The record counts 40 awards in both cases; only its version differs. At 5012000 the cell
        // reads the formatted 40, at 1102000 it reads a dash.
        EXPECT_EQ(Cell(6, "OnlineValue"),
                  c.shown ? CloudSaveDecorator::FormatValue(CloudSaveComparisonElement::Awards, 40) : std::string("-"));
        // The local cell is a dash in both cases, so a missing local value alone does not hide the
        // online one.
        EXPECT_EQ(Cell(6, "LocalValue"), "-");
    }
}

TEST_F(AdvancedComparisonTest, ShowingItAgainRebuildsTheRowsInsteadOfAddingThem) {
    // No characters online makes this device the recommended side, so the banners checked at the
    // end are the reverse of those in the first test.
    MeetConflict("0");
    Open(kTable);
    controller->CloseAllPopups();
    Frame();
    Open(kTable);
    // The two added rows are the device and the last save. Rows left over from the first showing
    // would push the child count above this number.
    const size_t rows = CloudSave::conflictResolver()->GetComparisonRows().size() + 2;
    engine::GameObject* layout = Find(kTable, "", "RowLayout");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(static_cast<size_t>(layout->transform()->childCount()), rows);
    EXPECT_TRUE(Shown(kTable, "LocalBanner"));
    EXPECT_FALSE(Shown(kTable, "OnlineBanner"));
}

TEST_F(AdvancedComparisonTest, ThePromotionsLinkOpensItToo) {
    MeetConflict("3");
    Open("CloudSavePromotionPopup");
    // The table is the same as from the conflict popup; only the Source in the event tells the two
    // links apart.
    TapOn("CloudSavePromotionPopup", "", "MoreInformation");
    EXPECT_EQ(controller->GetCurrentPopupName(), kTable);
    EXPECT_EQ(Events("CloudSave Advanced Comparison Popup Source=FromPromotionPopup"), 1);
}

} // namespace
