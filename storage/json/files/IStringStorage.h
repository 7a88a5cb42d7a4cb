#pragma once
#include <string>

// A place that holds one text.
namespace VARNOK::Components::Json {

class IStringStorage {
public:
    virtual ~IStringStorage() = default;
    virtual bool CanRead() = 0;
    // Replaces the text; false when the place cannot be written.
    virtual bool Overwrite(const std::string& content) = 0;
    // The whole text; empty when the place cannot be read.
    virtual std::string Read() = 0;
};

} // namespace VARNOK::Components::Json
