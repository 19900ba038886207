// Registry entries in index order: a new load always takes the first free one; lookups take the
// first whose key matches, compared as exact strings.
#include "render/texture_registry.h"

#include <optional>
#include <string>

#include "platform/fs/split_path.h"
#include "render/texture_interface.h"

namespace {

struct Entry {
  TextureInterface* texture = nullptr;  // owned; none = free
  std::optional<std::string> key;       // file name of a successful load; none otherwise
};

struct TextureRegistry {
  Entry entries[kTextureRegistrySize];
  TextureSource source = DefaultTextureSource();
};

TextureRegistry gRegistry;

}  // namespace

void SetTextureSource(const TextureSource& source) { gRegistry.source = source; }

bool LoadTexture(const char* path) {
  for (Entry& entry : gRegistry.entries) {
    if (entry.texture) continue;
    // A renderer kind without textures leaves this entry free and goes on to the next.
    TextureInterface* texture = gRegistry.source.create(gRegistry.source.rendererKind());
    if (!texture) continue;
    entry.texture = texture;
    if (texture->Load(path)) entry.key = platform::FileNameOf(path);
    return true;
  }
  return false;
}

TextureInterface* GetTexture(const char* path) {
  const std::string key = platform::FileNameOf(path);
  for (const Entry& entry : gRegistry.entries)
    if (entry.texture && entry.key == key) return entry.texture;
  return nullptr;
}

TextureInterface* FindOrLoadTexture(const char* path) {
  if (TextureInterface* found = GetTexture(path)) return found;
  LoadTexture(path);
  return GetTexture(path);
}

void ReleaseAllTextures() {
  for (Entry& entry : gRegistry.entries) {
    if (!entry.texture) continue;
    entry.texture->Release();
    delete entry.texture;
    entry = Entry{};
  }
}
