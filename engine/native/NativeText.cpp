#include "engine/native/NativeText.h"

namespace engine {

std::string NativeText(const NativeValue& value, NativeDoubleText doubles) {
    switch (value.kind()) {
    case NativeValue::Kind::String:
        return value.AsString();
    case NativeValue::Kind::Bool:
        return value.AsBool() ? "true" : "false";
    case NativeValue::Kind::Int:
        return std::to_string(value.AsInt());
    case NativeValue::Kind::Double:
        return doubles == NativeDoubleText::Decimal ? std::to_string(value.AsDouble()) : std::string();
    default:
        return {};
    }
}

} // namespace engine
