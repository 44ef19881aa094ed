#pragma once

#include <exception>
#include <mutex>
#include <utility>

// An exception that escapes a worker thread ends the process (std::terminate). Work run
// through Run keeps the first one instead, and the thread that joins the workers throws it
// again with Rethrow, so the caller sees the failure where it can report it.
class CarriedException {
  public:
    template <typename Work>
    void Run(Work&& work) noexcept {
        try {
            std::forward<Work>(work)();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_first)
                m_first = std::current_exception();
        }
    }

    // Call only once every worker has been joined.
    void Rethrow() const {
        if (m_first)
            std::rethrow_exception(m_first);
    }

  private:
    std::mutex m_mutex;
    std::exception_ptr m_first;
};
