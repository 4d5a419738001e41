/*
 * Hands the program's start straight to Application::run and returns its result as the exit
 * status.
 */
#include <windows.h>

#include "win32/app/Application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return honokaze::win32::Application::run(instance, showCommand);
}
