#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <vector>

// Lifts a footer's items above the bottom band of a notched phone, once, when it
// starts.
class SafeAreaFooterScaler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> footerItems;

    SafeAreaFooterScaler() = default;
    SafeAreaFooterScaler(const SafeAreaFooterScaler&) = default;

    bool hasOffsetButtons() const { return _hasOffsetButtons; }
    void Start() override;

protected:
    ENGINE_REFERENCES(SafeAreaFooterScaler, footerItems);

private:
    bool _hasOffsetButtons = false;
};
