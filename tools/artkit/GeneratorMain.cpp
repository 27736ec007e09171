/*
 * Wraps a generator's work in an argument check, a timer and a catch, so that its main only has to
 * hand over the work and return the result.
 */
#include "artkit/GeneratorMain.h"

#include <chrono>
#include <cstdio>
#include <exception>

int GeneratorMain::run(int argc, char** argv, const std::string& name, const std::string& done,
                       const Work& work)
{
    if (argc < 2)
    {
        // With argc 0 there is no program name in argv, so name stands in.
        std::fprintf(stderr, "usage: %s <Media folder>\n", argc > 0 ? argv[0] : name.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try
    {
        work(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %s in %.2f s\n", name.c_str(), done.c_str(), seconds);
    return 0;
}
