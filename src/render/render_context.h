// Where render code finds the program's renderer and renderer kind. The manager owns both and
// publishes where they live, so nothing under render/ reaches up into the application core.
#pragma once
#include "render/renderer.h"

class RenderSystem;

class RenderContext {
 public:
  // `system` is the address of the owner's render-system pointer, read at each use, so the
  // renderer is seen from the moment it is created until the system is gone.
  static void Publish(RenderSystem* const* system, RendererKind* kind);
  static void Withdraw();

  // The current renderer; null before publication or without a render system.
  static Renderer* GetRenderer();
  // The address of the published kind field; null when nothing is published.
  static RendererKind* GetRendererKind();
  // The published kind, or kNoRenderer.
  static RendererKind CurrentKind();

 private:
  static RenderSystem* const* system_;
  static RendererKind* kind_;
};
