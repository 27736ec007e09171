/*
 * Wraps std::thread so that start and the destructor join first, since replacing or destroying a
 * joinable std::thread terminates the program.
 */
#include "platform/Thread.h"

#include <chrono>

Thread::~Thread()
{
    join();
}

void Thread::start(std::function<void()> body)
{
    join();
    mThread = std::thread(std::move(body));
}

void Thread::join()
{
    if (mThread.joinable())
        mThread.join();
}

void Thread::sleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
