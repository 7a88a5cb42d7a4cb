#pragma once
#include <functional>
#include <utility>

// The social-network login as the rewards for it need it. The social services sit
// above progression and install themselves here; until then nobody is logged in
// and no login can start.
class SocialNetwork {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool facebookIsLoggedIn() const = 0;
        // Starts a login unless the player is age-restricted or one is running;
        // true when one was started. onComplete (may be empty) gets whether the
        // player is logged in when it ends.
        virtual bool FacebookLogin(std::function<void(bool loggedIn)> onComplete) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool facebookIsLoggedIn() { return source() && source()->facebookIsLoggedIn(); }
    static bool FacebookLogin(std::function<void(bool loggedIn)> onComplete) {
        return source() && source()->FacebookLogin(std::move(onComplete));
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
