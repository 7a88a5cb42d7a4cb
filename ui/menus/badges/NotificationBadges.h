#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <cstdint>

// The menus' number badges of new things: an icon with the count, or with an
// exclamation mark for exactly one. BoardsNotificationHelper counts new boards and
// themes, CharactersNotificationHelper new characters and outfits (and the
// first-purchase bonus being collected); both poll ten times a second while their
// screen is on top until the count has once been zero. Steady frames allocate
// nothing: texts change only when the count does. Main thread only.

class NotificationCountBadge : public engine::Behaviour {
public:
    static constexpr float UPDATE_INTERVAL = 0.1f; // seconds of frame time

    // ---- template values
    engine::Ref<engine::ui::Sprite> notificationIcon;
    engine::Ref<engine::ui::Label> notificationLabel;
    engine::Ref<engine::ui::Sprite> exclamationMark;

    bool hasGoneToZero() const { return _polled._hasGoneToZero; }

protected:
    NotificationCountBadge() = default;
    NotificationCountBadge(const NotificationCountBadge&) = default;
    ENGINE_REFERENCES(NotificationCountBadge, notificationIcon, notificationLabel, exclamationMark);
    // Below 1: everything hidden and the poll stops; else the count or the mark.
    void Draw(int32_t count);
    // Ten times a second while `screen` is on top, until the count was once zero.
    bool PollDue(std::string_view screen);

    // Whether the count was once zero and the time to the next poll; a copy polls afresh.
    struct Polled {
        bool _hasGoneToZero = false;
        float _currentInterval = 0.0f;
    };
    engine::FreshInCopies<Polled> _polled;

private:
    // The count it shows; a copy draws its own.
    struct Drawn {
        int32_t _shownCount = -1;
    };
    engine::FreshInCopies<Drawn> _drawn;
};

class BoardsNotificationHelper : public NotificationCountBadge {
public:
    BoardsNotificationHelper() = default;
    BoardsNotificationHelper(const BoardsNotificationHelper&) = default;
    void OnEnable() override { RefreshNotification(); }
    void Update() override;
    void RefreshNotification();
};

class CharactersNotificationHelper : public NotificationCountBadge {
public:
    CharactersNotificationHelper() = default;
    CharactersNotificationHelper(const CharactersNotificationHelper&) = default;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RefreshNotification();

private:
    engine::Subscription _bonusInactive;
    engine::Subscription _characterUnlocked;
};

class BreadCrumbHelper;

// The me button's count: new characters, outfits, boards and themes (and the
// first-purchase bonus being collected), shown only while the button shows no
// sticker and both sticker flows are on.
class MeButtonNotificationHelper : public NotificationCountBadge {
public:
    // ---- template values
    engine::Ref<BreadCrumbHelper> breadCrumbHelper;

    MeButtonNotificationHelper() = default;
    MeButtonNotificationHelper(const MeButtonNotificationHelper&) = default;
    void OnEnable() override { RefreshNotification(); }
    void RefreshNotification();

protected:
    ENGINE_REFERENCES(MeButtonNotificationHelper, breadCrumbHelper);
};
