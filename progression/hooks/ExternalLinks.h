#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// Opens a web address with the platform's URL opener. The app installs the
// platform's opener here; until then no address is opened.
class IExternalLinks {
public:
    virtual ~IExternalLinks() = default;
    virtual void OpenURL(std::string_view url) = 0;
};

class ExternalLinks : public HookSlot<IExternalLinks> {
public:
    static void OpenURL(std::string_view url) {
        if (instance()) instance()->OpenURL(url);
    }
};
