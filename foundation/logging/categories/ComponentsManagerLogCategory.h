#pragma once
#include "foundation/logging/LogCategory.h"

class ComponentsManagerLogCategory final : public LogCategory {
public:
    explicit ComponentsManagerLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
