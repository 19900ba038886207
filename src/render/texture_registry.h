// The texture registry: 256 textures loaded by file path and found again by file name (name and
// extension without drive and directory), so that several users share one texture.
#pragma once
#include <cstdint>

#include "render/renderer.h"

class TextureInterface;

constexpr int kTextureRegistrySize = 256;

// Creates a texture of the current renderer kind in the first free entry and loads the file into
// it. True when an entry was used, even if the load failed; false when no entry could be used.
bool LoadTexture(const char* path);
// The texture of the first entry whose file name equals the path's, or none.
TextureInterface* GetTexture(const char* path);
// GetTexture, or LoadTexture then GetTexture.
TextureInterface* FindOrLoadTexture(const char* path);
// Releases and deletes every registered texture; all entries become free.
void ReleaseAllTextures();

// Where the registry reads the renderer kind and how it makes an empty texture of a kind (none for
// a kind without textures). The engine's source is DefaultTextureSource; tests install their own.
struct TextureSource {
  RendererKind (*rendererKind)();
  TextureInterface* (*create)(RendererKind kind);
};
TextureSource DefaultTextureSource();
void SetTextureSource(const TextureSource& source);
