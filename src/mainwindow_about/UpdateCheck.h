#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// One update check away from the UI thread: a worker thread asks TvVersion, and the answer
// comes back to the UI thread through a queued call. A window keeps one of these; closing
// or destroying it cancels a running check, waits for the worker and drops the answer.
class UpdateCheck {
  public:
    using Done = std::function<void(bool current, const std::string& latest)>;

    UpdateCheck() = default;
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a check unless one is running (false then); `done` runs later on the UI thread
    // unless the check is cancelled first.
    bool Start(Done done);
    bool Running() const { return m_running; }
    // Ends a running check without its answer.
    void Cancel();

  private:
    // What the worker and the queued call share with the check that started them.
    struct Shared {
        std::atomic<bool> cancel{false};
    };
    void Finish(const std::shared_ptr<Shared>& shared, const Done& done, bool current,
                const std::string& latest);

    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    bool m_running = false;
};
