// fuzz-links: social
// libFuzzer target: arbitrary text as the social network's answers: a session
// message's state name, and a profile id from a friends answer made into a picture
// address. Oracles: a state reads back to its own name or is CLOSED; an address is
// made only of an all-digit id, under the base, with the picture path after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "social/FacebookSession.h"
#include "social/SocialManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // unknown states are logged
    return 0;
}

namespace {

using Tessal::Common::Plugins::Facebook::FacebookSession;

void CheckState(std::string_view name) {
    const FacebookSession::State state = FacebookSession::ParseState(name);
    if (name != FacebookSession::StateName(state) && state != FacebookSession::State::CLOSED) std::abort();
}

void CheckPictureAddress(const std::string& id) {
    constexpr std::string_view kBase = "https://graph.example/";
    for (SocialManager::SocialPictureSize size :
         {SocialManager::SocialPictureSize::Normal, SocialManager::SocialPictureSize::Large}) {
        const std::optional<std::string> address = SocialManager::PictureAddress(std::string(kBase), id, size);
        if (!address) continue;
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) std::abort();
        if (address->compare(0, kBase.size(), kBase) != 0 ||
            address->compare(kBase.size(), id.size() + 9, id + "/picture?") != 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckState(text);
    CheckPictureAddress(std::string(text));
    const std::optional<engine::JsonValue> message = engine::Json::Parse(text);
    if (!message || !message->IsObject()) return 0;
    for (const auto& [name, value] : *message->GetObject()) {
        if (const std::string* string = value.GetString()) {
            if (name == "state") CheckState(*string);
            if (name == "id") CheckPictureAddress(*string);
        }
    }
    return 0;
}
