#pragma once
#include "foundation/logging/LogCategory.h"

class SettingsLogCategory final : public LogCategory {
public:
    explicit SettingsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
