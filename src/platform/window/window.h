// Windows, window classes and the message queue: the small slice of a desktop window system
// that the application core relies on, on SDL2.
#pragma once
#include <cstdint>

namespace platform {

class Window;
struct Module;                 // the running program, as window classes and devices know it
using WindowHandle = Window*;  // null when there is no window
using InstanceHandle = Module*;

// Message ids and the virtual-key codes carried by key messages.
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uintptr_t VK_RETURN = 0x0D;
constexpr std::uintptr_t VK_ESCAPE = 0x1B;

// Window styles. The window manager offers to maximise (or otherwise resize) only a window with
// a maximise box; other windows keep their size.
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;

struct Message {
  WindowHandle window = nullptr;
  std::uint32_t message = WM_NULL;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

using WindowProc = std::intptr_t (*)(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t);

struct WindowClass {
  const char* name = nullptr;
  WindowProc procedure = nullptr;
  InstanceHandle instance = nullptr;
  bool crossCursor = false;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The handle of this program.
InstanceHandle CurrentInstance();

bool RegisterWindowClass(const WindowClass& windowClass);

// The primary display's desktop mode; the refresh rate is 0 where the system does not tell.
struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
};
bool GetDesktopDisplayMode(DisplayMode* mode);

// The rectangle of the primary desktop, origin at (0, 0).
Rect DesktopRect();

// Grows a client rectangle to the whole window. The window manager draws decorations outside
// the client area on Linux and positions windows by their client area, so this is the identity.
Rect AdjustWindowRect(const Rect& client);

// A window whose client area is width x height at (left, top), with an OpenGL visual that has a
// depth buffer; its size is fixed unless the style has a maximise box. Null when the class is
// unknown or the system refuses.
WindowHandle CreateWindow(const char* className, const char* title, int left, int top, int width, int height,
                          std::uint32_t style = 0);
// The client size the window was created with. Whatever size the window manager gives the
// window later, its picture is laid out for this size and stretched over the client area, and
// client coordinates (ScreenToClient) are measured in it. False when the window is unknown.
bool GetCreatedClientSize(WindowHandle window, int* width, int* height);
void ShowWindow(WindowHandle window);
InstanceHandle GetWindowInstance(WindowHandle window);
bool IsWindowAlive(WindowHandle window);

// Sends WM_DESTROY to the window's procedure and takes the window off the screen.
bool DestroyWindow(WindowHandle window);

// Default handling: WM_CLOSE destroys the window; everything else is ignored.
std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// Takes one pending message, if any. WM_QUIT comes only once the queue is otherwise empty.
bool PeekMessage(Message& message);
std::intptr_t DispatchMessage(const Message& message);
// Sleeps until a message is pending or `microseconds` have passed. A termination signal does not
// cut the sleep short: it is seen at most `microseconds` later.
void WaitMessage(std::uint32_t microseconds);
void PostQuitMessage(int exitCode);
// True while the system keeps the program's ticks waiting: in the page, while a question a
// message asked waits for its answer. A desktop box waits inside the call, so never there.
bool TicksHeld();

// Releases every window and the window system; called once as the program ends.
void Shutdown();

}  // namespace platform
