#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

// Position, rotation and scale of a scene object, relative to its parent; the
// hierarchy of objects lives here. World values are composed from the parents
// on demand.
namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Keeps the world pose by default, as engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
    Transform* GetChild(int32_t index) const;
    // "child/grandchild" below this transform; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) { m_localPosition = position; }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { m_localRotation = rotation; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) { m_localScale = scale; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { m_localRotation = Quaternion::Euler(angles); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform() = default;

private:
    friend class EngineCore;
    friend class GameObject;
    void RemoveChild(Transform* child);

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{0, 0, 0, 1};
    Vector3 m_localScale{1, 1, 1};
};

} // namespace engine
