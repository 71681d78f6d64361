#pragma once
#include <algorithm>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "framework/values/DataObject.h"

namespace tarnwick::Runtime {

// How a collection stores a T: engine objects as checked references, so that a destroyed entry
// reads as absent instead of dangling; anything else as itself.
template <class T>
using CollectionItem = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T>;

template <class T>
using CollectionList = std::shared_ptr<std::vector<CollectionItem<T>>>;

// A value asset whose value is a list, shared (not copied) with whoever reads it. The list
// operations ignore the read-only flag and notify only when asked to, except the indexed write,
// which always does.
template <class T>
class CollectionObject : public DataObject<CollectionList<T>> {
public:
    using Item = CollectionItem<T>;

    int Count() const { return static_cast<int>(List().size()); }

    template <std::ranges::input_range R>
    void AddRange(R&& range, bool invokeUpdate) {
        // Copied out first: the range may be this very list.
        std::vector<Item> items(std::ranges::begin(range), std::ranges::end(range));
        auto& list = List();
        list.insert(list.end(), items.begin(), items.end());
        if (invokeUpdate) this->InvokeUpdate();
    }

    void AddItem(const Item& item, bool invokeUpdate, bool uniqueEntry) {
        auto& list = List();
        if (uniqueEntry && Find(list, item) != list.end()) return;
        list.push_back(item);
        if (invokeUpdate) this->InvokeUpdate();
    }

    // Notifies when asked to, whether or not the item was there.
    void RemoveItem(const Item& item, bool invokeUpdate) {
        auto& list = List();
        if (auto it = Find(list, item); it != list.end()) list.erase(it);
        if (invokeUpdate) this->InvokeUpdate();
    }

    void Clear(bool invokeUpdate) {
        List().clear();
        if (invokeUpdate) this->InvokeUpdate();
    }

    // `comparison(a, b)` is negative, zero or positive. Never notifies. A merge sort, so that a
    // comparison that contradicts itself scrambles the order instead of reading past the list.
    template <class Comparison>
    void Sort(Comparison&& comparison) {
        auto& list = List();
        std::stable_sort(list.begin(), list.end(),
                         [&](const Item& a, const Item& b) { return comparison(a, b) < 0; });
    }

    // std::out_of_range outside 0..Count-1.
    const Item& operator[](int index) const { return List().at(Checked(index)); }
    // Replaces the item and always notifies.
    void SetAt(int index, const Item& item) {
        List().at(Checked(index)) = item;
        this->InvokeUpdate();
    }

protected:
    CollectionObject() { this->_value = std::make_shared<std::vector<Item>>(); }

    std::vector<Item>& List() const {
        if (!this->_value)
            throw engine::MissingReferenceError("collection asset " + this->Name() +
                                                " holds no list");
        return *this->_value;
    }

private:
    static auto Find(std::vector<Item>& list, const Item& item) {
        return std::find_if(list.begin(), list.end(),
                            [&](const Item& other) { return ValuesEqual(other, item); });
    }
    static std::size_t Checked(int index) {
        if (index < 0) throw std::out_of_range("collection index " + std::to_string(index));
        return static_cast<std::size_t>(index);
    }
};

}  // namespace tarnwick::Runtime
