#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/ui/tweens/Tweener.h"

#include <cstdint>

// The tweens of what the interface moves: a transform's position and scale (or all
// of its place between two other transforms), the alpha of a widget or panel, a
// widget's colour and width. Begin gets the tween of
// its kind on the object (adding one), sets it from the current value to the target
// and plays it from the start; a duration of 0 (and no delay) sets the target at once.
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::ui {

class Widget;

class TweenPosition : public Tweener {
public:
    Vector3 from{0, 0, 0};
    Vector3 to{0, 0, 0};
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(Vector3 value);
    static TweenPosition* Begin(GameObject& object, float duration, Vector3 position, bool worldSpace = false);

protected:
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenPosition"; }
};

class TweenScale : public Tweener {
public:
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 value() const;
    void SetValue(Vector3 value);
    static TweenScale* Begin(GameObject& object, float duration, Vector3 scale);

protected:
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenScale"; }
};

// The object's world position, rotation and local scale between those of two other
// transforms; without both it moves nothing.
class TweenTransform : public Tweener {
public:
    Ref<Transform> from;
    Ref<Transform> to;

protected:
    void OnInstantiated(const CloneMap& map) override;
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenTransform"; }
};

// The alpha of the widget on the object, else of its panel.
class TweenAlpha : public Tweener {
public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void SetValue(float alpha);
    static TweenAlpha* Begin(GameObject& object, float duration, float alpha);

protected:
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenAlpha"; }
};

class TweenColor : public Tweener {
public:
    Color from = Color::white();
    Color to = Color::white();

    Color value() const;
    void SetValue(Color color);
    static TweenColor* Begin(GameObject& object, float duration, Color color);

protected:
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenColor"; }
};

// A widget's width, rounded to whole units.
class TweenWidth : public Tweener {
public:
    int32_t from = 100;
    int32_t to = 100;

    int32_t value() const;
    void SetValue(int32_t width);
    static TweenWidth* Begin(Widget& widget, float duration, int32_t width);

protected:
    void OnUpdate(float eased, bool finished) override;
    const char* tweenName() const override { return "TweenWidth"; }
};

} // namespace engine::ui
