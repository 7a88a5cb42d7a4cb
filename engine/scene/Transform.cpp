/*
 * Maintains the transform tree and works out world poses from local ones when they are asked for.
 * SetParent and RemoveChild change a child's parent pointer and the parent's child list together,
 * and the other methods rely on the two agreeing. World-space setters convert their value through
 * the parent and store it as a local one; MarkSubtreeStale drops the kept world poses, and Compose
 * rebuilds one from the parent's pose and the local values.
 */
#include "engine/scene/Transform.h"

#include "engine/loop/Debug.h"
#include "engine/loop/EngineCore.h"
#include "engine/scene/Census.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
constexpr size_t kFirstChildrenRoom = 8;
constexpr size_t kGrownChildrenRoom = 32;
} // namespace

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

// Walks down one name at a time among direct children: "A/B" looks for A, then for B under it. The
// first child with the name is taken with no way back, so a second A holding the B is not tried.
// An empty path gives this transform, and a single trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const std::string_view asked = path;
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    if (census::Enabled()) census::NoteLookup(*this, asked, current != nullptr);
    return const_cast<Transform*>(current);
}

// A transform counts as its own child here, which SetParent relies on; a null parent gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

int32_t Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto& list = m_parent->m_children;
        return static_cast<int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    Scene* scene = gameObject()->scene();
    if (!scene) return 0;
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    return static_cast<int32_t>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    if (!m_parent) {
        EngineCore::Get().SetRootIndex(*gameObject(), index);
        return;
    }
    auto& list = m_parent->m_children;
    // Removing first means the index counts the other children: of 4 children, 3 remain, so 3 or
    // more puts this one last.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(INT32_MAX);
}

void Transform::DetachChildren() {
    while (!m_children.empty())
        m_children.back()->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    std::erase(m_children, child);
    child->m_parent = nullptr;
    child->PoseChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A loop in the tree would keep root() and IsChildOf() from ending.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make a transform the child of itself or of its own children.", gameObject());
        return;
    }
    // Read while the old parent is still linked, since the world pose and the scene both come
    // through it.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    EngineCore& core = EngineCore::Get();
    GameObject* go = gameObject();
    Scene* scene = go->scene();
    if (m_parent)
        m_parent->RemoveChild(this);
    else
        core.MoveToScene(*go, nullptr);
    m_parent = parent;
    PoseChanged();
    if (parent) {
        // Pooled objects are parented under chunks and placeholders mid-run: a first
        // child makes room for a few, so the next ones do not regrow the list.
        // A list that fills grows to room for many at once: chunks take their scenery
        // a piece at a time, and each doubling would take the heap again.
        auto& children = parent->m_children;
        // The room asked for goes 8, 32, 64, 128 as the list fills.
        if (children.capacity() == 0)
            children.reserve(kFirstChildrenRoom);
        else if (children.size() == children.capacity())
            children.reserve(std::max(children.capacity() * 2, kGrownChildrenRoom));
        children.push_back(this);
    } else if (!go->isAsset())
        core.MoveToScene(*go, scene ? scene : SceneManager::GetActiveScene());

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3; a parent axis of 0 has no
        // quotient, so the world value is stored as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    core.OnParentChanged(*go);
}

uint64_t Transform::NextPoseVersion() {
    // One counter serves all transforms, so a version given to one is not given to another; the
    // first is 1.
    static uint64_t last = 0;
    return ++last;
}

void Transform::MarkSubtreeStale() {
    m_worldValid = false;
    m_inverseValid = false;
    m_poseVersion = NextPoseVersion();
    // A stale child can be skipped: composing a child brings its parent up to date first, so
    // nothing valid lies below a stale one.
    for (Transform* child : m_children)
        if (child->m_worldValid) child->MarkSubtreeStale();
}

// Composed in the same order as from scratch, so a kept value equals a fresh one.
void Transform::Compose() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        const WorldPose& parent = m_parent->World();
        m_world.localToWorld = parent.localToWorld * local;
        m_world.position = parent.localToWorld.MultiplyPoint3x4(m_localPosition);
        m_world.rotation = parent.rotation * m_localRotation;
        // Multiplied axis by axis, so the skew from a rotated child under an uneven parent scale
        // shows in localToWorld but not here.
        m_world.scale = Vector3::Scale(parent.scale, m_localScale);
    } else {
        m_world.localToWorld = local;
        m_world.position = m_localPosition;
        m_world.rotation = m_localRotation;
        m_world.scale = m_localScale;
    }
    m_worldValid = true;
    m_inverseValid = false;
}

const Matrix4x4& Transform::Inverse() const {
    // World() goes first because composing again clears m_inverseValid, which is tested next.
    const WorldPose& world = World();
    if (!m_inverseValid) {
        m_world.worldToLocal = world.localToWorld.inverse();
        m_inverseValid = true;
    }
    return m_world.worldToLocal;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Inverse().MultiplyPoint3x4(point);
}

// Undoes the rotation alone, so the length stays, unlike InverseTransformVector, which also undoes
// scale.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Inverse().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned: from (3,0,0) about (1,0,0), 180 degrees around y gives
    // (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (forward.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

} // namespace engine
