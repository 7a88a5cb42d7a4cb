#pragma once

// What the collection tells the character screens: that their list of characters
// must be built again, and that the social-login character was unlocked. The menus
// sit above progression; they read and clear the flag and install their listener
// here. Until then the notice goes nowhere.
class CharacterScreens {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual void OnFacebookCharacterUnlocked() = 0;
    };

    // Read and cleared by the character screen when it next checks its list.
    static inline bool forceRefreshOnCharacterScreen = false;

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static void OnFacebookCharacterUnlocked() {
        if (source()) source()->OnFacebookCharacterUnlocked();
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
