#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ts {

// A map kept as a vector sorted by key: the engine's tables are small and mostly read, and
// each std::map or std::unordered_map kind costs the web build its own tree or hash-table
// code, where this is a binary search and a vector insert. Iterates in key order, as
// std::map does. Lookups take anything the key compares with (a string_view for a string).
// An insertion or an erasure moves the later entries: hold no iterator across one.
template <class K, class V>
class FlatMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  FlatMap() = default;
  // As std::map's: of entries with the same key, the first is kept.
  FlatMap(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) emplace(e.first, e.second);
  }

  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  void clear() { m_items.clear(); }

  template <class Q>
  iterator find(const Q& key) {
    auto it = LowerBound(key);
    return it != m_items.end() && !(key < it->first) ? it : m_items.end();
  }
  template <class Q>
  const_iterator find(const Q& key) const {
    return const_cast<FlatMap*>(this)->find(key);
  }
  template <class Q>
  size_t count(const Q& key) const {
    return find(key) != end() ? 1 : 0;
  }
  template <class Q>
  const V& at(const Q& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at: no such key");
    return it->second;
  }
  // The value of `key`, made (value-initialised) when there is none.
  template <class Q>
  V& operator[](const Q& key) {
    auto it = LowerBound(key);
    if (it == m_items.end() || key < it->first) it = Insert(it, K(key), V());
    return it->second;
  }
  // As std::map's: adds the entry unless the key has one; says whether it did.
  template <class A, class B>
  std::pair<iterator, bool> emplace(A&& key, B&& value) {
    auto it = LowerBound(key);
    if (it != m_items.end() && !(key < it->first)) return {it, false};
    return {Insert(it, std::forward<A>(key), std::forward<B>(value)), true};
  }
  // Removes the entries `pred` holds for; returns how many.
  template <class Pred>
  size_t EraseIf(Pred pred) {
    return std::erase_if(m_items, pred);
  }

  friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.m_items == b.m_items; }

 private:
  // Appended and rotated into place: vector's own insert is several times the code.
  template <class A, class B>
  iterator Insert(iterator at, A&& key, B&& value) {
    size_t i = size_t(at - m_items.begin());
    m_items.emplace_back(std::forward<A>(key), std::forward<B>(value));
    std::rotate(m_items.begin() + i, m_items.end() - 1, m_items.end());
    return m_items.begin() + i;
  }
  template <class Q>
  iterator LowerBound(const Q& key) {
    return std::lower_bound(m_items.begin(), m_items.end(), key,
                            [](const value_type& e, const Q& k) { return e.first < k; });
  }

  std::vector<value_type> m_items;
};

}  // namespace ts
