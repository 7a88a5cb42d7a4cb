/*
 * Records a builder's neighbours as lists above and below plus one forward link, and picks out
 * those that constrain a route type. Side links are edited at both ends, while a forward link is
 * recorded only at the end that was called. The constraining lookups read what CollectConstraining
 * last gathered, so it must run again after the links change.
 */
#include "track/builders/BuilderConnections.h"

#include "track/builders/IConstrainingRouteBuilder.h"

#include <algorithm>

// The result is a copy without the forward link, so a caller may connect or disconnect while going
// through it.
std::vector<RouteBuilder*> BuilderConnections::Sides() const {
    std::vector<RouteBuilder*> sides = m_above;
    sides.insert(sides.end(), m_below.begin(), m_below.end());
    return sides;
}

// With mine 1 and theirs 2, other goes above here and self goes below there. Equal indices make a
// forward link, of which there is one: a second is refused with false and the first stays.
bool BuilderConnections::Connect(RouteBuilder* self, int32_t mine, RouteBuilder* other, int32_t theirs,
                                 BuilderConnections& others) {
    if (theirs > mine) {
        m_above.push_back(other);
        others.m_below.push_back(self);
    } else if (theirs < mine) {
        m_below.push_back(other);
        others.m_above.push_back(self);
    } else if (m_forward) {
        return false;
    } else {
        m_forward = other;
    }
    return true;
}

// The far end is edited only when this end held the link, and in the opposite list, which mirrors
// Connect. An unknown builder changes nothing.
void BuilderConnections::Disconnect(RouteBuilder* self, RouteBuilder* other, BuilderConnections& others) {
    auto drop = [](std::vector<RouteBuilder*>& list, RouteBuilder* builder) {
        auto it = std::find(list.begin(), list.end(), builder);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    if (drop(m_above, other))
        drop(others.m_below, self);
    else if (drop(m_below, other))
        drop(others.m_above, self);
    else if (m_forward == other)
        m_forward = nullptr;
}

void BuilderConnections::CollectConstraining(RouteType type, AsConstraining asConstraining) {
    m_constraining.clear();
    auto consider = [&](RouteBuilder* builder) {
        IConstrainingRouteBuilder* constraining = asConstraining(builder);
        if (!constraining) return;
        const std::vector<RouteType>& types = constraining->ConstrainedRouteTypes();
        if (std::find(types.begin(), types.end(), type) != types.end()) m_constraining.push_back(constraining);
    };
    // Above, below, then forward: the lookups return the first match, so this order decides which
    // builder wins where ranges overlap.
    for (RouteBuilder* builder : m_above)
        consider(builder);
    for (RouteBuilder* builder : m_below)
        consider(builder);
    if (m_forward) consider(m_forward);
}

// Both ends belong to the range: 100 to 200 matches at 100 and at 200, but not at 200.5.
IConstrainingRouteBuilder* BuilderConnections::ConstrainingAt(float gamePositionZ) const {
    for (IConstrainingRouteBuilder* builder : m_constraining)
        if (static_cast<float>(builder->ConstraintStartZ()) <= gamePositionZ &&
            gamePositionZ <= static_cast<float>(builder->ConstraintEndZ()))
            return builder;
    return nullptr;
}

// Each builder judges the start position itself, and null means that none of the gathered ones
// accepts it.
IConstrainingRouteBuilder* BuilderConnections::ConstrainingStartAt(int32_t startPositionZ) const {
    for (IConstrainingRouteBuilder* builder : m_constraining)
        if (builder->IsConstrainingStartAt(startPositionZ)) return builder;
    return nullptr;
}
