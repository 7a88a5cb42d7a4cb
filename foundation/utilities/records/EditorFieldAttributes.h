#pragma once
#include "foundation/utilities/reflection/ReflectionWrapper.h"

#include <cstdint>
#include <string>

// Field and class attributes that carry data for the project's editor only; no
// operation of the running game reads them. They attach to described classes and
// members through TypeBuilder::Attribute and MemberAttribute.
namespace VARNOK::Components::Utilities {

// Base of the attributes that choose how the editor draws a field.
class PropertyAttribute : public Attribute {};

class MinMaxSliderAttribute : public PropertyAttribute {
public:
    MinMaxSliderAttribute(float min_, float max_) : max(max_), min(min_) {}
    float max;
    float min;
};

class MinMaxRangeAttribute : public PropertyAttribute {
public:
    MinMaxRangeAttribute(float minLimit_, float maxLimit_) : minLimit(minLimit_), maxLimit(maxLimit_) {}
    float minLimit;
    float maxLimit;
};

// Marks a field as optional.
class OptionalFieldAttribute : public Attribute {};

class EnumToStringAttribute : public PropertyAttribute {
public:
    explicit EnumToStringAttribute(const TypeInfo* enumType) : m_enumType(enumType) {}
    const TypeInfo* EnumType() const { return m_enumType; }
    void SetEnumType(const TypeInfo* value) { m_enumType = value; }

private:
    const TypeInfo* m_enumType;
};

namespace Attributes {

class InspectorReadOnlyAttribute : public PropertyAttribute {};

class SectionHeaderAttribute : public PropertyAttribute {
public:
    static constexpr int32_t SizeH1 = 18;
    static constexpr int32_t SizeH2 = 16;
    static constexpr int32_t SizeH3 = 12;
    static constexpr int32_t SizeDefault = 12;

    explicit SectionHeaderAttribute(std::string text, int32_t size = SizeDefault) : Text(std::move(text)), Size(size) {}
    std::string Text;
    int32_t Size;
};

} // namespace Attributes

} // namespace VARNOK::Components::Utilities
