/*
 * Writes text as given, adding no newline, and flushes at once so it shows even if the process
 * dies soon after.
 */
#include "platform/Console.h"

#include <cstdio>

void Console::print(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void Console::printError(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}
