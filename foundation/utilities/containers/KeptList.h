#pragma once
#include <vector>

// A working list an object keeps between calls, for a walk over a copy of something
// the walk's own handlers may change. The outermost call borrows the kept list,
// which takes nothing from the heap once it has grown; a call nested in it (a
// handler reaching back to the same object) gets a list of its own. A copied owner
// starts with an empty list (engine copies of pooled templates copy components).
template <class T>
class KeptList {
public:
    KeptList() = default;
    KeptList(const KeptList&) {}
    KeptList& operator=(const KeptList&) { return *this; }

    class Borrowed {
    public:
        explicit Borrowed(KeptList& owner) : m_owner(owner.m_lent ? nullptr : &owner) {
            if (!m_owner) return;
            m_owner->m_lent = true;
            m_owner->m_list.clear();
        }
        ~Borrowed() {
            if (m_owner) m_owner->m_lent = false;
        }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        // Empty when borrowed.
        std::vector<T>& operator*() { return m_owner ? m_owner->m_list : m_own; }
        std::vector<T>* operator->() { return &**this; }

    private:
        KeptList* m_owner;
        std::vector<T> m_own;
    };

    Borrowed Borrow() { return Borrowed(*this); }

private:
    std::vector<T> m_list;
    bool m_lent = false;
};
