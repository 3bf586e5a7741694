/*
 * Reads a descriptor number from the environment once; the first Send writes the process's CPU
 * time to it and closes it. Descriptor() holds the state both calls share: Pending tests it, and
 * Send sets it to -1 so that later calls do nothing.
 */
#include "engine/Platform/FirstFrameNotice.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::FirstFrameNotice {

namespace {

// The descriptor to write to; -1 when there is none or the line went out.
int& Descriptor() {
    static int descriptor = [] {
        const char* value = std::getenv("KORVELL_FIRST_FRAME_FD");
        if (!value || !*value) return -1;
        int number = -1;
        const char* end = value + std::strlen(value);
        const auto [at, error] = std::from_chars(value, end, number);
        // The whole text must be a non-negative number: "7" gives 7, while "7x" stops short of the
        // end and gives -1.
        return error == std::errc() && at == end && number >= 0 ? number : -1;
    }();
    return descriptor;
}

}  // namespace

bool Pending() { return Descriptor() >= 0; }

void Send() {
    int& descriptor = Descriptor();
    if (descriptor < 0) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long micros = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
                             usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    const std::string line = std::to_string(micros) + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(descriptor, line.data() + written, line.size() - written);
        // A signal can interrupt the write before any byte goes out, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(descriptor);
    descriptor = -1;
}

}  // namespace engine::FirstFrameNotice
