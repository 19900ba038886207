// Owns the program's one renderer and creates it from the renderer kind through a fixed table.
#pragma once
#include "platform/core/owned.h"
#include "render/renderer.h"

class RenderSystem {
 public:
  using RendererFactory = Renderer* (*)();
  static constexpr int kKindCount = 3;
  // Creation functions indexed by kind.
  static const RendererFactory kCreators[kKindCount];

  static RenderSystem* Create(const RendererKind& kind);

  // Creates (without initialising) the renderer of this system's kind.
  void CreateRenderer();
  Renderer* GetRenderer() const { return renderer_.get(); }
  RendererKind* GetKind() { return &kind_; }
  // Uninitialises and deletes the renderer; the system itself is deleted by its owner.
  void Release();

 private:
  explicit RenderSystem(RendererKind kind) : kind_(kind) {}

  Owned<Renderer> renderer_;
  RendererKind kind_;
};
