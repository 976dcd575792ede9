#pragma once

// The console a program writes its lines to, where it is a window of its own.
class ConsoleWindow {
public:
    // When the program is alone on its console, which closes as soon as the program ends (a Windows
    // program started from Explorer or a shortcut), asks for Enter and waits for it, so that the lines
    // before can be read. Nothing where a shell shares the console, where the output goes elsewhere, or on
    // a system whose terminals outlive their programs.
    static void keepOpenUntilEnter();
};
