#pragma once

// Whether social-network incentives may be offered to the player: the age gate
// and the country's rules. Both belong to start-up, above progression, which
// installs them here; until then nothing is restricted.
class IncentiveRestrictions {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // The age and consent gate restricts the player.
        virtual bool isRestricted() const = 0;
        // Social-network incentives are hidden in the player's country.
        virtual bool isFacebookIncentivesDisallowed() const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool isRestricted() { return source() && source()->isRestricted(); }
    static bool isFacebookIncentivesDisallowed() { return source() && source()->isFacebookIncentivesDisallowed(); }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
