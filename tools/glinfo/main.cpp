// dunmor-glinfo: which OpenGL implementation a program of this build gets, and whether it draws.
//
//   dunmor-glinfo
//
// Opens a small window through the same window and GL services as the game (GLFW on Linux, Win32 and WGL on
// Windows), so that whatever chooses the implementation for the game (Mesa's environment variables, Wine's
// GL layer) chooses it here too, and prints three lines on standard output:
//
//   renderer: llvmpipe (LLVM 15.0.6, 256 bits)
//   version: 4.5 (Compatibility Profile) Mesa 22.3.6
//   vendor: Mesa/X.org
//
// It then clears the window to one colour, fills its middle with another and reads both back: an
// implementation that reports a renderer but draws nothing is caught here, not by a test's pictures later.
// Exit status: 0 when both colours came back, 1 when they did not (one line says what was read), 2 when no
// window could be opened (no display, or no GL).
#include "platform/Gl.h"
#include "platform/Window.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int Drew = 0;
constexpr int DrewWrong = 1;
constexpr int NoWindow = 2;
constexpr int Size = 64;

std::string glString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "(none)";
}

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb readPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::string hex(const Rgb& c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Clears to blue, fills the middle half with red in immediate mode and reads the back buffer: GL's plainest
// path, which every implementation draws the same to the bit.
std::string drawingFault()
{
    glViewport(0, 0, Size, Size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glFinish();
    glReadBuffer(GL_BACK);
    const Rgb corner = readPixel(1, 1);
    const Rgb middle = readPixel(Size / 2, Size / 2);
    const Rgb blue{0, 0, 255};
    const Rgb red{255, 0, 0};
    if (corner == blue && middle == red)
        return "";
    return "drawing: read back " + hex(corner) + " in the corner and " + hex(middle) +
           " in the middle, where #0000ff and #ff0000 were drawn";
}

} // namespace

int main()
{
    if (!Window::initLibrary()) {
        std::cout << "the window services did not start: is there an X display (DISPLAY)?" << std::endl;
        return NoWindow;
    }
    int status = NoWindow;
    {
        Window window;
        if (window.open(Size, Size, 24)) {
            std::cout << "renderer: " << glString(GL_RENDERER) << "\n"
                      << "version: " << glString(GL_VERSION) << "\n"
                      << "vendor: " << glString(GL_VENDOR) << std::endl;
            const std::string fault = drawingFault();
            if (!fault.empty())
                std::cout << fault << std::endl;
            status = fault.empty() ? Drew : DrewWrong;
            window.close();
        } else {
            std::cout << "no GL window could be opened" << std::endl;
        }
    }
    Window::terminateLibrary();
    return status;
}
