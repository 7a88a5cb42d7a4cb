/*
 * Keeps a pending request in a flag that SettleLayout checks before arranging; OnEnable queues the
 * object again while the flag is set.
 */
#include "engine/ui/controls/RepositionedLayout.h"

namespace engine::ui {

void RepositionedLayout::SetRepositionNow(bool value) {
    m_repositionNow = value;
    if (value) Toolkit::RequestLayout(*this);
}

void RepositionedLayout::Start() {
    Reposition();
}

void RepositionedLayout::OnEnable() {
    if (m_repositionNow) Toolkit::RequestLayout(*this);
}

void RepositionedLayout::SettleLayout() {
    if (m_repositionNow) Reposition();
}

} // namespace engine::ui
