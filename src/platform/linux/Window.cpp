#include "platform/Window.h"

#include "platform/KeyCode.h"

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace {

// The GL driver keeps process-wide caches (made at the first draw) that only its own static data points
// at. When the window library unloads the driver at termination those blocks become unreachable, and
// LeakSanitizer reports them with a stack it can no longer name or suppress. Keeping the driver's
// libraries loaded until the process ends keeps them reachable; nothing else changes.
void keepGlDriverLoaded()
{
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos ||
                name.find("libGLX_mesa") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &libraries);
    for (const std::string& library : libraries)
        dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

struct KeyMapping {
    int keyCode;
    int libraryKey;
};

// Every key the game reads, from its KeyCode to the window library's number.
constexpr KeyMapping keyTable[] = {
    {KeySpace, GLFW_KEY_SPACE},
    {KeyA, GLFW_KEY_A}, {KeyD, GLFW_KEY_D}, {KeyE, GLFW_KEY_E}, {KeyJ, GLFW_KEY_J},
    {KeyR, GLFW_KEY_R}, {KeyS, GLFW_KEY_S}, {KeyU, GLFW_KEY_U}, {KeyW, GLFW_KEY_W},
    {KeyX, GLFW_KEY_X}, {KeyY, GLFW_KEY_Y},
    {KeyEscape, GLFW_KEY_ESCAPE},
    {KeyF1, GLFW_KEY_F1}, {KeyF2, GLFW_KEY_F2}, {KeyF3, GLFW_KEY_F3}, {KeyF4, GLFW_KEY_F4},
    {KeyUp, GLFW_KEY_UP}, {KeyDown, GLFW_KEY_DOWN}, {KeyLeft, GLFW_KEY_LEFT}, {KeyRight, GLFW_KEY_RIGHT},
};

// The KeyCode of a library key number, or -1 for a key the game does not use.
int keyCodeOf(int libraryKey)
{
    for (const KeyMapping& mapping : keyTable) {
        if (mapping.libraryKey == libraryKey)
            return mapping.keyCode;
    }
    return -1;
}

// The last error the window library reported, in its own words ("X11: Failed to open display :9"). The
// library's error callback carries no pointer of the caller's, so the text waits here until a failure is
// reported.
std::string& lastLibraryError()
{
    static std::string error;
    return error;
}

void takeLibraryError(int, const char* description)
{
    lastLibraryError() = description != nullptr ? description : "";
}

} // namespace

struct Window::Native {
    GLFWwindow* window = nullptr;

    // The library's key callback. The library lets go of every held key when the window loses the focus,
    // through this callback too.
    static void takeLibraryKey(GLFWwindow* handle, int libraryKey, int, int action, int)
    {
        if (action == GLFW_REPEAT)
            return;
        Window& self = *static_cast<Window*>(glfwGetWindowUserPointer(handle));
        self.takeKey(keyCodeOf(libraryKey), action == GLFW_PRESS);
    }
};

Window::Window() : native(std::make_unique<Native>()) {}

Window::~Window()
{
    close();
}

bool Window::initLibrary()
{
    lastLibraryError().clear();
    glfwSetErrorCallback(takeLibraryError);
    return glfwInit() == GLFW_TRUE;
}

std::vector<std::string> Window::failureLines()
{
    std::vector<std::string> lines = {"The game window could not be opened: is there an X display (DISPLAY)?"};
    if (!lastLibraryError().empty())
        lines.push_back(lastLibraryError());
    return lines;
}

void Window::terminateLibrary()
{
    glfwTerminate();
}

bool Window::open(int width, int height, int depthBits, bool visible)
{
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_DEPTH_BITS, depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    native->window = glfwCreateWindow(width, height, "", nullptr, nullptr);
    if (native->window == nullptr)
        return false;
    glfwMakeContextCurrent(native->window);
    // The window library's sticky keys would also catch a tap, but they turn every release into one more
    // "down" read; the key callback marks presses instead.
    glfwSetWindowUserPointer(native->window, this);
    glfwSetKeyCallback(native->window, Native::takeLibraryKey);
    keepGlDriverLoaded();
    return true;
}

void Window::close()
{
    if (native->window != nullptr) {
        glfwDestroyWindow(native->window);
        native->window = nullptr;
    }
    held = KeySet{};
    pressedSinceRead = KeySet{};
}

bool Window::isCreated() const
{
    return native->window != nullptr;
}

bool Window::isOpen() const
{
    return native->window != nullptr && !glfwWindowShouldClose(native->window);
}

void Window::pollEvents()
{
    glfwPollEvents();
}

void Window::setTitle(const std::string& title)
{
    if (native->window != nullptr)
        glfwSetWindowTitle(native->window, title.c_str());
}

void Window::swapBuffers()
{
    if (native->window != nullptr)
        glfwSwapBuffers(native->window);
}

bool Window::focused() const
{
    return native->window != nullptr && glfwGetWindowAttrib(native->window, GLFW_FOCUSED) != 0;
}

void Window::focus()
{
    if (native->window != nullptr)
        glfwFocusWindow(native->window);
}
