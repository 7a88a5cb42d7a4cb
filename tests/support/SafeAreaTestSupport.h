#pragma once
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace devicetest {

// An iPhone whose view controller keeps bands of `topPoints` and `bottomPoints` clear
// on a screen `heightPoints` high: the safe area read after it (with a UI root) sees
// them. The view controller answers while this object lives; the engine's flavour
// stays iOS until the test sets another.
class NotchedPhone {
public:
    explicit NotchedPhone(int32_t topPoints = 30, int32_t bottomPoints = 20, int32_t heightPoints = 480) {
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = topPoints;
        viewController.answers["_GetBottomInsetInPoints"] = bottomPoints;
        viewController.answers["_GetDeviceHeightInPoints"] = heightPoints;
        viewController.answers["_GetIsSimulator"] = false;
    }
    NotchedPhone(const NotchedPhone&) = delete;
    NotchedPhone& operator=(const NotchedPhone&) = delete;

    FakeJavaClass viewController{IOSViewController::NATIVE_CLASS,
                                 {},
                                 {"_GetTopInsetInPoints", "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints",
                                  "_GetIsSimulator", "_SetEdgeProtection"}};
};

// Where a scrolling list's panel starts and ends, its clip's height, and the bands
// the safe area read meanwhile.
struct ListEdges {
    float top = 0, bottom = 0, clipHeight = 0;
    int32_t bandTop = 0, bandBottom = 0;
};

inline ListEdges ReadListEdges(const engine::ui::Widget& panel) {
    ListEdges e;
    const float y = panel.transform()->localPosition().y;
    e.top = y + static_cast<float>(panel.height()) * 0.5f;
    e.bottom = y - static_cast<float>(panel.height()) * 0.5f;
    e.clipHeight = panel.gameObject()->GetComponent<engine::ui::Panel>()->baseClipRegion().w;
    e.bandTop = Utilities::SafeArea::OFFSET_TOP();
    e.bandBottom = Utilities::SafeArea::OFFSET_BOTTOM();
    return e;
}

// With bands the list starts below the top one and ends above the bottom one, and
// its clip shrinks with it; without them it keeps the template's size.
inline void ExpectTheListClearsTheBands(const ListEdges& without, const ListEdges& with) {
    ASSERT_GT(with.bandTop, 0);
    ASSERT_GT(with.bandBottom, 0);
    EXPECT_FLOAT_EQ(with.top, without.top - static_cast<float>(with.bandTop));
    EXPECT_FLOAT_EQ(with.bottom, without.bottom + static_cast<float>(with.bandBottom));
    EXPECT_FLOAT_EQ(with.clipHeight, with.top - with.bottom);
    EXPECT_FLOAT_EQ(without.clipHeight, without.top - without.bottom) << "without bands the template's size";
}

} // namespace devicetest
