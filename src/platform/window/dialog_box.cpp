// The box is laid out like the classic one: icon and text on white, the buttons centred on a
// grey band below. Everything is measured before the window exists, so the window opens at
// its final size. Events of other windows wait until the box is answered and are then put
// back in order, as a modal loop leaves them queued.
#include "platform/window/dialog_box.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/font/font_face.h"
#include "platform/core/log.h"
#include "platform/window/window_native.h"

namespace platform {
namespace {

constexpr int kTextHeight = 20;  // line height of the text face, in pixels
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 8;
constexpr int kLabelPadding = 24;
constexpr int kBandPadding = 12;
constexpr int kMinWidth = 280;
constexpr int kMaxTextWidth = 720;

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBand{240, 240, 240, 255};
constexpr SDL_Color kButtonFace{225, 225, 225, 255};
constexpr SDL_Color kButtonEdge{173, 173, 173, 255};
constexpr SDL_Color kFocusEdge{0, 120, 215, 255};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// The icon: its shape and colour, and the mark drawn on it.
struct IconStyle {
  bool triangle = false;
  SDL_Color fill{};
  SDL_Color markColour{};
  const char* mark = nullptr;  // null: no icon
};

// Only the icon bits 0xF0 choose the icon, so the button and default-button bits do not change it.
// Any other value in that nibble gives the empty style, which has no icon and takes no icon space
// in the layout.
IconStyle IconFor(std::uint32_t flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR: return {false, {232, 17, 35, 255}, kWhite, "×"};
    case MB_ICONQUESTION: return {false, {0, 99, 177, 255}, kWhite, "?"};
    case MB_ICONWARNING: return {true, {252, 225, 0, 255}, kBlack, "!"};
    case MB_ICONINFORMATION: return {false, {0, 99, 177, 255}, kWhite, "i"};
    default: return {};
  }
}

// The window an event belongs to; 0 for events of no window.
Uint32 WindowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}

// A wrapWidth of 0 renders each '\n'-separated line at its natural width. A positive width also
// wraps longer lines at that width.
SurfacePtr RenderText(TTF_Font* font, const char* text, SDL_Color colour, int wrapWidth) {
  return {TTF_RenderUTF8_Blended_Wrapped(font, text, colour, static_cast<Uint32>(wrapWidth)), SDL_FreeSurface};
}

// Halving rounds toward zero. For example, a label 10 px wide in an 88 px button starts (88 - 10)
// / 2 = 39 px in.
SDL_Rect Centred(const SDL_Rect& around, int w, int h) {
  return {around.x + (around.w - w) / 2, around.y + (around.h - h) / 2, w, h};
}

// Copies a texture centred in `around`.
void CopyCentred(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& around) {
  int w = 0, h = 0;
  // A missing texture, from a failed render, draws nothing and leaves the rest of the box drawn.
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
  const SDL_Rect target = Centred(around, w, h);
  SDL_RenderCopy(renderer, texture, nullptr, &target);
}

SDL_Vertex Vertex(float x, float y, SDL_Color colour) { return {{x, y}, colour, {0, 0}}; }

// The icon's triangle, or its disc as a fan of triangles, filling `area`.
std::vector<SDL_Vertex> IconShape(const IconStyle& icon, const SDL_Rect& area) {
  const float left = static_cast<float>(area.x), top = static_cast<float>(area.y);
  const float size = static_cast<float>(area.w), half = size / 2;
  if (icon.triangle) {
    return {Vertex(left + half, top, icon.fill), Vertex(left + size, top + size, icon.fill),
            Vertex(left, top + size, icon.fill)};
  }
  // Each fan triangle joins the centre to two neighbouring rim points. rim(32) comes back to angle
  // 2π, which closes the disc where it began, so the fan holds 96 vertices.
  constexpr int kSegments = 32;
  auto rim = [&](int i) {
    const float angle = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kSegments;
    return Vertex(left + half + half * std::cos(angle), top + half + half * std::sin(angle), icon.fill);
  };
  std::vector<SDL_Vertex> fan;
  const SDL_Vertex centre = Vertex(left + half, top + half, icon.fill);
  for (int i = 0; i < kSegments; ++i) fan.insert(fan.end(), {centre, rim(i), rim(i + 1)});
  return fan;
}

class DialogBox {
 public:
  // The request is kept by reference, so it must outlive the box. ShowDialogBox keeps it for the
  // box's whole life.
  explicit DialogBox(const BoxRequest& request) : request_(request), icon_(IconFor(request.flags)) {}

  bool Open();
  int Run();

 private:
  bool MakeWindow(int width, int height);
  SurfacePtr LayOut(int* width, int* height);
  TexturePtr Texture(SDL_Surface* surface);
  void Draw();
  void DrawIcon();
  void DrawButton(int index);
  void Fill(const SDL_Rect& rect, SDL_Color colour);
  int OnEvent(const SDL_Event& event);
  int OnKey(const SDL_KeyboardEvent& key);
  int OnButton(const SDL_MouseButtonEvent& button);
  int ButtonAt(int x, int y) const;
  // This is 0 when escapeIndex is -1, and Run takes 0 as no answer, so Escape and closing leave
  // the box open.
  int EscapeAnswer() const { return request_.escapeIndex >= 0 ? request_.buttons[request_.escapeIndex].id : 0; }

  const BoxRequest& request_;
  const IconStyle icon_;
  FontPtr font_{nullptr, TTF_CloseFont};
  WindowPtr window_{nullptr, SDL_DestroyWindow};
  RendererPtr renderer_{nullptr, SDL_DestroyRenderer};
  TexturePtr text_{nullptr, SDL_DestroyTexture};
  TexturePtr mark_{nullptr, SDL_DestroyTexture};
  // The two slots match BoxRequest's two buttons. Every loop over them stops at buttonCount.
  TexturePtr labels_[2] = {{nullptr, SDL_DestroyTexture}, {nullptr, SDL_DestroyTexture}};
  SDL_Rect textRect_{}, iconRect_{}, band_{}, buttons_[2]{};
  // This reads request_, which is declared earlier and is therefore already bound when focus_ is
  // initialised.
  int focus_ = request_.defaultIndex;
  int pressedButton_ = -1;                // the button the mouse went down on
  SDL_Keycode pressedKey_ = SDLK_UNKNOWN;  // an answering key that went down in this box
};

bool DialogBox::Open() {
  const std::string file = ResolveJapaneseFace();
  if (file.empty()) {
    Log("dialog box: no face that covers Japanese is installed");
    return false;
  }
  font_.reset(OpenFaceWithCellHeight(file, kTextHeight));
  if (!font_) return false;
  // The order is needed: the font measures the content, the measured size makes the window, and
  // the window's renderer turns surfaces into textures.
  int width = 0, height = 0;
  SurfacePtr text = LayOut(&width, &height);
  if (!text || !MakeWindow(width, height)) return false;
  text_ = Texture(text.get());
  if (icon_.mark) {
    // The mark is drawn bold, and the style is set back before the button labels are rendered with
    // the same font.
    TTF_SetFontStyle(font_.get(), TTF_STYLE_BOLD);
    mark_ = Texture(RenderText(font_.get(), icon_.mark, icon_.markColour, 0).get());
    TTF_SetFontStyle(font_.get(), TTF_STYLE_NORMAL);
  }
  for (int i = 0; i < request_.buttonCount; ++i) {
    labels_[i] = Texture(RenderText(font_.get(), request_.buttons[i].label, kBlack, 0).get());
  }
  // Drawing happens while the window is still hidden, so the first frame shown is complete.
  Draw();
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  return true;
}

// Places the icon, the text, the band and the buttons; returns the text, rendered.
SurfacePtr DialogBox::LayOut(int* width, int* height) {
  // The text is rendered unwrapped first. Only when it is wider than kMaxTextWidth is it rendered
  // again, wrapped at 720, so short text keeps its natural width.
  SurfacePtr text = RenderText(font_.get(), request_.text, kBlack, 0);
  if (text && text->w > kMaxTextWidth) text = RenderText(font_.get(), request_.text, kBlack, kMaxTextWidth);
  if (!text) {
    Log("dialog box: %s", TTF_GetError());
    return text;
  }
  const int iconSpace = icon_.mark ? kIconSize + kIconGap : 0;
  // The icon and the text share a row as tall as the taller of the two, and the text is centred
  // against it. For example, text 20 high beside a 32 px icon sits (32 - 20) / 2 = 6 px lower.
  const int contentHeight = std::max(icon_.mark ? kIconSize : 0, text->h);
  iconRect_ = {kMargin, kMargin, icon_.mark ? kIconSize : 0, icon_.mark ? kIconSize : 0};
  textRect_ = {kMargin + iconSpace, kMargin + (contentHeight - text->h) / 2, text->w, text->h};

  // The row starts with the gaps, one fewer than the buttons. Each button is at least 88 px wide,
  // or its label's width plus 24.
  int rowWidth = kButtonGap * (request_.buttonCount - 1);
  int buttonWidths[2] = {};
  for (int i = 0; i < request_.buttonCount; ++i) {
    int labelWidth = 0;
    TTF_SizeUTF8(font_.get(), request_.buttons[i].label, &labelWidth, nullptr);
    buttonWidths[i] = std::max(kButtonWidth, labelWidth + kLabelPadding);
    rowWidth += buttonWidths[i];
  }
  *width = std::max({kMinWidth, textRect_.x + text->w + kMargin, rowWidth + 2 * kMargin});
  // The band sits one margin below the content row and is 28 + 2 × 12 = 52 px tall. The window
  // ends at the band's bottom.
  band_ = {0, kMargin + contentHeight + kMargin, *width, kButtonHeight + 2 * kBandPadding};
  *height = band_.y + band_.h;
  // The row is centred in the window. With a width of 280 and a rowWidth of 184, the first button
  // starts at x = 48 and the second at 48 + 88 + 8 = 144.
  int x = (*width - rowWidth) / 2;
  for (int i = 0; i < request_.buttonCount; ++i) {
    buttons_[i] = {x, band_.y + kBandPadding, buttonWidths[i], kButtonHeight};
    x += buttonWidths[i] + kButtonGap;
  }
  return text;
}

bool DialogBox::MakeWindow(int width, int height) {
  if (!EnsureVideo()) return false;
  window_.reset(SDL_CreateWindow(request_.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP));
  // The renderer is made only if the window was made. Failure of either leaves renderer_ null,
  // logs SDL's error and makes Open fail.
  if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) Log("dialog box: %s", SDL_GetError());
  return renderer_ != nullptr;
}

TexturePtr DialogBox::Texture(SDL_Surface* surface) {
  // A null surface, from a failed render, gives a null texture instead of a call with nothing to
  // convert.
  return {surface ? SDL_CreateTextureFromSurface(renderer_.get(), surface) : nullptr, SDL_DestroyTexture};
}

void DialogBox::Fill(const SDL_Rect& rect, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer_.get(), colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_.get(), &rect);
}

// Each call redraws everything from a white clear: the band, then the icon, the text and the
// buttons, with later parts painting over earlier ones.
void DialogBox::Draw() {
  SDL_SetRenderDrawColor(renderer_.get(), kWhite.r, kWhite.g, kWhite.b, kWhite.a);
  SDL_RenderClear(renderer_.get());
  Fill(band_, kBand);
  DrawIcon();
  SDL_RenderCopy(renderer_.get(), text_.get(), nullptr, &textRect_);
  for (int i = 0; i < request_.buttonCount; ++i) DrawButton(i);
  SDL_RenderPresent(renderer_.get());
}

void DialogBox::DrawIcon() {
  if (!icon_.mark) return;
  const std::vector<SDL_Vertex> shape = IconShape(icon_, iconRect_);
  SDL_RenderGeometry(renderer_.get(), nullptr, shape.data(), static_cast<int>(shape.size()), nullptr, 0);
  // The triangle's mark sits low, where the triangle is wide.
  SDL_Rect markArea = iconRect_;
  if (icon_.triangle) markArea.y += kIconSize / 8;
  CopyCentred(renderer_.get(), mark_.get(), markArea);
}

void DialogBox::DrawButton(int index) {
  const SDL_Rect& r = buttons_[index];
  const bool focused = index == focus_;
  // The edge colour fills the whole button and the face is filled inset over it. That leaves a
  // border 1 px wide, or 2 px on the focused button.
  Fill(r, focused ? kFocusEdge : kButtonEdge);
  const int edge = focused ? 2 : 1;
  Fill({r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge}, kButtonFace);
  CopyCentred(renderer_.get(), labels_[index].get(), r);
}

// Points are in window coordinates. This returns -1 when the point lies outside every button.
int DialogBox::ButtonAt(int x, int y) const {
  const SDL_Point point{x, y};
  for (int i = 0; i < request_.buttonCount; ++i) {
    if (SDL_PointInRect(&point, &buttons_[i])) return i;
  }
  return -1;
}

// Keys answer when they are released, as the classic box does, so the game never sees the
// answering key held down; only a key that went down in this box counts.
int DialogBox::OnKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool answering = sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE || sym == SDLK_ESCAPE;
  if (key.type == SDL_KEYUP) {
    // A release answers only if it matches the answering key recorded at key-down. A key held down
    // before the box opened is therefore ignored.
    if (!answering || sym != pressedKey_) return 0;
    pressedKey_ = SDLK_UNKNOWN;
    return sym == SDLK_ESCAPE ? EscapeAnswer() : request_.buttons[focus_].id;
  }
  // Held keys send repeated key-down events. Ignoring them makes one press move the focus one
  // step.
  if (key.repeat) return 0;
  const int count = request_.buttonCount;
  // Adding count - 1 is one step back modulo count. With two buttons, Tab and Shift+Tab both
  // toggle the focus.
  if (sym == SDLK_TAB) focus_ = (focus_ + ((key.keysym.mod & KMOD_SHIFT) ? count - 1 : 1)) % count;
  if (sym == SDLK_LEFT || sym == SDLK_UP) focus_ = (focus_ + count - 1) % count;
  if (sym == SDLK_RIGHT || sym == SDLK_DOWN) focus_ = (focus_ + 1) % count;
  if (answering) pressedKey_ = sym;
  return 0;
}

// A click answers when the button is released over the button it went down on.
int DialogBox::OnButton(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return 0;
  const int index = ButtonAt(button.x, button.y);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    // A press outside every button records -1, so no release can answer it.
    pressedButton_ = index;
    if (index >= 0) focus_ = index;
    return 0;
  }
  const bool answered = index >= 0 && index == pressedButton_;
  pressedButton_ = -1;
  return answered ? request_.buttons[index].id : 0;
}

int DialogBox::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    // Closing the window answers like Escape. With no escape button it gives 0 and the box stays
    // open.
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE ? EscapeAnswer() : 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return OnKey(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return OnButton(event.button);
    default: return 0;
  }
}

int DialogBox::Run() {
  const Uint32 id = SDL_GetWindowID(window_.get());
  std::vector<SDL_Event> others;
  int answer = 0;
  SDL_Event event;
  while (answer == 0) {
    // SDL_WaitEvent blocks until an event arrives. On an error the loop ends with answer 0, and
    // PresentOnSystem then tries SDL's box.
    if (!SDL_WaitEvent(&event)) {
      Log("dialog box: %s", SDL_GetError());
      break;
    }
    // Events of other windows, and events of no window, are held back instead of being handled
    // here.
    if (WindowIdOf(event) != id) {
      others.push_back(event);
      continue;
    }
    answer = OnEvent(event);
    // Each unanswered event of this window is followed by a redraw, so focus changes appear at
    // once.
    if (answer == 0) Draw();
  }
  // Held events are pushed back in the order they came, so other windows receive them after the
  // box is answered.
  for (SDL_Event& waiting : others) SDL_PushEvent(&waiting);
  return answer;
}

}  // namespace

int ShowDialogBox(const BoxRequest& request) {
  DialogBox box(request);
  // This gives 0 when the box cannot be made, and PresentOnSystem then falls back to SDL's box.
  return box.Open() ? box.Run() : 0;
}

}  // namespace platform
