#include "engine/scene/ComponentType.h"

#include <algorithm>

namespace engine::detail {

namespace {
// Room for this many classes from the start, more than the game defines, so that a
// class first asked about in a run frame takes nothing from the heap however many
// were asked about before it; the tables double past it.
constexpr uint32_t kFirstTypeRoom = 1024;

std::vector<size_t>& TypeSizes() {
    static std::vector<size_t> sizes = [] {
        std::vector<size_t> first{0};
        first.reserve(kFirstTypeRoom);
        return first;
    }();
    return sizes;
}

std::vector<std::string_view>& TypeNames() {
    static std::vector<std::string_view> names = [] {
        std::vector<std::string_view> first{std::string_view{}};
        first.reserve(kFirstTypeRoom);
        return first;
    }();
    return names;
}

// "... SignatureOf() [with T = A::B; std::string_view = ...]" (gcc) or "... [T = A::B]" (clang).
std::string_view NameInSignature(std::string_view signature) {
    const size_t at = signature.find("T = ");
    if (at == std::string_view::npos) return signature;
    std::string_view name = signature.substr(at + 4);
    return name.substr(0, name.find_first_of(";]"));
}
} // namespace

uint32_t NextComponentTypeId(size_t size, std::string_view signature) {
    static uint32_t last = 0;
    const uint32_t id = ++last;
    TypeSizes().push_back(size);
    TypeNames().push_back(NameInSignature(signature));
    // Every pair of known classes has its cell before anyone asks: a verdict first
    // learnt in a frame (a fresh pooled tree's first walk) takes nothing from the heap.
    if (id >= g_componentTypeRoom) {
        const uint32_t room = std::max(kFirstTypeRoom, g_componentTypeRoom * 2);
        std::vector<int8_t> grown(size_t(room) * room, kTypeUnknown);
        for (uint32_t type = 0; type < g_componentTypeRoom; ++type)
            std::copy_n(g_componentTypeVerdicts.begin() + size_t(type) * g_componentTypeRoom, g_componentTypeRoom,
                        grown.begin() + size_t(type) * room);
        g_componentTypeVerdicts = std::move(grown);
        g_componentTypeRoom = room;
    }
    return id;
}

size_t ComponentTypeSize(uint32_t id) {
    return id < TypeSizes().size() ? TypeSizes()[id] : 0;
}

std::string_view ComponentTypeName(uint32_t id) {
    return id < TypeNames().size() ? TypeNames()[id] : std::string_view{};
}

void LearnVerdict(uint32_t type, uint32_t asked, bool is) {
    if (type >= g_componentTypeRoom || asked >= g_componentTypeRoom) return; // an id not given here
    g_componentTypeVerdicts[size_t(type) * g_componentTypeRoom + asked] = is ? kTypeIs : kTypeIsNot;
}

} // namespace engine::detail
