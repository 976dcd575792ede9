#pragma once

// The GL header, for every file that calls GL. On Windows the header would otherwise bring in the whole of
// windows.h for two calling-convention macros, and with it macros such as near, far and MessageBox that
// rename the game's own names; the macros are given here instead. Files that need windows.h itself include
// it before this header.
#ifdef _WIN32
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif
#endif

#include <GL/gl.h>
