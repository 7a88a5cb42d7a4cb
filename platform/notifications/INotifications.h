#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// The notifications bridge as the game sees it: notifications handed back by the
// phone, push registration and its id, local notifications scheduled for a wall-clock
// time, and whether the OS allows the game's notifications. Main thread only.
namespace Tessal::Common::Plugins::Notifications {

// The registration id; none when the registration did not happen.
using RegisterForRemoteNotificationsCompletedHandler =
    std::function<void(const std::optional<std::string>& registrationId)>;
using UnregisterForRemoteNotificationsCompletedHandler = std::function<void(bool success)>;

// One notification the phone handed back.
class INotification {
public:
    virtual ~INotification() = default;
    // None when the payload holds no text there.
    virtual std::optional<std::string> alert() = 0;
    virtual int32_t badge() = 0;
    virtual std::optional<std::string> sound() = 0;
    // The payload's value under the key; none when absent.
    virtual storage::Value Item(std::string_view key) = 0;
};

class INotifications {
public:
    virtual ~INotifications() = default;

    // Raised when a notification arrived.
    virtual engine::Event<>& notificationReceived() = 0;
    // Received and not cleared.
    virtual int32_t count() = 0;
    // Throws IndexOutOfRangeException for an index with no notification.
    virtual INotification& Item(int32_t index) = 0;
    virtual std::string registrationId() = 0;
    virtual std::string oldRegistrationId() = 0;
    // The last push registration error.
    virtual std::string errorMessage() = 0;
    virtual bool isErrorUserRecoverable() = 0;
    // One registration or unregistration runs at a time: starting another while one is
    // pending throws InvalidOperationException "Registration process already running."
    // and leaves the pending one be. The handler is called once, when it ends.
    virtual engine::RoutineHandle
    RegisterForRemoteNotifications(RegisterForRemoteNotificationsCompletedHandler onComplete) = 0;
    virtual engine::RoutineHandle
    UnregisterForRemoteNotifications(UnregisterForRemoteNotificationsCompletedHandler onComplete) = 0;
    virtual void HandleUserRecoverableError() = 0;
    // Forgets the received notifications.
    virtual void ClearNotifications() = 0;
    // `date` is local wall-clock time unless its kind says UTC.
    virtual void ScheduleLocalNotification(DateTime date, const std::string& title, const std::string& message,
                                           const std::string& soundName) = 0;
    virtual void ClearAllLocalNotifications() = 0;
    virtual void EnableLocalNotificationLogs() = 0;
    // Whether the OS allows notifications for the game.
    virtual bool areNotificationsEnabled() = 0;

    // The received notifications in arrival order.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = INotification;
        using difference_type = std::ptrdiff_t;
        using pointer = INotification*;
        using reference = INotification&;

        iterator() = default;
        iterator(INotifications* owner, int32_t index) : m_owner(owner), m_index(index) {}
        reference operator*() const { return m_owner->Item(m_index); }
        pointer operator->() const { return &m_owner->Item(m_index); }
        iterator& operator++() {
            ++m_index;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_index == b.m_index; }

    private:
        INotifications* m_owner = nullptr;
        int32_t m_index = 0;
    };
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, count()); }
};

} // namespace Tessal::Common::Plugins::Notifications
