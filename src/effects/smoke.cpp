// The smoke pool: emission with random colour, size, life and direction, per-update drift and
// fading, and the reverse-subtract draw of every living square in one call.
#include "effects/smoke.h"

#include <cstdlib>
#include <numbers>

#include "effects/particle_motion.h"
#include "platform/d3dx/d3dx_texture.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/window/message_box.h"
#include "platform/core/time_seed.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"

namespace {

constexpr const char* kTexturePath = "data/TEXTURE/smoke.jpg";
constexpr const char* kCaption = "ERROR[ ro_sumi ]";
constexpr int kSmokeQuadVertices = 4;
// Each square's two triangles take six indices against its four vertices, so the index buffer
// holds 4096 * 6 entries.
constexpr int kQuadIndices = 6;
constexpr float kPi = std::numbers::pi_v<float>;
// Every entry has this size after Init, so the squares built then are 30 across each half even
// though all entries are free.
constexpr float kStartSize = 30.0f;

// A colour channel from a random number: 0 to 0.98.
float RandomTone(int r) { return static_cast<float>(r % 50) * 0.02f; }

// Square k from particle list[k], for the first count squares; without a list, from particle k.
bool WriteQuads(platform::gfx::VertexBuffer* buffer, const SmokeParticle* particles, const int* list, int count) {
  VERTEX_3D* vertices = nullptr;
  // On a failed lock nothing is written and false is returned, so the previous contents stay.
  if (FAILED(buffer->Lock(0, 0, reinterpret_cast<void**>(&vertices), 0))) return false;
  // With a list the living squares are packed into the front: with entries 3 and 9 alive, squares
  // 0 and 1 take particles 3 and 9, so Draw only needs the first count squares.
  for (int k = 0; k < count; ++k) CSmoke::WriteQuad(vertices + k * kSmokeQuadVertices, particles[list ? list[k] : k]);
  buffer->Unlock();
  return true;
}

}  // namespace

CSmoke::CSmoke() = default;

void CSmoke::WriteQuad(VERTEX_3D* quad, const SmokeParticle& particle) {
  const Vector3& p = particle.position;
  const float s = particle.size;
  const D3DCOLOR colour = particle.colour.ToARGB();
  // Corner signs map to texture coordinates by (d + 1) / 2, so (-1, -1) samples (0, 0) and (1, 1)
  // samples (1, 1).
  const float corners[kSmokeQuadVertices][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int v = 0; v < kSmokeQuadVertices; ++v) {
    const float dx = corners[v][0], dy = corners[v][1];
    // The square lies one size lower on z than its centre: a particle at z 100 with size 30 is
    // drawn at z 70.
    quad[v] = {p.x + dx * s, p.y + dy * s, p.z - s, 0.0f, 0.0f, 0.0f, colour, (dx + 1) / 2, (dy + 1) / 2};
  }
}

void CSmoke::Init() {
  Uninit();  // a second start must not leak what the first one made
  // Seeding with the time makes each run's colours, sizes, lives and directions differ.
  std::srand(platform::TimeSeed());
  for (int i = 0; i < kParticleCount; ++i) {
    particles_[i] = SmokeParticle();
    particles_[i].size = kStartSize;
    // Starting angles step by 10 degrees per entry, so entry 18 gets pi; Emit replaces theta for
    // every particle it starts.
    particles_[i].theta = static_cast<float>(i) * 10.0f * kPi / 180.0f;
    activeList_[i] = 0;
  }
  activeCount_ = 0;
  platform::gfx::Device* device = GetDeviceDX9();
  // A failed build shows its own box and leaves the missing buffer null, and Draw then returns
  // early.
  MakeVertex(device);
  // A null device also shows the box, since then no load is tried at all.
  if (!device || FAILED(platform::gfx::D3DXCreateTextureFromFileA(device, kTexturePath, &texture_))) {
    texture_ = nullptr;
    platform::MessageBox("ポリゴンファイルが読み込めません\n", kCaption, platform::MB_OK | platform::MB_ICONWARNING);
  }
}

HRESULT CSmoke::MakeVertex(platform::gfx::Device* device) {
  // The old buffers are released first, so calling MakeVertex again does not leak them.
  ReleaseAndClear(vertexBuffer_);
  ReleaseAndClear(indexBuffer_);
  constexpr std::uint32_t kVertexBytes = kParticleCount * kSmokeQuadVertices * sizeof(VERTEX_3D);
  if (!device || FAILED(device->CreateVertexBuffer(kVertexBytes, D3DUSAGE_WRITEONLY, FVF_VERTEX_3D, D3DPOOL_MANAGED,
                                                   &vertexBuffer_, nullptr))) {
    vertexBuffer_ = nullptr;
    platform::MessageBox("バッファへの書き込みに失敗しました!!", "vertex buffer ERROR!!", platform::MB_OK);
    return E_FAIL;
  }
  // Each index takes four bytes: 4096 * 6 * 4 = 98304 bytes.
  constexpr std::uint32_t kIndexBytes = kParticleCount * kQuadIndices * sizeof(std::uint32_t);
  if (FAILED(device->CreateIndexBuffer(kIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &indexBuffer_,
                                       nullptr))) {
    indexBuffer_ = nullptr;
    platform::MessageBox("Indexへの書き込みに失敗しました!!", kCaption, platform::MB_OK | platform::MB_ICONWARNING);
    return E_FAIL;
  }
  // Every square is written from its entry, free or not, so the buffer starts fully defined.
  if (!WriteQuads(vertexBuffer_, particles_, nullptr, kParticleCount) || !WriteIndices()) return E_FAIL;
  return S_OK;
}

// Two triangles per square: 0, 1, 2 and 2, 1, 3.
bool CSmoke::WriteIndices() {
  std::uint32_t* index = nullptr;
  if (FAILED(indexBuffer_->Lock(0, 0, reinterpret_cast<void**>(&index), 0))) return false;
  const std::uint32_t pattern[kQuadIndices] = {0, 1, 2, 2, 1, 3};
  // Square k's indices are offset by 4 * k, so square 2 gets 8, 9, 10, 10, 9, 11.
  for (std::uint32_t k = 0; k < kParticleCount; ++k) {
    for (std::uint32_t j : pattern) *index++ = kSmokeQuadVertices * k + j;
  }
  indexBuffer_->Unlock();
  return true;
}

void CSmoke::Emit(Vector3 position) {
  const int index = FirstFree();
  if (index < 0) return;
  SmokeParticle& particle = particles_[index];
  particle.position = position;
  // Every particle starts at 0.5 per axis; the factors near 1 then make each axis grow or shrink
  // geometrically, for example 0.5 * 1.05 after one update.
  particle.speed = Vector3(0.5f, 0.5f, 0.5f);
  const int r1 = std::rand();
  const int r2 = std::rand();
  const int r3 = std::rand();
  // As in the effect pool, r1 to r3 are drawn in order but applied to z, y and x.
  particle.speedFactor = Vector3(ParticleFactorNearOne(r3), ParticleFactorNearOne(r2), ParticleFactorNearOne(r1));
  particle.theta = RandomParticleAngle();
  particle.phi = RandomParticleAngle();
  const int c1 = std::rand();
  const int c2 = std::rand();
  const int c3 = std::rand();
  particle.colour = Color(RandomTone(c3), RandomTone(c2), RandomTone(c1), 1.0f);
  // Size ranges from 5 to 104 and life from 200 to 299 updates.
  particle.size = static_cast<float>(std::rand() % 100 + 5);
  particle.life = std::rand() % 100 + 200;
  // The whole colour, alpha included, steps to zero over the life: a red of 0.74 over 200 updates
  // drops 0.0037 each time.
  particle.colourStep = particle.colour / static_cast<float>(particle.life);
  particle.age = 0;
}

int CSmoke::FirstFree() const {
  for (int i = 0; i < kParticleCount; ++i) {
    if (particles_[i].life == 0) return i;
  }
  return -1;
}

void CSmoke::Update() {
  // The list is rebuilt from scratch each update, and clearing each slot leaves the unused tail at
  // 0.
  activeCount_ = 0;
  for (int i = 0; i < kParticleCount; ++i) {
    activeList_[i] = 0;
    if (particles_[i].life == 0) continue;
    // An entry is listed before it is stepped, so a particle whose life runs out in this step is
    // still drawn once more, with its colour near zero.
    activeList_[activeCount_++] = i;
    StepParticle(particles_[i]);
  }
  // Without a vertex buffer the particles still step; only their squares are not written.
  if (vertexBuffer_) WriteQuads(vertexBuffer_, particles_, activeList_, activeCount_);
}

void CSmoke::Draw() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || !vertexBuffer_ || !indexBuffer_) return;
  D3DXMATRIX world;
  // A yaw of pi is half a turn about y, which maps every square's (x, z) to (-x, -z).
  D3DXMatrixRotationYawPitchRoll(&world, kPi, 0.0f, 0.0f);
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_REVSUBTRACT);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetStreamSource(0, vertexBuffer_, 0, sizeof(VERTEX_3D));
  device->SetFVF(FVF_VERTEX_3D);
  device->SetIndices(indexBuffer_);
  device->SetTexture(0, texture_);
  // The device refuses a draw of no primitives; with nothing alive there is nothing to draw.
  if (activeCount_ > 0) {
    const auto count = static_cast<std::uint32_t>(activeCount_);
    // Counts follow the packed list: 3 living squares use 12 vertices and 6 triangles, read from
    // the start of the index buffer.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, kSmokeQuadVertices * count, 0, 2 * count);
  }
  // The blend operation, depth writes and destination factor are set back after the draw.
  device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

void CSmoke::Uninit() {
  ReleaseAndClear(texture_);
  ReleaseAndClear(indexBuffer_);
  ReleaseAndClear(vertexBuffer_);
}

// This counts the entries alive now, which can differ from GetActiveCount: a particle emitted
// after the last update is counted here but not yet listed.
int CSmoke::CountLiving() const {
  int living = 0;
  for (const SmokeParticle& particle : particles_) living += particle.life != 0;
  return living;
}

const SmokeParticle& CSmoke::GetParticle(int i) const {
  // A shared default entry answers out-of-range indices, so callers always get a reference, with
  // life 0.
  static const SmokeParticle kFree;
  return i >= 0 && i < kParticleCount ? particles_[i] : kFree;
}

// Free entries are skipped, so the digest depends only on the living particles and their entry
// numbers.
void CSmoke::Digest(platform::Fnv1a& digest) const { DigestParticles(particles_, kParticleCount, digest); }
