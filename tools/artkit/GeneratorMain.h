#pragma once

#include <functional>
#include <string>

// The entry of a media generator: `generator <Media folder> ...` runs its work on that folder, says
// how long it took, and turns a failure into a message and a non-zero exit.
class GeneratorMain
{
public:
    // The work, given the Media folder (argv[1]).
    using Work = std::function<void(const std::string& media)>;

    // Runs `work` and returns main's exit code: 0 when done ("<name>: <done> in 1.23 s"), 1 when it
    // threw ("<name>: <what>" on stderr), 2 without a Media folder (the usage line).
    static int run(int argc, char** argv, const std::string& name, const std::string& done, const Work& work);
};
