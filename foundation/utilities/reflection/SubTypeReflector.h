#pragma once
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <vector>

// The concrete subclasses of a class, found among the described classes of the
// program's own modules (the standard library's, the engine's and the other
// platform modules are skipped).
namespace VARNOK::Components::Utilities {

class SubTypeReflector {
public:
    // Classes that are not abstract and derive from typeT (not typeT itself), in the
    // order met. For a generic definition, the classes whose base chain holds an
    // instance of it. Throws ArgumentException when typeT is not a class.
    static std::vector<const TypeInfo*> GetSubTypes(const TypeInfo& typeT);
    template <class T>
    static std::vector<const TypeInfo*> GetSubTypes() {
        return GetSubTypes(TypeOf<T>());
    }
    // True for the modules that belong to the platform rather than the program.
    static bool IsPlatformModule(std::string_view moduleName);
};

} // namespace VARNOK::Components::Utilities
