#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

#include "foundation/Event.h"
#include "foundation/HookSlot.h"

// What the progress-loss log reads of cloud save: its state, the kind of its error
// and whether an operation runs; and the notice of each state change, which the
// screen controller turns into a banner. Installed by the cloud save (cloudsave/),
// which raises the notice; until then it is inactive, idle and not offered.
class ICloudSaveStatus {
public:
    enum class State : int32_t { Inactive = 0, OptedOut = 1, Active = 2, Error = 3, Conflict = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(State, Inactive, OptedOut, Active, Error, Conflict)
    enum class ErrorState : int32_t { Offline = 0, Unauthenticated = 1, GameOutdated = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(ErrorState, Offline, Unauthenticated, GameOutdated)

    virtual ~ICloudSaveStatus() = default;
    virtual State state() const = 0;
    // Meaningful while the state is Error.
    virtual ErrorState errorState() const = 0;
    // The start-up routine has not finished, or a login or resume routine runs.
    virtual bool operationInProgress() const = 0;
    // Whether cloud save is offered on this device at all.
    virtual bool isAvailable() const { return true; }
};

class CloudSaveStatus : public HookSlot<ICloudSaveStatus> {
public:
    using State = ICloudSaveStatus::State;
    using ErrorState = ICloudSaveStatus::ErrorState;

    // The new state.
    static inline Event<State> stateChanged;

    static State state() { return CallOr<&ICloudSaveStatus::state>(State::Inactive); }
    static ErrorState errorState() { return CallOr<&ICloudSaveStatus::errorState>(ErrorState::Offline); }
    static bool operationInProgress() { return Call<&ICloudSaveStatus::operationInProgress>(); }
    static bool isAvailable() { return Call<&ICloudSaveStatus::isAvailable>(); }
};
