// The effect particle pool: emission, per-tick motion and fading, and the additive draw of
// every living particle as a square turned towards the camera.
#include "effects/effect.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "effects/particle_motion.h"
#include "platform/d3dx/d3dx_texture.h"
#include "platform/window/message_box.h"
#include "platform/core/time_seed.h"
#include "render/camera.h"
#include "render/matrix.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"

namespace {

// Each particle owns four consecutive vertices, so particle i's square starts at vertex 4 * i.
constexpr int kQuadVertices = 4;

// All effect state lives in this one pool, which the functions below share; particle i's entry and
// its square in the buffer use the same index.
struct EffectPool {
  EffectParticle particles[kEffectParticleCount];
  platform::gfx::VertexBuffer* vertexBuffer = nullptr;
  platform::gfx::Texture* textures[kEffectTextureSlots] = {};
  // Blend modes of the draw; the program keeps the additive one.
  bool additive = true;
  // When set, DrawEffect applies the reverse-subtract states after the additive ones, so this
  // setting wins when both are on.
  bool reverseSubtract = false;
};

EffectPool gPool;

// The particle's square in its own frame, as a triangle strip.
void WriteQuad(VERTEX_3D* quad, const EffectParticle& particle) {
  const float s = particle.size;
  const D3DCOLOR colour = particle.colour.ToARGB();
  // Corners run top-left, top-right, bottom-left, bottom-right, so the strip makes two triangles;
  // texture v goes from 0 at the top to 1 at the bottom.
  const float corners[kQuadVertices][4] = {{-s, s, 0, 0}, {s, s, 1, 0}, {-s, -s, 0, 1}, {s, -s, 1, 1}};
  for (int v = 0; v < kQuadVertices; ++v) {
    quad[v] = {corners[v][0], corners[v][1], 0.0f, 0.0f, 0.0f, 0.0f, colour, corners[v][2], corners[v][3]};
  }
}

void ResetParticles() {
  for (EffectParticle& particle : gPool.particles) {
    // Life 0 makes every entry free; the size and colour only shape the squares the buffer is
    // first filled with.
    particle = EffectParticle();
    particle.position = Vector3(10.0f, 10.0f, 100.0f);
    particle.speedFactor = Vector3(1.0f, 1.0f, 1.0f);
    particle.size = 5.0f;
    particle.colour = Color(0.5f, 0.2f, 0.8f, 1.0f);
  }
}

void CreateVertexBuffer(platform::gfx::Device* device) {
  // 4096 particles times 4 vertices gives room for 16384 vertices.
  const std::uint32_t length = kEffectParticleCount * kQuadVertices * sizeof(VERTEX_3D);
  if (!device || FAILED(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, FVF_VERTEX_3D, D3DPOOL_MANAGED,
                                                   &gPool.vertexBuffer, nullptr))) {
    gPool.vertexBuffer = nullptr;
    platform::MessageBox("バッファへの書き込みに失敗しました!!", "vertex buffer ERROR!!", platform::MB_OK);
    return;
  }
  VERTEX_3D* vertices = nullptr;
  // A failed lock keeps the buffer but leaves it unwritten until UpdateEffect rewrites the living
  // squares.
  if (FAILED(gPool.vertexBuffer->Lock(0, 0, reinterpret_cast<void**>(&vertices), 0))) return;
  for (int i = 0; i < kEffectParticleCount; ++i) WriteQuad(vertices + i * kQuadVertices, gPool.particles[i]);
  gPool.vertexBuffer->Unlock();
}

void LoadTextures(platform::gfx::Device* device) {
  // Only the first 13 of the 64 slots are loaded and the rest stay null; each failed file shows
  // its own box, so a missing folder shows 13 of them.
  for (int j = 0; j < kEffectTextureCount; ++j) {
    char path[64];
    std::snprintf(path, sizeof(path), "data\\TEXTURE\\effect%03d.jpg", j);
    const HRESULT hr =
        device ? platform::gfx::D3DXCreateTextureFromFileA(device, path, &gPool.textures[j]) : E_FAIL;
    if (FAILED(hr)) {
      platform::MessageBox("テクスチャファイルの読み込みに失敗しました!", "TEXTURE LOAD ERROR!!",
                           platform::MB_OK | platform::MB_ICONWARNING);
    }
  }
}

// The lowest free entry wins, so bursts fill the pool from the front; a nearly full pool costs up
// to 4096 checks per emission.
int FirstFreeParticle() {
  for (int i = 0; i < kEffectParticleCount; ++i) {
    if (gPool.particles[i].life == 0) return i;
  }
  return -1;
}

}  // namespace

void InitEffect() {
  UninitEffect();  // a second start must not leak what the first one made
  // Seeding here makes each run's bursts differ, since emission draws all its random numbers from
  // std::rand.
  std::srand(platform::TimeSeed());
  ResetParticles();
  // With no device both helpers still run: the buffer stays null and every texture load shows a
  // failure box.
  platform::gfx::Device* device = GetDeviceDX9();
  CreateVertexBuffer(device);
  LoadTextures(device);
}

void EmitEffectParticle(EffectEmission emission) {
  const int index = FirstFreeParticle();
  if (index < 0) return;
  EffectParticle& particle = gPool.particles[index];
  particle.life = emission.life;

  // The start lies on a sphere of the start radius around the centre.
  const float theta0 = RandomParticleAngle();
  const float phi0 = RandomParticleAngle();
  // theta0 is the polar angle from +y and phi0 the azimuth in the x-z plane: theta0 of 0 puts the
  // start d straight above the centre, theta0 of pi/2 with phi0 of 0 puts it d along +x.
  const auto d = static_cast<float>(emission.startRadius);
  const float sinTheta0 = std::sin(theta0);
  particle.position = emission.position + Vector3(std::cos(phi0) * sinTheta0 * d, std::cos(theta0) * d,
                                                  std::sin(phi0) * sinTheta0 * d);

  const int r1 = std::rand();
  const int r2 = std::rand();
  const int r3 = std::rand();
  // The random numbers are drawn as r1, r2, r3 but applied to z, y and x; each factor is 0.9 to
  // 1.099 and is added to the base speed.
  particle.speed = emission.baseSpeed +
                   Vector3(ParticleFactorNearOne(r3), ParticleFactorNearOne(r2), ParticleFactorNearOne(r1));
  particle.speedFactor = emission.speedFactor;
  particle.theta = RandomParticleAngle();
  particle.phi = RandomParticleAngle();

  particle.colour = emission.colour;
  particle.size = emission.size;
  // The alpha step spreads the fade over the whole life: alpha 1 over a life of 50 loses 0.02 per
  // update and reaches 0 on the last one.
  particle.colourStep.a = particle.colour.a / static_cast<float>(particle.life);
  particle.age = 0;
}

void UpdateEffect() {
  // Stepping happens inside the locked section, so without a buffer the particles do not age
  // either.
  if (!gPool.vertexBuffer) return;
  VERTEX_3D* vertices = nullptr;
  if (FAILED(gPool.vertexBuffer->Lock(0, 0, reinterpret_cast<void**>(&vertices), 0))) return;
  for (int i = 0; i < kEffectParticleCount; ++i) {
    EffectParticle& particle = gPool.particles[i];
    if (particle.life == 0) continue;
    StepParticle(particle);
    // Squares are written in the particle's own frame, so this only refreshes size and colour; the
    // position reaches the screen through DrawEffect's world transform.
    WriteQuad(vertices + i * kQuadVertices, particle);
  }
  gPool.vertexBuffer->Unlock();
}

void DrawEffect() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!gPool.vertexBuffer || !device) return;
  device->SetRenderState(D3DRS_LIGHTING, 0);
  if (gPool.additive) {
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  }
  if (gPool.reverseSubtract) {
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_REVSUBTRACT);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  }
  // With depth writes off, a square drawn earlier never blocks a later one through the depth
  // buffer.
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetStreamSource(0, gPool.vertexBuffer, 0, sizeof(VERTEX_3D));
  device->SetFVF(FVF_VERTEX_3D);

  // The inverse view rotation turns each square's own frame towards the viewer.
  const Matrix facing = GetViewInverseRotation();
  for (int i = 0; i < kEffectParticleCount; ++i) {
    const EffectParticle& particle = gPool.particles[i];
    if (particle.life == 0) continue;
    Matrix translation;
    translation.Translate(particle.position);
    // Each particle gets its own world matrix: the shared facing rotation combined with a
    // translation to its position.
    const D3DMATRIX world = (facing * translation).ToDevice();
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, gPool.textures[particle.texture]);
    // Two triangles from vertex 4 * i, so particle 3 draws vertices 12 to 15.
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, static_cast<std::uint32_t>(i * kQuadVertices), 2);
  }

  // After the loop, depth writes, the destination factor and lighting are set again; the add
  // operation is set only when reverse subtraction was used.
  device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  if (gPool.reverseSubtract) device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device->SetRenderState(D3DRS_LIGHTING, 1);
}

// Released slots are set to null, so a second call, such as the one at the start of InitEffect,
// releases nothing twice.
void UninitEffect() {
  for (platform::gfx::Texture*& texture : gPool.textures) {
    if (!texture) continue;
    texture->Release();
    texture = nullptr;
  }
  if (gPool.vertexBuffer) gPool.vertexBuffer->Release();
  gPool.vertexBuffer = nullptr;
}

const EffectParticle& GetEffectParticle(int index) { return gPool.particles[index]; }

void DigestEffects(platform::Fnv1a& digest) { DigestParticles(gPool.particles, kEffectParticleCount, digest); }
