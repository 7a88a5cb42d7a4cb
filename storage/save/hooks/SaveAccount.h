#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"

#include <string>
#include <utility>

// The backend account as the save sees it: the tag of the authorised account and
// the event of its sign-in. Installed at start-up by the composition root (the
// account client's tag reader AuthSaveAccount, backend/auth/, whose sign-in raises
// the event); until then the tag is empty, or the one a test set.
class ISaveAccount {
public:
    virtual ~ISaveAccount() = default;
    // Empty while no account is authorised.
    virtual std::string tessalTag() const = 0;
};

class SaveAccount : public HookSlot<ISaveAccount> {
public:
    static std::string tessalTag() { return CallOr<&ISaveAccount::tessalTag>(TagStorage()); }
    static void SetTessalTagForTests(std::string tag) { TagStorage() = std::move(tag); }

    static inline Event<> authenticated;

private:
    static std::string& TagStorage() {
        static std::string tag;
        return tag;
    }
};
