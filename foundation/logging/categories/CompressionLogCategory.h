#pragma once
#include "foundation/logging/LogCategory.h"

class CompressionLogCategory final : public LogCategory {
public:
    explicit CompressionLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
