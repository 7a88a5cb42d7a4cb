#pragma once
#include "foundation/logging/LogCategory.h"

class EditorExtensionsLogCategory final : public LogCategory {
public:
    explicit EditorExtensionsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
