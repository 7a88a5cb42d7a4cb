#pragma once
#include <boost/describe/class.hpp>

// A record that finishes itself after it was read: the JSON mapper calls
// OnAfterDeserialize on every object it read that derives from this interface
// (listed among the record's described bases), once the outermost read has ended
// and references are resolved.
namespace VARNOK::Components::Json {

class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() = 0;
};
BOOST_DESCRIBE_STRUCT(ISerializationCallbackReceiver, (), ())

} // namespace VARNOK::Components::Json
