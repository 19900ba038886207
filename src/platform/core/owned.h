// Sole ownership of the engine's objects that end in two steps: Uninit lets go of what the
// object holds (device resources, registry slots), then the object is deleted.
#pragma once
#include <memory>

struct UninitDelete {
  template <typename T>
  void operator()(T* object) const {
    object->Uninit();
    delete object;
  }
};

template <typename T>
using Owned = std::unique_ptr<T, UninitDelete>;
