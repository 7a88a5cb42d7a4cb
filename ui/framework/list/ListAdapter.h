#pragma once
#include "ui/framework/list/AbstractListAdapter.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// The list view's adapter over a plain list: the count and the entries come from
// dataList, while every concrete list derives from it to fill its own cells (the
// base has no cell to give and fails when asked).
namespace UI::TScrollView {

template <class T>
class ListAdapter : public AbstractListAdapter {
public:
    ListAdapter() = default;
    explicit ListAdapter(std::vector<T> list) : _dataList(std::move(list)) {}

    const std::vector<T>& dataList() const { return _dataList; }
    std::vector<T>& dataList() { return _dataList; }
    void SetDataList(std::vector<T> list) { _dataList = std::move(list); }

    int32_t GetDataEntryCount() override { return static_cast<int32_t>(_dataList.size()); }
    const T& GetDataItem(int32_t index) const { return _dataList.at(static_cast<size_t>(index)); }

    std::shared_ptr<Container> GetContainer(std::shared_ptr<Container> container, int32_t dataIndex,
                                            bool isMeasurePass) override {
        (void)container;
        (void)dataIndex;
        (void)isMeasurePass;
        throw std::logic_error("ListAdapter.GetContainer is not implemented: a list's own adapter fills its cells");
    }

protected:
    std::vector<T> _dataList;
};

} // namespace UI::TScrollView
