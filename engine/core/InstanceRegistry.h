// The enabled instances of one class, in the order they were enabled: a
// component adds itself when enabled and takes itself out when disabled, and
// the renderer or input code walks the list each frame.
#pragma once
#include <vector>

namespace engine {

template <class T>
struct InstanceRegistry {
  // A function's static, so that it exists before any static initialiser of
  // another file adds to it.
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item) { list().push_back(item); }
  // Keeps the order of the others; one never added is ignored.
  static void Remove(T* item) { std::erase(list(), item); }
};

}  // namespace engine
