// A class-wide table of named objects: a newcomer takes the first empty slot and keeps its
// index; a full table leaves it out, and then no operation of the table ever reaches it.
#pragma once
#include <cstring>
#include <utility>

#include "platform/core/owned.h"

template <typename T, int N>
class NamedRegistry {
 public:
  static constexpr int kSize = N;
  // The longest name kept is kNameSize - 1 characters.
  static constexpr int kNameSize = 16;

  // Stores the object in the first empty slot; its index, or -1 when the table is full.
  int Enter(T* object) {
    for (int slot = 0; slot < N; ++slot) {
      if (slots_[slot]) continue;
      slots_[slot] = object;
      return slot;
    }
    return -1;
  }

  // Empties the slot if it still holds this object, so a deleted object cannot be reached.
  void Leave(int index, const T* object) {
    if (index >= 0 && index < N && slots_[index] == object) slots_[index] = nullptr;
  }

  // The first object, in slot order, whose name equals name exactly; none for a null name.
  T* Find(const char* name) const {
    if (!name) return nullptr;
    for (T* object : slots_) {
      if (object && std::strcmp(object->GetName(), name) == 0) return object;
    }
    return nullptr;
  }

  T* At(int slot) const { return slot >= 0 && slot < N ? slots_[slot] : nullptr; }

  // Calls operation on every registered object, slot 0 upward.
  template <typename Operation>
  void ForEach(Operation operation) const {
    for (T* object : slots_) {
      if (object) operation(*object);
    }
  }

  // Uninit and delete for every registered object; every slot is empty afterwards.
  void ReleaseAll() {
    for (T*& slot : slots_) {
      if (slot) UninitDelete()(std::exchange(slot, nullptr));
    }
  }

  // Copies at most kNameSize - 1 characters of name (none for a null name), always terminated.
  static void CopyName(char (&to)[kNameSize], const char* name) {
    std::memset(to, 0, kNameSize);
    if (name) std::strncpy(to, name, kNameSize - 1);
  }

 private:
  T* slots_[N] = {};
};
