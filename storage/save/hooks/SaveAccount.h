#pragma once
#include "foundation/Event.h"

#include <string>
#include <utility>

// The backend account as the save sees it: the tag of the authorised account and
// the event of its sign-in. The account client sits above the save; it sets the tag
// and raises the event once its initialisation has authorised the account.
class SaveAccount {
public:
    // Empty while no account is authorised.
    static const std::string& tessalTag() { return TagStorage(); }
    static void SetTessalTag(std::string tag) { TagStorage() = std::move(tag); }

    static inline Event<> authenticated;

private:
    static std::string& TagStorage() {
        static std::string tag;
        return tag;
    }
};
