#pragma once

#include <functional>
#include <thread>

// A worker thread the owner joins before what it uses goes away, and the sleep call.
class Thread
{
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts body on a new thread; a thread already running is joined first.
    void start(std::function<void()> body);
    // Waits for the thread to end; does nothing when none runs.
    void join();
    bool running() const { return mThread.joinable(); }

    // Suspends the calling thread for the given milliseconds.
    static void sleepMs(int milliseconds);

private:
    std::thread mThread; // the worker, joinable while started and not yet joined
};
