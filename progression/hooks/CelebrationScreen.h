#pragma once

// Whether the celebration popup may show now, and showing it when rewards wait. The
// screen controller sits above progression and installs itself here; until then
// the popup is blocked and queued rewards wait for the next celebration.
class CelebrationScreen {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool IsCelebrationPopupBlocked() const = 0;
        virtual void PushCelebrationPopup() = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool IsCelebrationPopupBlocked() { return !source() || source()->IsCelebrationPopupBlocked(); }
    static void PushCelebrationPopup() {
        if (source()) source()->PushCelebrationPopup();
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
