#pragma once

#include <string>

// The process console: diagnostic lines on standard output, errors on standard error.
class Console
{
public:
    static void print(const std::string& text);
    static void printError(const std::string& text);
};
