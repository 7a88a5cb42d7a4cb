#pragma once
#include <cstddef>
#include <deque>
#include <vector>

// A working list lent by the calling thread for one scope, one list per nesting
// depth: a walk whose handlers start the same walk on other objects (activation
// reaching down a chunk's tree) takes the next deeper list. Each list keeps its room,
// so once the deepest nesting has been met no walk of any object takes anything from
// the heap, where a list kept per object grows again for every new pooled instance.
// Scopes end in reverse order of their start (they are not movable).
template <class T>
class NestedScratch {
public:
    NestedScratch() : m_list(Take()) {}
    ~NestedScratch() {
        m_list.clear();
        --Lists().depth;
    }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;

    // Empty when lent.
    std::vector<T>& operator*() { return m_list; }
    std::vector<T>* operator->() { return &m_list; }

private:
    struct Stack {
        std::deque<std::vector<T>> lists; // a deque: a deeper list added leaves the lent ones in place
        size_t depth = 0;
    };
    static Stack& Lists() {
        thread_local Stack stack;
        return stack;
    }
    static std::vector<T>& Take() {
        Stack& stack = Lists();
        if (stack.depth == stack.lists.size()) stack.lists.emplace_back();
        std::vector<T>& list = stack.lists[stack.depth++];
        list.clear();
        return list;
    }

    std::vector<T>& m_list;
};
