#pragma once
#include <cstdint>
#include <string>

#include "engine/Forward.h"
#include "ui/framework/widgets/SegmentDivider.h"

// What a section of the store's column asks of the screen that holds it: adding to
// the column, the spacers and section headers between blocks, and the screen's
// refreshes and error log.

class StoreSectionHost {
public:
    static constexpr int32_t SEGMENT_SPACING_HEIGHT = 13;
    static constexpr int32_t ELEMENT_SPACING_HEIGHT = 8;
    static constexpr const char* kSpacerName = "Spacer";

    // An active copy of the prefab under parent (the column when none); none without a prefab.
    virtual engine::GameObject* Add(engine::GameObject* prefab, engine::Transform* parent = nullptr) = 0;
    virtual void CreateSpacer(int32_t height) = 0;
    virtual void CreateSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload) = 0;
    virtual void RefreshContent() = 0;
    virtual void RefreshFooterStickers() = 0;
    // The free token box was taken: the next frame rebuilds the column where it stands.
    virtual void FreeTokenBoxTaken() = 0;
    virtual void ReportError(const std::string& message) = 0;

protected:
    ~StoreSectionHost() = default;
};
