/*
 * Program entry point, which returns runGame's result as the exit status.
 */
#include "app/MainLoop.h"

int main()
{
    return runGame();
}
