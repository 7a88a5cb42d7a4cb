#pragma once
#include "foundation/logging/LogCategory.h"

class UtilitiesCategory final : public LogCategory {
public:
    explicit UtilitiesCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
