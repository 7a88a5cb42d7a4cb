#pragma once
#include "foundation/logging/LogCategory.h"

class LogSystemLogCategory final : public LogCategory {
public:
    explicit LogSystemLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
