// A hash map that keeps insertion order: walking it gives what a player sees, in the order it came.
// Removal keeps the order of the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/Describe.h"

namespace engine {

// Entries live in a vector in insertion order, and index_ gives the position of each key in it.
// The two must agree: index_[entries_[i].first] == i for every i. Iterators expose the key as
// mutable, but changing it through them would break that match. Iterators and Value pointers point
// into the vector, so an insertion that makes it grow invalidates them.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    // A key listed twice keeps its first position and takes the last value.
    for (const auto& entry : entries) insert_or_assign(entry.first, entry.second);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  value_type& front() { return entries_.front(); }
  value_type& back() { return entries_.back(); }

  bool contains(const Key& key) const { return index_.contains(key); }
  iterator find(const Key& key) {
    auto found = index_.find(key);
    return found == index_.end() ? end() : begin() + found->second;
  }
  const_iterator find(const Key& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? end() : begin() + found->second;
  }
  // The value under key, or null.
  Value* Find(const Key& key) {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  // Casting const away is fine here, because the other Find only reads.
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  Value& at(const Key& key) {
    if (Value* value = Find(key)) return *value;
    throw std::out_of_range("OrderedMap::at: no such key");
  }
  const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }

  // A missing key is added at the end with a default-constructed value, so this cannot be used on
  // a const map.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    auto found = index_.find(key);
    if (found != index_.end()) return {begin() + found->second, false};
    // The size before the append is the position the new entry is about to get, so the index must
    // be filled first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {end() - 1, true};
  }
  template <class V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    // Adds a default value and then assigns over it, so Value needs both a default constructor and
    // assignment. An existing key keeps its place in the order.
    auto [at, made] = try_emplace(key);
    at->second = std::forward<V>(value);
    return {at, made};
  }
  template <class V>
  std::pair<iterator, bool> emplace(const Key& key, V&& value) {
    // Unlike insert_or_assign, this leaves the value of an existing key as it was.
    return try_emplace(key, std::forward<V>(value));
  }

  bool erase(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    // Read before index_.erase, which invalidates `found`.
    const size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + position);
    // Everything after the gap moved down by one, so its index is rewritten: erasing a from a, b,
    // c sets b to 0 and c to 1. The cost grows with the number of later entries.
    for (size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  iterator erase(const_iterator at) {
    const size_t position = at - entries_.begin();
    // The key is copied, since at->first lives in the vector that the call shifts.
    erase(Key(at->first));
    // The position now holds the following entry, or equals end() when the last one was erased.
    return begin() + position;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  // Order counts: the same pairs inserted in another order compare unequal.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<Key, size_t, Hash> index_;
};

namespace reflect {
template <class Key, class Value, class Hash>
struct Traits<OrderedMap<Key, Value, Hash>> {
  using Map = OrderedMap<Key, Value, Hash>;
  // Lets reflection code handle the map through untyped pointers. The positions are not
  // range-checked, and insert goes through operator[], so an existing key gives back its present
  // value.
  static constexpr MapOps ops{
      .size = [](const void* m) { return static_cast<const Map*>(m)->size(); },
      .keyAt = [](const void* m, size_t i) -> const void* { return &(static_cast<const Map*>(m)->begin() + i)->first; },
      .valueAt = [](void* m, size_t i) -> void* { return &(static_cast<Map*>(m)->begin() + i)->second; },
      .insert = [](void* m, const void* key) -> void* {
        return &(*static_cast<Map*>(m))[*static_cast<const Key*>(key)];
      },
      .clear = [](void* m) { static_cast<Map*>(m)->clear(); },
  };
  static TypeOps Make() {
    return {.kind = Kind::Map,
            .name = "map",
            .element = &OpsOf<Value>(),
            .key = &OpsOf<Key>(),
            .map = &ops,
            .assign = &Assign<Map>};
  }
};
}  // namespace reflect

}  // namespace engine
