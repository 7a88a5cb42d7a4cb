/*
 * Implements the non-template part of Globals: the number and flag readers, the converters for
 * string pairs and plain lists, and the adding of an animation event once per component and clip.
 * The readers give no value on bad text; the list converters turn that into an exception through
 * Read, while the enum converters in the header log it and carry on. The direct call and the
 * recorder object both work on the one static list of added events.
 */
#include "startup/records/Globals.h"

#include "engine/animation/Animation.h"
#include "foundation/utilities/text/Utils.h"
#include "storage/serialization/InvariantText.h"

#include <limits>
#include <stdexcept>

namespace InvariantText = Tessal::Common::Serialization::InvariantText;
using Tessal::Common::Extensions::StringExtensions;

namespace {

// The value read; a text that does not read throws `error`, as the list readers do.
template <typename T>
T Read(std::optional<T> value, const char* error) {
    if (!value) throw std::invalid_argument(error);
    return *value;
}

} // namespace

std::optional<int32_t> Globals::ParseInt(std::string_view text) {
    std::optional<int64_t> value = InvariantText::ParseInt64(text);
    // Reading 64 bits first lets a number outside the 32-bit range be refused instead of wrapping:
    // 2147483648 is one above the maximum and gives no value.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<bool> Globals::ParseBool(std::string_view text) {
    // Outer blanks and letter case do not matter; a text other than the two words, such as 1,
    // gives no value.
    text = StringExtensions::Trim(text);
    if (StringExtensions::EqualsIgnoreCase(text, "true")) return true;
    if (StringExtensions::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

OrderedMap<std::string, std::string> Globals::convertStringToStringStringDictionary(std::string_view text) {
    OrderedMap<std::string, std::string> map;
    std::vector<std::string_view> pieces = StringExtensions::Split(text, ',');
    // Pieces pair up as key and value. A last piece without a partner is dropped, so a,1,b gives
    // only a=1, and a repeated key keeps its last value.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2)
        map[std::string(pieces[i])] = std::string(pieces[i + 1]);
    return map;
}

std::string Globals::convertStringStringDictionaryToString(const OrderedMap<std::string, std::string>& map) {
    std::string text;
    for (const auto& [key, value] : map)
        text += key + "," + value + ",";
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<int32_t> Globals::convertAllStringToInt(const std::vector<std::string>& texts) {
    // One unreadable element throws out of the whole conversion, so the caller gets no partial
    // list.
    return Utils::ConvertAll<std::string>(texts, [](const std::string& text) {
        return Read(ParseInt(text), "Input string was not in a correct format.");
    });
}

std::vector<bool> Globals::convertAllStringToBool(const std::vector<std::string>& texts) {
    return Utils::ConvertAll<std::string>(texts, [](const std::string& text) {
        return Read(ParseBool(text), "String was not recognized as a valid Boolean.");
    });
}

std::vector<std::string> Globals::convertAllIntToString(const std::vector<int32_t>& values) {
    return Utils::ConvertAll<int32_t>(values, [](int32_t value) { return std::to_string(value); });
}

std::vector<std::string> Globals::convertAllBoolToString(const std::vector<bool>& values) {
    // A list of flags packs its bits and gives no span: each is converted here.
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (bool value : values)
        texts.emplace_back(value ? "True" : "False");
    return texts;
}

bool Globals::TryAddAnimationEvent(engine::Animation& animation, std::string_view clipName,
                                   const engine::AnimationEvent& aniEvent) {
    // Entries of destroyed components go first, so the list does not grow with them.
    std::erase_if(addedAnimEvents, [](const AddedAnimationEventInfo& added) { return !added.animation; });
    // Only these four values are compared, the time exactly; an event that differs in other data
    // alone counts as already added.
    for (const AddedAnimationEventInfo& added : addedAnimEvents)
        if (added.animationId == animation.GetInstanceID() && added.clipName == clipName &&
            added.time == aniEvent.time && added.functionName == aniEvent.functionName)
            return false;
    std::shared_ptr<engine::AnimationClip> clip = animation.GetClip(clipName);
    // Nothing is recorded yet, so the same call can succeed later, once the clip exists.
    if (!clip) {
        LogError("TryAddAnimationEvent: no clip " + std::string(clipName));
        return false;
    }
    addedAnimEvents.push_back({animation.GetInstanceID(), engine::Ref<engine::Animation>(&animation),
                               std::string(clipName), aniEvent.time, aniEvent.functionName});
    clip->AddEvent(aniEvent);
    if (animation.IsPlaying(clipName)) {
        animation.Stop(clipName);
        animation.Play(clipName);
    }
    return true;
}

IAnimationEventRecord& Globals::AnimationEventRecorder() {
    struct Record final : IAnimationEventRecord {
        bool TryAddAnimationEvent(engine::Animation& animation, std::string_view clipName,
                                  const engine::AnimationEvent& animationEvent) override {
            return Globals::TryAddAnimationEvent(animation, clipName, animationEvent);
        }
    };
    // Created on the first call and shared by later ones; it holds no state of its own.
    static Record record;
    return record;
}
