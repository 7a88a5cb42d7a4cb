#pragma once
#include "engine/scene/Object.h"
#include "ui/framework/slideins/SlideIn.h"

#include <functional>

// The social-login banner of an outcome, queued on the screen controller.
namespace FacebookSlideIn {

// Queues the banner; without a screen controller nothing is queued and `onShown`
// never runs.
void Queue(FacebookSlideInState state, std::function<void()> onShown = {});

// As Queue, but without a screen controller `onShown` runs at once: what waits for
// the banner still ends.
void QueueOrRun(FacebookSlideInState state, std::function<void()> onShown);

// A failed login's banner; once it shows, the owner hears of the failure while it lives.
template <class Owner>
void QueueFailedFor(Owner& owner) {
    const engine::Ref<Owner> self(&owner);
    Queue(FacebookSlideInState::ConnectFailed, [self] {
        if (Owner* alive = self.get()) alive->FacebookStatusChanged(false);
    });
}

// After a login: the social reward paid out when there is one to pay, else the
// success banner queued.
void QueueSucceededUnlessPaidOut();

} // namespace FacebookSlideIn
