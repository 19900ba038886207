// Named Direct3D lights in a registry of four slots; a light's slot is its device light index.
#pragma once
#include <cstdint>

class Light {
 public:
  static constexpr int kRegistrySize = 4;
  static constexpr int kNameSize = 16;  // with the terminating zero

  const char* GetName() const { return name_; }
  std::int32_t GetIndex() const { return index_; }

 private:
  Light(std::int32_t index, const char* name);
  friend Light* CreateDirectionalLight(const char* name);

  char name_[kNameSize] = {};
  std::int32_t index_;
};

// Registers a light named name (at most 15 characters kept) in the first free slot and sets,
// enables and switches on the default directional light at that device index: diffuse and
// ambient (0.6, 0.4, 0.4, 1), direction (1, -1, 1) normalised. None when all four slots are taken.
Light* CreateDirectionalLight(const char* name);
// The first registered light whose name equals name exactly, or none.
Light* FindLight(const char* name);
// The light in a registry slot, or none.
Light* GetLightByIndex(std::int32_t slot);
// Deletes every registered light; the device keeps its lights. The device the registry took is
// forgotten too, so the next light is set on the device current then.
void ReleaseAllLights();
