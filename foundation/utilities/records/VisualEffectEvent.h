#pragma once
#include "foundation/Event.h"

// A visual effect raises these with itself when it plays, loops and stops.
namespace VARNOK::Components::Base::Events {

class IVisualEffect;
using VisualEffectEvent = Event<IVisualEffect&>;

class IVisualEffect {
public:
    virtual ~IVisualEffect() = default;
    virtual VisualEffectEvent& OnPlay() = 0;
    virtual VisualEffectEvent& OnLoop() = 0;
    virtual VisualEffectEvent& OnStop() = 0;
    virtual bool IsAutoPlay() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

} // namespace VARNOK::Components::Base::Events
