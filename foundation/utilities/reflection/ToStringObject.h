#pragma once
#include "foundation/extensions/StringExtensions.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"
#include "foundation/utilities/text/StringUtility.h"

#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Builds a readable debug text of an object's members, one line ("[Foo (a=1, b=2)]")
// or one member per line. A member whose text is empty is shown in red.
namespace VARNOK::Components::Utilities {

class ToStringObject {
public:
    template <class T>
    explicit ToStringObject(const T& object, bool isOneLine = true) : _isOneLine(isOneLine) {
        if constexpr (std::is_same_v<T, TypeInfo>)
            _objectTypeName = object.Name();
        else if constexpr (std::is_polymorphic_v<T>)
            _objectTypeName = ClassName(typeid(object)); // the object's own class, not the reference's
        else
            _objectTypeName = TypeOf<T>().Name();
    }

    // A sequence (other than a text) is written as its elements joined by ",".
    // Throws std::invalid_argument for a name added before.
    template <class V>
    void AddMember(std::string_view name, const V& value) {
        std::string text;
        if constexpr (std::ranges::range<V> && !std::is_convertible_v<const V&, std::string_view>) {
            text = Tessal::Common::Utility::StringUtility::ArrayToString(value, ",");
        } else {
            Tessal::Common::Extensions::AppendFormatted(text, value);
        }
        AddText(name, std::move(text));
    }

    std::string ToString() const;

private:
    // The short name of a described class, else the compiler's name without namespaces.
    static std::string ClassName(const std::type_info& type);
    void AddText(std::string_view name, std::string text);

    std::string _objectTypeName;
    OrderedMap<std::string, std::string> _members;
    bool _isOneLine = true;
};

} // namespace VARNOK::Components::Utilities
