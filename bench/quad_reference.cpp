// One texture, one transform, one vertex buffer written once and one draw per frame.
#include "quad_reference.h"

#include "bench_game.h"
#include "platform/gfx/image.h"

void RunQuadReference(benchmark::State& state, const char* texturePath, const D3DXMATRIX& transform,
                      const std::vector<VERTEX_3D>& quads, platform::gfx::ReferenceBlend blend) {
  platform::gfx::Image texture;
  if (FAILED(platform::gfx::LoadImageFile(texturePath, &texture))) {
    state.SkipWithError("no texture for the reference");
    return;
  }
  const int quadCount = static_cast<int>(quads.size() / 4);
  platform::gfx::GlReferenceQuads reference;
  if (!reference.Init(BenchReferenceWindow(), quadCount, blend)) {
    state.SkipWithError("no reference context");
    return;
  }
  const platform::gfx::ImageLevel& level = texture.levels[0];
  reference.SetTexture(level.pixels.data(), static_cast<int>(level.width), static_cast<int>(level.height));
  reference.SetTransform(transform);
  reference.SetQuads(quads.data(), quadCount);
  // The first draw compiles the rasteriser's code for these states, as the device's first did.
  reference.DrawFinished(kBenchClearColour);
  for (auto _ : state) reference.DrawFinished(kBenchClearColour);
  state.counters["quads"] = quadCount;
}
