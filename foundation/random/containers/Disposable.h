#pragma once
#include <utility>

// A plain holder of one object. Despite the name it releases nothing.
template <class T>
class Disposable {
public:
    explicit Disposable(T object) : m_referencedObject(std::move(object)) {}

    const T& ReferencedObject() const { return m_referencedObject; }
    void SetReferencedObject(T object) { m_referencedObject = std::move(object); }

private:
    T m_referencedObject;
};
