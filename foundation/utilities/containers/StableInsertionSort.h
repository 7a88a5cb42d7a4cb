#pragma once
#include <algorithm>
#include <iterator>

// A stable sort in place for the short lists a frame keeps in order, nearly always
// sorted already (one entry added at a time): each entry moves back behind the last
// one not after it. Unlike std::stable_sort it takes no buffer from the heap.
template <class Iterator, class Less>
void StableInsertionSort(Iterator first, Iterator last, Less less) {
    for (Iterator it = first; it != last; ++it) {
        const Iterator place = std::upper_bound(first, it, *it, less);
        if (place != it) std::rotate(place, it, std::next(it));
    }
}
