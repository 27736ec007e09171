#include "platform/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

namespace
{
volatile std::sig_atomic_t sReceived = 0;

void note(int)
{
    sReceived = 1;
}
} // namespace

void TerminationSignals::install()
{
    struct sigaction action = {};
    action.sa_handler = note;
    action.sa_flags = SA_RESETHAND; // the next signal of that kind takes its default course
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool TerminationSignals::received()
{
    return sReceived != 0;
}
