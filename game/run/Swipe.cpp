#include "game/run/Swipe.h"

#include "foundation/extensions/StringExtensions.h"

namespace VARNOK::Orvane::Inputs {

using Tessal::Common::Extensions::StringExtensions;

namespace {
std::string VectorText(engine::Vector3 v) {
    return StringExtensions::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}
} // namespace

std::string Swipe::ToString() const {
    // The closing parenthesis is missing in the game's own text too.
    return StringExtensions::Format("[Swipe (start:{0}, end:{1}]", VectorText(start), VectorText(end));
}

} // namespace VARNOK::Orvane::Inputs
