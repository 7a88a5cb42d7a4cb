#pragma once
#include "foundation/random/containers/OrderedMap.h"

#include <string>
#include <vector>

namespace DevTools {

// Choices of a tester's chooser: id to title, in the order offered.
using SelectionItems = OrderedMap<std::string, std::string>;

// A plain list becomes a map in which every text is its own id and title.
inline SelectionItems ItemsOf(const std::vector<std::string>& texts) {
    SelectionItems items;
    for (const std::string& text : texts)
        items.insert_or_assign(text, text);
    return items;
}

} // namespace DevTools
