#include "processes/StopSignals.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr std::chrono::milliseconds PollInterval{50};

// The signal that asked the program to end, 0 while none did; written only by the handler.
volatile std::sig_atomic_t stopSignal = 0;

void requestStop(int signal)
{
    stopSignal = signal;
}

} // namespace

void StopSignals::catchThem()
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int StopSignals::runToEnd(Subprocess& command)
{
    while (command.running() && stopSignal == 0)
        std::this_thread::sleep_for(PollInterval);
    return command.stop();
}
