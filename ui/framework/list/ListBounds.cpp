/*
 * Computes one box's centre and size from the clip, the padding and the cells' sizes. The Set
 * methods lay it out afresh, the Grow methods lengthen it at one end, and the other two move it
 * without resizing. A vertical list runs towards smaller y and a horizontal one towards larger x,
 * hence the opposite signs in the branches.
 */
#include "ui/framework/list/ListBounds.h"

#include "engine/math/Vector3.h"

namespace UI::TScrollView {

void ListBounds::ShiftAlong(bool vertical, float by) {
    engine::Vector3 centre = _box.center();
    if (vertical)
        centre.y += by;
    else
        centre.x += by;
    _box.SetCenter(centre);
}

void ListBounds::CentreAlong(bool vertical, float along) {
    engine::Vector3 centre = _box.center();
    if (vertical)
        centre.y = along;
    else
        centre.x = along;
    _box.SetCenter(centre);
}

// The centre moves by half of what the size gains, so the start edge holds still. From size 100
// centred on 0, a cell of 40 with padV 10 and a follower gives size 150, centre -25: top still 50,
// bottom -100.
void ListBounds::GrowAtEnd(const Container& cell, bool anotherFollows, Shape shape) {
    engine::Vector3 size = _box.size();
    engine::Vector3 centre = _box.center();
    if (shape.vertical) {
        size.y += cell.height;
        centre.y -= cell.height / 2;
        if (anotherFollows) {
            size.y += shape.padV;
            centre.y -= shape.padV / 2;
        }
    } else {
        size.x += cell.width;
        centre.x += cell.width / 2;
        if (anotherFollows) {
            size.x += shape.padH;
            centre.x += shape.padH / 2;
        }
    }
    _box = engine::Bounds(centre, size);
}

void ListBounds::GrowAtStart(const Container& cell, Shape shape) {
    engine::Vector3 size = _box.size();
    engine::Vector3 centre = _box.center();
    if (shape.vertical) {
        size.y += cell.height + shape.padV;
        centre.y += (cell.height + shape.padV) / 2;
    } else {
        size.x += cell.width + shape.padH;
        centre.x -= (cell.width + shape.padH) / 2;
    }
    _box = engine::Bounds(centre, size);
}

// Without live cells the box has zero length and lies on the view's start edge.
void ListBounds::SetFromLive(const std::vector<std::shared_ptr<Container>>& live, const Clip& c, Shape shape) {
    float sum = 0.0f;
    for (const std::shared_ptr<Container>& cell : live)
        sum += shape.vertical ? cell->height + shape.padV : cell->width + shape.padH;
    _box = shape.vertical ? engine::Bounds({0.0f, c.cy + c.ch / 2 - sum / 2, 0.0f}, {c.cw, sum, 0.0f})
                          : engine::Bounds({c.cx - c.cw / 2 + sum / 2, 0.0f, 0.0f}, {sum, c.ch, 0.0f});
}

void ListBounds::SetEndless(const Clip& c, bool vertical) {
    _box = engine::Bounds(engine::Vector3::zero(),
                          vertical ? engine::Vector3{c.cw, 3 * c.ch, 0.0f} : engine::Vector3{3 * c.cw, c.ch, 0.0f});
}

// The last entry's padding is left out. With cy 0, ch 600, padV 10, three steps of 110 and one
// entry before: size 320, centre 250, top 410, so the second entry starts at 300, the view's top.
void ListBounds::SetWhole(const Clip& c, Shape shape, float total, float before, float depth) {
    _box = shape.vertical ? engine::Bounds({c.cx, c.cy + c.ch / 2 - total / 2 + shape.padV / 2 + before, 0.0f},
                                           {c.cw, total - shape.padV, depth})
                          : engine::Bounds({c.cx - c.cw / 2 + total / 2 - shape.padH / 2 - before, c.cy, 0.0f},
                                           {total - shape.padH, c.ch, depth});
}

} // namespace UI::TScrollView
