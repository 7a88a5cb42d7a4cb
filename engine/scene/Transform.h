#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Position, rotation and scale of a scene object, relative to its parent; the
// hierarchy of objects lives here. World values (matrix, position, rotation,
// scale) are composed from the parents once and kept: a change of the local
// pose or of the parent marks this transform and everything below it stale, and
// the next read composes again, from the first stale ancestor down. A stale
// transform's children are all stale too, so the mark stops at one already set.
// poseVersion() changes with every such mark, which lets readers keep what they
// derive from the world pose (collider shapes). Main thread only.
namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Keeps the world pose by default, as engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
    // Room for this many children, so parenting them later takes nothing from the heap.
    void ReserveChildren(int32_t count) { m_children.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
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
    void SetLocalPosition(const Vector3& position) {
        m_localPosition = position;
        PoseChanged();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        m_localRotation = rotation;
        PoseChanged();
    }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) {
        m_localScale = scale;
        PoseChanged();
    }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 position() const { return World().position; }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Values, not references: a caller keeps what it read across later changes.
    Matrix4x4 localToWorldMatrix() const { return World().localToWorld; }
    Matrix4x4 worldToLocalMatrix() const { return Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return World().localToWorld.MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const { return World().localToWorld.MultiplyVector(vector); }
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Changes whenever the world pose may have changed (this transform's or an
    // ancestor's local pose, or the parent); never repeats, across transforms too.
    uint64_t poseVersion() const { return m_poseVersion; }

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

    struct WorldPose {
        Matrix4x4 localToWorld;
        Matrix4x4 worldToLocal; // valid while inverseValid
        Quaternion rotation;
        Vector3 position;
        Vector3 scale;
    };
    const WorldPose& World() const {
        if (!m_worldValid) Compose();
        return m_world;
    }
    void Compose() const;
    const Matrix4x4& Inverse() const;
    void PoseChanged() {
        if (m_worldValid) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    static uint64_t NextPoseVersion();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{0, 0, 0, 1};
    Vector3 m_localScale{1, 1, 1};
    mutable WorldPose m_world;
    mutable bool m_worldValid = false;
    mutable bool m_inverseValid = false;
    uint64_t m_poseVersion = NextPoseVersion();
};

} // namespace engine
