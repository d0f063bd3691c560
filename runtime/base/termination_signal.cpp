// Termination signals: a flag set by the handler, read by the frame loops.
#include "runtime/base/termination_signal.h"

#include <csignal>
#include <initializer_list>

namespace rt {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

void onTerminationSignal(int signal) {
    caughtSignal = signal;
}

}  // namespace

void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int getTerminationSignal() {
    return caughtSignal;
}

}  // namespace rt
