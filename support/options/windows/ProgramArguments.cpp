/*
 * Splits the wide command line and turns each word into UTF-8; main's argv serves only when the
 * split fails.
 */
#include "options/ProgramArguments.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

namespace {

std::string utf8Of(const wchar_t* wide)
{
    // The length counts the terminating zero: 1 is an empty string, 0 a failure.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return "";
    std::string text(static_cast<std::size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

std::vector<std::string> programCommandLine(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(utf8Of(wide[i]));
    // One call frees the array and its strings.
    LocalFree(wide);
    return words;
}
