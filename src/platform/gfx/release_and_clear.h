// Releasing a device resource held by a pointer that must not dangle afterwards.
#pragma once

// Releases the object when there is one and clears the pointer.
template <typename T>
void ReleaseAndClear(T*& object) {
  if (!object) return;
  object->Release();
  object = nullptr;
}
