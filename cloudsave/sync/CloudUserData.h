#pragma once
#include "foundation/random/containers/OrderedMap.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The small named texts that travel with a cloud item (the game keeps a progress
// summary there). Keys compare ordinally without regard to ASCII case, so
// "highscore" and "HIGHSCORE" are one key; pairs keep the order they were added in,
// which is the order they go on the wire.
namespace Tessal::Common::Backend::Cloud {

struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const;
};
struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Texts by key, case-insensitive, in insertion order.
using IgnoreCaseStringMap = OrderedMap<std::string, std::string, IgnoreCaseHash, IgnoreCaseEqual>;

class ICloudUserData {
public:
    using Visitor = std::function<void(const std::string& key, const std::string& value)>;

    virtual ~ICloudUserData() = default;
    // The value under the key; a key that is absent is std::out_of_range.
    virtual const std::string& operator[](std::string_view key) const = 0;
    // Every pair, in the data's order.
    virtual void ForEach(const Visitor& visit) const = 0;
};

class CloudUserData : public ICloudUserData {
public:
    CloudUserData() = default;
    // Two keys that differ only in case are ArgumentException (duplicate key).
    explicit CloudUserData(const std::map<std::string, std::string>& dict);
    explicit CloudUserData(const IgnoreCaseStringMap& dict);

    // A key already present, in any case, is ArgumentException.
    void Add(const std::string& key, const std::string& value);
    const std::string& operator[](std::string_view key) const override;
    void ForEach(const Visitor& visit) const override;

    const IgnoreCaseStringMap& dict() const { return _dict; }

private:
    IgnoreCaseStringMap _dict;
};

struct CloudUserDataExtensions {
    static IgnoreCaseStringMap ToDictionary(const ICloudUserData& userData);
    static std::shared_ptr<CloudUserData> ToUserData(const IgnoreCaseStringMap& dict);
    static std::shared_ptr<CloudUserData> ToUserData(const std::map<std::string, std::string>& dict);
};

} // namespace Tessal::Common::Backend::Cloud
