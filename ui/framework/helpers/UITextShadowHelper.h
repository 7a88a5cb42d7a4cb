#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// A drop shadow for a label: a second label behind the front one, kept to the front
// label's text, one depth below it and offset from it. The front label takes its
// colour and the shadow colour as its effect colour. It synchronises when it starts,
// on UpdateNow and, with updateDynamically, every frame; the shadow's object comes
// and goes with this component. Main thread only.

class UITextShadowHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> shadowLabel;
    engine::Color frontColor = engine::Color::white();
    engine::Color shadowColor = engine::Color::magenta();
    bool updateDynamically = false;
    // Set on high-resolution templates; the offset is the same on every device.
    bool fakeHD = false;
    engine::Vector3 shadowOffset{0.0f, 0.0f, 0.0f};

    UITextShadowHelper() = default;
    UITextShadowHelper(const UITextShadowHelper&) = default;

    void UpdateNow() { Synchronise(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(UITextShadowHelper, shadowLabel, _frontLabel, _frontTransform, _shadowTransform);

private:
    void Cache();
    void Synchronise();
    std::string ShadowName() const;
    void ShowShadow(bool show);

    engine::Ref<engine::ui::Label> _frontLabel;
    engine::Ref<engine::Transform> _frontTransform;
    engine::Ref<engine::Transform> _shadowTransform;
};
