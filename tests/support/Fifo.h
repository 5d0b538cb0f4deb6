// A FIFO in a test's scratch directory, and a guard for code that must not wait on
// one: an ordinary open of a FIFO blocks until some writer comes.
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace peri::test {

inline void MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO at " + path);
    }
}

// Runs `use` in a thread of its own and tells whether it returned within 20 s. Code
// that does wait fails the test instead of hanging it: after the timeout the FIFO is
// opened for writing and closed, again and again until `use` returns, which
// releases every open that waits for a writer.
inline bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& use) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread user([&] {
        use();
        done.set_value();
    });
    const bool prompt = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    user.join();
    return prompt;
}

}  // namespace peri::test

#endif
