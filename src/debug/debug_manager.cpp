// Debug manager set-up, the graph window's drawing and the frame timers.
#include "debug/debug_manager.h"

#include <algorithm>

#include "debug/debug_console.h"
#include "debug/debug_text.h"
#include "debug/log_file.h"
#include "math/screen_size.h"
#include "platform/core/owned.h"
#include "platform/d3dx/d3dx_line.h"
#include "platform/d3dx/d3dx_texture.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/window/message_box.h"
#include "platform/core/performance_counter.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"

// Every manager made by Create, in creation order; an entry's index is its number_, and Uninit
// keeps it so.
std::vector<CDebugManager*> CDebugManager::registry_;
// Shared by all managers, fetched when first needed and cleared by ReleaseAll; it may stay null
// when there is no Direct3D 9 device.
platform::gfx::Device* CDebugManager::device_ = nullptr;

namespace {

constexpr const char* kLogPath = "data\\log.txt";
constexpr const char* kBackgroundPath = "data/texture/background.jpg";
constexpr D3DCOLOR kWindowDiffuse = 0x0000F464;
constexpr D3DCOLOR kGraphClear = 0x00FFFFFF;
constexpr D3DCOLOR kGraphLine = 0xFFFF0000;
constexpr float kLineWidth = 5.0f;
// 15 % of the screen on each side of the centre, so the window covers 30 % of the screen's width
// and height.
constexpr float kHalfWidth = 0.15f * SCREEN_WIDTH;
constexpr float kHalfHeight = 0.15f * SCREEN_HEIGHT;
constexpr const char* kNoCounter = " OSが機能をサポートしていないため計測が出来ませんでした。";

}  // namespace

// The number is the count before the push, so it equals the new entry's index. The manager is not
// initialised here: Init has to be called before Draw has anything to show.
CDebugManager* CDebugManager::Create() {
  if (!device_) device_ = GetDeviceDX9();
  auto* manager = new CDebugManager();
  manager->number_ = Count();
  registry_.push_back(manager);
  return manager;
}

CDebugManager* CDebugManager::Get(int number) {
  // An out-of-range number shows a warning box and gives null, which callers must check.
  if (number < 0 || number >= Count()) {
    platform::MessageBox("参照番号が正しくありません", " ERROR D_MANAGER ", platform::MB_OK | platform::MB_ICONWARNING);
    return nullptr;
  }
  return registry_[number];
}

void CDebugManager::UpdateAll() {
  for (CDebugManager* manager : registry_) manager->Update();
}

// The debug texts are drawn after every manager, so they lie over the graph windows.
void CDebugManager::DrawAll() {
  for (CDebugManager* manager : registry_) manager->Draw();
  CDebugText::DrawAll();
}

void CDebugManager::ReleaseAll() {
  CDebugText::ReleaseAll();
  // Each Uninit leaves the registry, so the first entry is always the next one. The objects
  // are deleted too: nothing reaches them once they are out of the registry.
  while (!registry_.empty()) UninitDelete()(registry_.front());
  // The device may not outlive the managers (a renderer made again gets a new one).
  device_ = nullptr;
}

// The console, log file and debug text come before the device check, so they exist even without a
// device. A failed line, texture or render target shows a box (or nothing) and leaves its pointer
// null, which Draw checks. A failed vertex buffer returns before elapsedMs_ gets its entry.
void CDebugManager::Init() {
  DebugConsole::Init();
  log_ = new CLogFile();
  log_->Open(kLogPath);
  debugText_ = CDebugText::Create();
  debugText_->SetColor(Color(0.39f, 1.0f, 1.0f, 1.0f));
  if (!device_) device_ = GetDeviceDX9();
  if (!device_) return;  // no Direct3D 9 device: the graph window cannot exist

  if (FAILED(platform::gfx::D3DXCreateLine(device_, &line_))) {
    platform::MessageBox("LINE DEVICE DONT CREATED !!", "CREATE LINE ERROR !! ", platform::MB_OK | platform::MB_ICONWARNING);
  }
  // The points are set before any StopTimer pushes a measurement into them.
  frame_time_graph::Reset(points_);
  if (FAILED(platform::gfx::D3DXCreateTextureFromFileA(device_, kBackgroundPath, &background_))) {
    platform::MessageBox("テクスチャファイルの読み込みに失敗しました!", "TEXTURE LOAD ERROR!!",
                         platform::MB_OK | platform::MB_ICONWARNING);
  }
  // The render target in use at Init; Draw puts it back after drawing into the graph surface.
  device_->GetRenderTarget(0, &savedTarget_);
  // A render-target texture must be in D3DPOOL_DEFAULT in Direct3D 9. On failure graphSurface_
  // stays null and the graph pass is skipped.
  if (SUCCEEDED(device_->CreateTexture(SCREEN_WIDTH, SCREEN_HEIGHT, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                       D3DPOOL_DEFAULT, &graphTexture_, nullptr))) {
    graphTexture_->GetSurfaceLevel(0, &graphSurface_);
  }
  // Three quarters across and one quarter down. With the half sizes of 15 %, the window spans
  // 60–90 % of the width and 10–40 % of the height, inside the upper right of the screen.
  windowCentre_ = Vector3(SCREEN_WIDTH / 2 + SCREEN_WIDTH / 4, SCREEN_HEIGHT / 2 - SCREEN_HEIGHT / 4, 0.0f);
  // A managed-pool buffer is restored by Direct3D 9 after a device reset. Returning here leaves
  // elapsedMs_ empty and the counters unset.
  if (FAILED(device_->CreateVertexBuffer(4 * sizeof(VERTEX_2D), D3DUSAGE_WRITEONLY, FVF_VERTEX_2D, D3DPOOL_MANAGED,
                                         &vertexBuffer_, nullptr))) {
    platform::MessageBox("バッファへの書き込みに失敗しました!!", "vertex buffer ERROR!!", platform::MB_OK);
    return;
  }
  WriteWindowCorners();
  elapsedMs_.assign(1, 0);
  frequency_ = startCount_ = stopCount_ = 0;
}

// The window quad in strip order, 384 x 216 pixels around the window centre. The rhw of 1 puts
// the pre-transformed quad exactly on its pixel rectangle.
void CDebugManager::WriteWindowCorners() {
  VERTEX_2D* v = nullptr;
  // Offset and size 0 lock the whole buffer; a failed lock leaves the previous corners in place.
  if (FAILED(vertexBuffer_->Lock(0, 0, reinterpret_cast<void**>(&v), 0))) return;
  const float left = windowCentre_.x - kHalfWidth, right = windowCentre_.x + kHalfWidth;
  const float top = windowCentre_.y - kHalfHeight, bottom = windowCentre_.y + kHalfHeight;
  // The texture coordinates run from 0 to 1 across the quad, so each texture fills the whole
  // window.
  v[0] = {left, top, 1.0f, 1.0f, kWindowDiffuse, 0.0f, 0.0f};
  v[1] = {right, top, 1.0f, 1.0f, kWindowDiffuse, 1.0f, 0.0f};
  v[2] = {left, bottom, 1.0f, 1.0f, kWindowDiffuse, 0.0f, 1.0f};
  v[3] = {right, bottom, 1.0f, 1.0f, kWindowDiffuse, 1.0f, 1.0f};
  vertexBuffer_->Unlock();
}

void CDebugManager::Update() {
  // The corners are rewritten from windowCentre_ on every update, so a change to the centre shows
  // on the next draw.
  if (vertexBuffer_) WriteWindowCorners();
}

void CDebugManager::Draw() {
  // The graph pass needs the surface, the saved target and the line; without them the window still
  // shows the background and whatever the graph texture holds.
  if (!device_ || !vertexBuffer_) return;
  if (graphSurface_ && savedTarget_ && line_) {
    device_->SetRenderTarget(0, graphSurface_);
    // kGraphClear has alpha 0, so the cleared parts of the graph texture are transparent when it
    // is blended over the background, and only the opaque red line shows.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kGraphClear, 1.0f, 0);
    line_->SetWidth(kLineWidth);
    line_->Begin();
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The points are handed to the line as D3DXVECTOR2 through a cast, which needs the two types
    // to be the same size.
    static_assert(sizeof(Vector2) == sizeof(platform::gfx::D3DXVECTOR2));
    line_->Draw(reinterpret_cast<const platform::gfx::D3DXVECTOR2*>(points_), frame_time_graph::kPointCount, kGraphLine);
    line_->End();
    device_->SetRenderTarget(0, savedTarget_);
  }
  // The blend states are set again because the graph pass sets them only when it runs.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device_->SetStreamSource(0, vertexBuffer_, 0, sizeof(VERTEX_2D));
  device_->SetFVF(FVF_VERTEX_2D);
  // The window's vertex colour has alpha 0: modulated with it, both pictures would vanish, so
  // the two textures are shown as they are for these draws.
  std::uint32_t colorOp = 0, alphaOp = 0;
  // The stage's operations are saved here and restored after the two draws, so later draws keep
  // their own settings.
  device_->GetTextureStageState(0, D3DTSS_COLOROP, &colorOp);
  device_->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTexture(0, background_);
  // The background goes first and the graph texture over it, in the same quad.
  device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  device_->SetTexture(0, graphTexture_);
  device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
}

void CDebugManager::StartTimer() {
  // A failed frequency query logs and returns, leaving startCount_ at its previous value.
  if (!platform::QueryPerformanceFrequency(&frequency_)) {
    DebugLog("%s", kNoCounter);
    return;
  }
  platform::QueryPerformanceCounter(&startCount_);
}

// The argument is not used.
void CDebugManager::StartTimer(std::int32_t) { StartTimer(); }

// A failed counter read logs and returns, leaving the graph and the last measurement unchanged.
void CDebugManager::StopTimer() {
  if (!platform::QueryPerformanceCounter(&stopCount_)) {
    DebugLog("%s", kNoCounter);
    return;
  }
  // The elapsed time from the two counts and the frequency goes both into elapsedMs_[0] and into
  // the graph points.
  const std::uint32_t elapsed = frame_time_graph::ElapsedMilliseconds(startCount_, stopCount_, frequency_);
  // This covers a manager whose Init returned before elapsedMs_ got its entry.
  if (elapsedMs_.empty()) elapsedMs_.push_back(0);
  elapsedMs_[0] = elapsed;
  frame_time_graph::Push(points_, elapsed);
}

void CDebugManager::StopTimer(std::int32_t) {
  StopTimer();
  // The result header is logged after the measurement has been taken.
  DebugLog(" -- 処理結果 -- \n");
}

void CDebugManager::Uninit() {
  ReleaseAndClear(line_);
  ReleaseAndClear(vertexBuffer_);
  ReleaseAndClear(graphTexture_);
  ReleaseAndClear(background_);
  ReleaseAndClear(graphSurface_);
  ReleaseAndClear(savedTarget_);
  // The console is shared by all managers, so closing it here makes DebugLog return false for
  // every caller until Init opens it again.
  DebugConsole::Uninit();
  if (log_) log_->Close();
  delete log_;
  log_ = nullptr;
  // A manager no longer in the registry stops here. After the erase the numbers are made equal to
  // the indices again: removing number 1 of three turns the old number 2 into 1.
  const auto self = std::find(registry_.begin(), registry_.end(), this);
  if (self == registry_.end()) return;
  registry_.erase(self);
  for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->number_ = static_cast<int>(i);
}
