// The published renderer and kind.
#include "render/render_context.h"

#include "render/render_system.h"

// Both stay null until Publish; Withdraw restores that state.
RenderSystem* const* RenderContext::system_ = nullptr;
RendererKind* RenderContext::kind_ = nullptr;

void RenderContext::Publish(RenderSystem* const* system, RendererKind* kind) {
  system_ = system;
  kind_ = kind;
}

void RenderContext::Withdraw() { Publish(nullptr, nullptr); }

// Null when nothing is published or when the published system pointer is itself null.
Renderer* RenderContext::GetRenderer() { return system_ && *system_ ? (*system_)->GetRenderer() : nullptr; }

RendererKind* RenderContext::GetRendererKind() { return kind_; }

// kNoRenderer (-1) matches no valid kind, so callers can test against it.
RendererKind RenderContext::CurrentKind() { return kind_ ? *kind_ : kNoRenderer; }
