#pragma once
#include "foundation/logging/LogCategory.h"

class JsonLogCategory final : public LogCategory {
public:
    explicit JsonLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
