// The creating operation every back-end's texture shares: a load through the registry.
#include "render/texture_interface.h"

#include "render/texture_registry.h"

TextureInterface* TextureInterface::Create(const char* path) {
  return LoadTexture(path) ? GetTexture(path) : nullptr;
}
