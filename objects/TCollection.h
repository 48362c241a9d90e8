// An ordered collection that owns its items: the object layer's general container (name
// lists, and whatever else keeps an owned list of objects). Items keep the order in which
// they were inserted; nothing is sorted.
//
//   TCollection<TThing> things(32, 32);
//   things.Insert(std::make_unique<TThing>());
//   TThing* first = things.At(0);
//
// Limit and Delta mirror the classic collection: Limit is the starting capacity and the
// collection grows by Delta items whenever it is full. A collection made with Delta 0 is
// fixed at Limit items and refuses more. Indices are plain ints; a bad index is refused
// (At returns null, AtInsert and AtFree return false), never undefined behaviour.
//
// It is a class template, so the whole of it lives in this header.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class TCollection {
 public:
  // Init(limit, delta).
  explicit TCollection(int limit = 32, int delta = 32) : Limit(limit > 0 ? limit : 0), Delta(delta > 0 ? delta : 0) {
    items_.reserve(static_cast<std::size_t>(Limit));
  }
  // Done: releases every remaining item. FreeItem is virtual, but a destructor only sees
  // this class's version of it; a derived collection whose FreeItem does more than let
  // the item go calls FreeAll() in its own destructor.
  virtual ~TCollection() { FreeAll(); }

  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }

  // The item at index, or null when index is outside 0 .. Count() - 1.
  T* At(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
  }

  // Puts item before position index (index == Count() appends). False, and the item is
  // released, when index is outside 0 .. Count() or a fixed-size collection is full.
  bool AtInsert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count()) return false;
    if (Count() >= Limit) {
      if (Delta == 0) return false;
      Limit += Delta;
      items_.reserve(static_cast<std::size_t>(Limit));
    }
    items_.insert(items_.begin() + index, std::move(item));
    return true;
  }

  // Appends item (the collection is unsorted, so Insert puts it last).
  bool Insert(std::unique_ptr<T> item) { return AtInsert(Count(), std::move(item)); }

  // Takes the item at index out without releasing it; null for a bad index.
  std::unique_ptr<T> AtRemove(int index) {
    if (!At(index)) return nullptr;
    std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }

  // Removes the item at index and releases it through FreeItem; false for a bad index.
  bool AtFree(int index) {
    std::unique_ptr<T> item = AtRemove(index);
    if (!item) return false;
    FreeItem(std::move(item));
    return true;
  }

  // Removes and releases every item, last to first.
  void FreeAll() {
    while (!items_.empty()) {
      std::unique_ptr<T> item = std::move(items_.back());
      items_.pop_back();
      FreeItem(std::move(item));
    }
  }

  // Position of this very item (by identity), or -1.
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
  }

  // The first item for which test(item) is true, or null.
  template <class Test>
  T* FirstThat(Test&& test) const {
    for (const auto& item : items_)
      if (test(static_cast<const T&>(*item))) return item.get();
    return nullptr;
  }

  // Calls action(item) for every item in order.
  template <class Action>
  void ForEach(Action&& action) const {
    for (const auto& item : items_) action(*item);
  }

  int Limit;  // current capacity
  int Delta;  // growth step; 0 = fixed size

 protected:
  // Releases one item that has left the collection. The default lets it go.
  virtual void FreeItem(std::unique_ptr<T> item) { item.reset(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};
