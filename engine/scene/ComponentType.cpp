#include "engine/scene/ComponentType.h"

namespace engine::detail {

uint32_t NextComponentTypeId() {
    static uint32_t last = 0;
    return ++last;
}

void LearnVerdict(uint32_t type, uint32_t asked, bool is) {
    if (type >= g_componentTypeVerdicts.size()) g_componentTypeVerdicts.resize(type + 1);
    std::vector<int8_t>& row = g_componentTypeVerdicts[type];
    if (asked >= row.size()) row.resize(asked + 1, kTypeUnknown);
    row[asked] = is ? kTypeIs : kTypeIsNot;
}

} // namespace engine::detail
