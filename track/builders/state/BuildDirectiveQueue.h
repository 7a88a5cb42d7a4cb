#pragma once
#include "track/builders/state/BuildDirective.h"

#include <cstdint>
#include <vector>

class Route;
class RouteSection;

// A builder's build directives in the order of their game z. A directive is applied
// once the spawned leading edge reaches it (met exactly, or passed when it is not
// strict), else logged and dropped. A strict one queued inside laid sections first
// rolls back the unbuilt sections in its way, and is cancelled when built ones are.
// Part of RouteBuilder; main thread only.
class BuildDirectiveQueue {
public:
    // What the queue asks of its builder.
    class Host {
    public:
        virtual Route* DirectivesRoute() const = 0;
        virtual void ApplyBuildDirective(const BuildDirective& directive) = 0;
        virtual const RouteSection* NewestSection() const = 0;
        virtual float SectionMinEndGamePosition(const RouteSection* section) const = 0;
        virtual int32_t SpawnedEdgeGamePositionZ() const = 0;
        // Unbuilt sections reaching past z go; true when the newest kept ends by z.
        virtual bool RollBackUnbuiltSections(int32_t gamePositionZ) = 0;

    protected:
        ~Host() = default;
    };

    explicit BuildDirectiveQueue(Host& host) : m_host(host) {}
    BuildDirectiveQueue(const BuildDirectiveQueue&) = delete;
    BuildDirectiveQueue& operator=(const BuildDirectiveQueue&) = delete;

    const std::vector<BuildDirective>& Directives() const { return m_directives; }
    // The first directive, once `edge` has reached it.
    void Process(int32_t edge);
    void Enqueue(const BuildDirective& directive);
    // Whether a strict directive lies before `end` (the queue is in z order).
    bool HasStrictBefore(int32_t end) const;

private:
    Host& m_host;
    std::vector<BuildDirective> m_directives;
};
