#pragma once

#include <stdexcept>
#include <string>

// A plain-text error thrown by the game's own code. Only the process entry catches it:
// it shows the text in the "ErrorInfo" box and the game ends.
class GameError : public std::runtime_error
{
public:
    explicit GameError(const std::string& text) : std::runtime_error(text) {}
};
