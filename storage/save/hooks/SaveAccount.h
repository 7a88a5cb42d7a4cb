#pragma once
#include "foundation/Event.h"

#include <functional>
#include <string>
#include <utility>

// The backend account as the save sees it: the tag of the authorised account and
// the event of its sign-in. The account client sits above the save; at start-up it
// installs where the tag is read and raises the event once a sign-in has authorised
// the account. Until then the tag is the one set here (empty at first).
class SaveAccount {
public:
    // Empty while no account is authorised.
    static std::string tessalTag() { return Source() ? Source()() : TagStorage(); }
    static void SetTessalTag(std::string tag) { TagStorage() = std::move(tag); }
    // An empty function removes the installed one.
    static void SetTagSource(std::function<std::string()> source) { Source() = std::move(source); }
    static bool hasTagSource() { return static_cast<bool>(Source()); }

    static inline Event<> authenticated;

private:
    static std::string& TagStorage() {
        static std::string tag;
        return tag;
    }
    static std::function<std::string()>& Source() {
        static std::function<std::string()> source;
        return source;
    }
};
