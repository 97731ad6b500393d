// Base of plain-object singletons: one instance made by the type's
// parameterless constructor on first use, never replaced.
#pragma once

template <class T>
class SingletonClass {
 public:
  static T* Instance() {
    static T instance;
    return &instance;
  }
};
