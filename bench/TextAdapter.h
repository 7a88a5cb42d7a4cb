#pragma once
// The list benchmarks' adapter: cells of a label each, refilled with the entry's
// text. The texts are of one length: a label keeps its buffers, so a cell that once
// showed a text needs no more room for the next.
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/list/ScrollView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "<prefix><i>" for each i below count, i with leading zeros to `digits` places.
inline std::vector<std::string> NumberedTexts(std::string_view prefix, size_t digits, int32_t count) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        std::string text(prefix);
        if (number.size() < digits) text.append(digits - number.size(), '0');
        texts.push_back(text + number);
    }
    return texts;
}

class TextAdapter : public UI::TScrollView::AbstractListAdapter {
public:
    TextAdapter(const engine::GameObject& cellTemplate, std::vector<std::string> texts)
        : m_template(cellTemplate), m_texts(std::move(texts)) {}
    // Cells made so far.
    int64_t created = 0;

    int32_t GetDataEntryCount() override { return static_cast<int32_t>(m_texts.size()); }
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override {
        if (!container) {
            container = std::make_shared<UI::TScrollView::Container>(m_template);
            ++created;
        }
        if (!isMeasurePass)
            if (auto* label = container->prefabInstance->GetComponentInChildren<engine::ui::Label>())
                label->SetText(m_texts[static_cast<size_t>(dataIndex)]);
        return container;
    }

private:
    const engine::GameObject& m_template;
    std::vector<std::string> m_texts;
};
