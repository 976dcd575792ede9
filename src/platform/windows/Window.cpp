#include "platform/Window.h"

#include "platform/KeyCode.h"
#include "platform/windows/PerformanceCounter.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/Gl.h"

#include <cstdlib>
#include <string>

namespace {

const char* const ClassName = "DunmorWindow";
// A window that can be moved and minimised but not resized, as the game draws a fixed size.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD ExtendedStyle = WS_EX_APPWINDOW;
constexpr DWORD RequiredFormatFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
// Bits of a key message's lParam: Alt was held when the key went down, and the key was down before.
constexpr LPARAM AltBit = 1L << 29;
constexpr LPARAM RepeatBit = 1L << 30;

struct KeyMapping {
    int keyCode;
    WPARAM virtualKey;
};

// Every key the game reads, from its KeyCode to the virtual-key code of Windows (letters are their
// upper-case ASCII codes in both).
constexpr KeyMapping keyTable[] = {
    {KeySpace, VK_SPACE},
    {KeyA, 'A'}, {KeyD, 'D'}, {KeyE, 'E'}, {KeyJ, 'J'}, {KeyR, 'R'}, {KeyS, 'S'}, {KeyU, 'U'}, {KeyW, 'W'},
    {KeyX, 'X'}, {KeyY, 'Y'},
    {KeyEscape, VK_ESCAPE},
    {KeyF1, VK_F1}, {KeyF2, VK_F2}, {KeyF3, VK_F3}, {KeyF4, VK_F4},
    {KeyUp, VK_UP}, {KeyDown, VK_DOWN}, {KeyLeft, VK_LEFT}, {KeyRight, VK_RIGHT},
};

// The KeyCode of a virtual key, or -1 for a key the game does not use.
int keyCodeOf(WPARAM virtualKey)
{
    for (const KeyMapping& mapping : keyTable) {
        if (mapping.virtualKey == virtualKey)
            return mapping.keyCode;
    }
    return -1;
}

// How far a pixel format is from the one asked for; lower is closer. Double-buffered RGBA formats that
// draw to a window with GL are the only candidates. The driver's own formats come before the system's
// fallback renderer, then the depth closest to the asked bits (the deepest when more is asked than any
// has), then the fewest stencil bits (none are asked).
long long formatDistance(const PIXELFORMATDESCRIPTOR& format, int depthBits)
{
    if ((format.dwFlags & RequiredFormatFlags) != RequiredFormatFlags || format.iPixelType != PFD_TYPE_RGBA ||
        format.cColorBits < 24)
        return -1;
    const long long fallback = (format.dwFlags & PFD_GENERIC_FORMAT) != 0 ? 1 : 0;
    const long long depthMiss = std::abs(static_cast<int>(format.cDepthBits) - depthBits);
    return fallback * 1000000 + depthMiss * 1000 + format.cStencilBits;
}

// What the last failure of initLibrary() or open() was, for the player: the step and the system's error.
std::string& lastFailure()
{
    static std::string failure;
    return failure;
}

// Records the failed step with the error code Windows gave for it; false, for the caller to return.
bool fail(const char* step)
{
    const DWORD error = GetLastError(); // before anything else can change it
    lastFailure() = std::string(step) + " (error " + std::to_string(error) + ")";
    return false;
}

// The game draws with OpenGL 1.1 (vertex arrays, texture objects, copies into textures), which every
// Windows driver has had, down to the system's own fallback renderer.
bool hasGlVersion11(const char* version)
{
    if (version == nullptr)
        return false;
    char* end = nullptr;
    const long major = std::strtol(version, &end, 10);
    if (end == version || *end != '.')
        return major > 1;
    const long minor = std::strtol(end + 1, nullptr, 10);
    return major > 1 || (major == 1 && minor >= 1);
}

// Icon 1 of the executable at the size of the given system metrics; none when the executable has no icon.
HICON loadProgramIcon(int widthMetric, int heightMetric)
{
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0));
}

// The pixel format of the device that comes closest to the asked depth; 0 when none can draw.
int choosePixelFormat(HDC dc, int depthBits)
{
    PIXELFORMATDESCRIPTOR format;
    const int count = DescribePixelFormat(dc, 1, sizeof format, nullptr);
    int best = 0;
    long long bestDistance = 0;
    for (int index = 1; index <= count; ++index) {
        if (DescribePixelFormat(dc, index, sizeof format, &format) == 0)
            continue;
        const long long distance = formatDistance(format, depthBits);
        if (distance >= 0 && (best == 0 || distance < bestDistance)) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

struct Window::Native {
    HWND window = nullptr;
    HDC device = nullptr;
    HGLRC context = nullptr;
    bool closeAsked = false;

    // Key messages and the focus feed the key rules; a click on the close box or Alt+F4 only asks to close,
    // and the game's loop decides.
    static LRESULT CALLBACK takeMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            const CREATESTRUCTA* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        }
        Window* self = reinterpret_cast<Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
        if (self == nullptr)
            return DefWindowProcA(handle, message, wParam, lParam);
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Bit 30 is the key's state before the message: a held key repeating. Bit 29 says Alt is held:
            // such a key belongs to the system (Alt+F4 closes the window through the default procedure) and is
            // no press of a game key; it still counts as an event.
            if ((lParam & RepeatBit) == 0)
                self->takeKey((lParam & AltBit) == 0 ? keyCodeOf(wParam) : -1, true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            self->takeKey(keyCodeOf(wParam), false);
            break;
        case WM_KILLFOCUS:
            self->letGoOfHeldKeys();
            break;
        case WM_CLOSE:
            self->native->closeAsked = true;
            return 0;
        case WM_SYSCOMMAND:
            // Releasing Alt or F10 asks for the system menu from the keyboard; the default procedure would
            // run the menu's modal loop there, and the game would stand still until the next key, which the
            // menu would take. The mouse still opens the menu on the window's icon.
            if ((wParam & 0xFFF0) == SC_KEYMENU)
                return 0;
            break;
        default:
            break;
        }
        return DefWindowProcA(handle, message, wParam, lParam);
    }

    // A current GL context of version 1.1 or later on the window's device; false, with the failed step
    // recorded, when the device has no format to draw with or the driver makes no such context.
    bool makeContext(int depthBits)
    {
        device = GetDC(window);
        if (device == nullptr)
            return fail("the window has no device context (GetDC)");
        const int format = choosePixelFormat(device, depthBits);
        PIXELFORMATDESCRIPTOR descriptor;
        if (format == 0) {
            lastFailure() = "the display driver offers no double-buffered RGBA pixel format with OpenGL";
            return false;
        }
        if (DescribePixelFormat(device, format, sizeof descriptor, &descriptor) == 0 ||
            !SetPixelFormat(device, format, &descriptor))
            return fail("the OpenGL pixel format could not be set (SetPixelFormat)");
        context = wglCreateContext(device);
        if (context == nullptr)
            return fail("the display driver made no OpenGL context (wglCreateContext)");
        if (!wglMakeCurrent(device, context))
            return fail("the OpenGL context could not be made current (wglMakeCurrent)");
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!hasGlVersion11(version)) {
            lastFailure() = std::string("the OpenGL driver gives version ") + (version != nullptr ? version : "(none)") +
                            ", the game needs 1.1";
            return false;
        }
        return true;
    }
};

Window::Window() : native(std::make_unique<Native>()) {}

Window::~Window()
{
    close();
}

bool Window::initLibrary()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // A device context of its own, as GL needs one that lives as long as the window.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = Native::takeMessage;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The game's icon, icon 1 of the executable (data/windows/Program.rc.in), at the sizes of the task bar
    // and the title bar; a program without it gets the system's.
    windowClass.hIcon = loadProgramIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = loadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.lpszClassName = ClassName;
    lastFailure().clear();
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return fail("the window class could not be registered (RegisterClassEx)");
    PerformanceCounter::start();
    return true;
}

std::vector<std::string> Window::failureLines()
{
    return {"The game window could not be opened: " + lastFailure()};
}

void Window::terminateLibrary()
{
    UnregisterClassA(ClassName, GetModuleHandleA(nullptr));
    PerformanceCounter::stop();
}

bool Window::open(int width, int height, int depthBits, bool visible)
{
    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, Style, FALSE, ExtendedStyle);
    native->window = CreateWindowExA(ExtendedStyle, ClassName, "", Style, CW_USEDEFAULT, CW_USEDEFAULT,
                                     frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), this);
    if (native->window == nullptr)
        return fail("the window could not be made (CreateWindowEx)");
    if (!native->makeContext(depthBits)) {
        close();
        return false;
    }
    if (visible) {
        ShowWindow(native->window, SW_SHOWNORMAL);
        SetForegroundWindow(native->window);
    }
    return true;
}

void Window::close()
{
    if (native->context != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(native->context);
    }
    if (native->device != nullptr)
        ReleaseDC(native->window, native->device);
    if (native->window != nullptr)
        DestroyWindow(native->window);
    *native = Native{};
    held = KeySet{};
    pressedSinceRead = KeySet{};
}

bool Window::isCreated() const
{
    return native->window != nullptr;
}

bool Window::isOpen() const
{
    return native->window != nullptr && !native->closeAsked;
}

void Window::pollEvents()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Window::setTitle(const std::string& title)
{
    if (native->window != nullptr)
        SetWindowTextA(native->window, title.c_str());
}

void Window::swapBuffers()
{
    if (native->device != nullptr)
        SwapBuffers(native->device);
}

bool Window::focused() const
{
    return native->window != nullptr && GetFocus() == native->window;
}

void Window::focus()
{
    if (native->window == nullptr)
        return;
    SetForegroundWindow(native->window);
    SetFocus(native->window);
}
