#pragma once
#include <string_view>

// Opens a web address with the platform's URL opener. The app installs the
// platform's opener here; until then no address is opened.
class ExternalLinks {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual void OpenURL(std::string_view url) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static void OpenURL(std::string_view url) {
        if (source()) source()->OpenURL(url);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
