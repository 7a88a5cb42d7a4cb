#pragma once
#include "engine/math/Bounds.h"
#include "ui/framework/list/Container.h"

#include <memory>
#include <vector>

// The list view's virtual box of the whole list in the panel's space: what the
// toolkit takes as the content's bounds, so that drag limits, spring-back and
// scroll bars act as if every entry existed. Set at each fill (from every entry
// measured, from the live cells, or three views long for an endless list), grown
// as entries are first reached and moved with the cells. Part of the list view;
// main thread only.
namespace UI::TScrollView {

class ListBounds {
public:
    // The clip region of the panel: centre and size.
    struct Clip {
        float cx, cy, cw, ch;
    };
    // The list's direction and the padding after each cell.
    struct Shape {
        bool vertical;
        float padV;
        float padH;
    };

    const engine::Bounds& box() const { return _box; }

    // Moves the centre along the list (y up a vertical one, x along a horizontal one).
    void ShiftAlong(bool vertical, float by);
    // The centre along the list put at `along`.
    void CentreAlong(bool vertical, float along);
    // An entry reached past the last one; its padding counts when another follows it.
    void GrowAtEnd(const Container& cell, bool anotherFollows, Shape shape);
    // An entry reached before the first one.
    void GrowAtStart(const Container& cell, Shape shape);
    // As long as the live cells, from the start edge of the view.
    void SetFromLive(const std::vector<std::shared_ptr<Container>>& live, const Clip& c, Shape shape);
    // Three views long, centred on the view.
    void SetEndless(const Clip& c, bool vertical);
    // Every entry measured: `total` their steps, `before` the steps of those before
    // the entry at the view's start, `depth` their depths summed.
    void SetWhole(const Clip& c, Shape shape, float total, float before, float depth);

private:
    engine::Bounds _box;
};

} // namespace UI::TScrollView
