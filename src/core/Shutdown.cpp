/*
 * Keeps one list of deleters per shutdown stage and runs a stage from its newest entry to its
 * oldest.
 */
#include "core/Shutdown.h"

#include <array>
#include <vector>

namespace
{
std::array<std::vector<std::function<void()>>, static_cast<size_t>(Shutdown::Stage::Count)>& deleters()
{
    static std::array<std::vector<std::function<void()>>, static_cast<size_t>(Shutdown::Stage::Count)> all;
    return all;
}
} // namespace

void Shutdown::add(Stage stage, std::function<void()> deleter)
{
    deleters()[static_cast<size_t>(stage)].push_back(std::move(deleter));
}

void Shutdown::runStage(Stage stage)
{
    std::vector<std::function<void()>>& list = deleters()[static_cast<size_t>(stage)];
    while (!list.empty())
    {
        // The entry leaves the list before it runs, so a deleter may register another one in this
        // stage and the loop will run that too.
        std::function<void()> deleter = std::move(list.back());
        list.pop_back();
        deleter();
    }
}
