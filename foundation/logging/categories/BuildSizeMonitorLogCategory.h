#pragma once
#include "foundation/logging/LogCategory.h"

class BuildSizeMonitorLogCategory final : public LogCategory {
public:
    explicit BuildSizeMonitorLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
