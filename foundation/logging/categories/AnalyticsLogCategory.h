#pragma once
#include "foundation/logging/LogCategory.h"

class AnalyticsLogCategory final : public LogCategory {
public:
    explicit AnalyticsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
