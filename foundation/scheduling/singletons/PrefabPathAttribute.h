#pragma once
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <string>

// The resource path of the template from which a scene singleton's instance is made
// when none exists; a class states it in its DescribeType.
namespace VARNOK::Components::Utilities {

class PrefabPathAttribute : public Attribute {
public:
    explicit PrefabPathAttribute(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The engine's marker for classes that also run in the editor; nothing at run time reads it.
class ExecuteInEditModeAttribute : public Attribute {};

} // namespace VARNOK::Components::Utilities
