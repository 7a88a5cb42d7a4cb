#pragma once
#include "cloudsave/sync/ICloudItem.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A tracked item that changed both here and on the server since they were last in
// step, and how it was resolved. The last resolve call wins; an update applies the
// resolution once every conflict has one.
namespace Tessal::Common::Backend::Cloud {

enum class CloudConflictResolution : int32_t { NotResolved = 0, UsingMine = 1, UsingTheirs = 2, UsingCustom = 3 };
BOOST_DESCRIBE_ENUM(CloudConflictResolution, NotResolved, UsingMine, UsingTheirs, UsingCustom)

class ICloudConflict {
public:
    virtual ~ICloudConflict() = default;
    virtual std::string name() const = 0;
    virtual CloudItemPtr mine() const = 0;
    virtual CloudItemPtr theirs() const = 0;
    // The item to keep; none while unresolved.
    virtual CloudItemPtr resolution() const = 0;
    virtual CloudConflictResolution resolveMethod() const = 0;
    virtual void ResolveUsingMine() = 0;
    virtual void ResolveUsingTheirs() = 0;
    // Keeps a copy of the data, taken now, with the given user data.
    virtual void ResolveWith(std::span<const uint8_t> data, std::shared_ptr<const ICloudUserData> userData) = 0;
};

using CloudConflictPtr = std::shared_ptr<ICloudConflict>;

} // namespace Tessal::Common::Backend::Cloud
