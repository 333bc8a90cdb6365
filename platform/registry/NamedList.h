#pragma once
// An ordered list of named items (keys or values) found by name without
// regard to ASCII letter case, the way the registry compares names. Items keep
// the order they were added in, which is the order enumerations report.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/Ascii.h"

namespace registry {

// T needs a std::string member `name`.
template <typename T>
class NamedList {
 public:
  T* Find(std::string_view name) {
    auto it = index_.find(text::LowerAscii(name));
    return it == index_.end() ? nullptr : &items_[it->second];
  }
  const T* Find(std::string_view name) const {
    auto it = index_.find(text::LowerAscii(name));
    return it == index_.end() ? nullptr : &items_[it->second];
  }

  // Appends an item whose name is not in the list yet.
  T& Add(T item) {
    index_.emplace(text::LowerAscii(item.name), items_.size());
    items_.push_back(std::move(item));
    return items_.back();
  }

  // False when there was no such item.
  bool Erase(std::string_view name) {
    auto it = index_.find(text::LowerAscii(name));
    if (it == index_.end()) return false;
    const std::size_t position = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& entry : index_) {
      if (entry.second > position) --entry.second;
    }
    return true;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const T& item : items_) names.push_back(item.name);
    return names;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<T> items_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> position
};

}  // namespace registry
