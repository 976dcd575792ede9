#include "platform/MessageBox.h"

#include "platform/Console.h"

#include <SDL2/SDL.h>

bool MessageBox::show(const std::string& title, const std::string& text)
{
    // The simple message box needs no video initialisation and blocks until OK is pressed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    Console::line("Message box unavailable (" + std::string(SDL_GetError()) + "): " + title + ": " + text);
    return false;
}
