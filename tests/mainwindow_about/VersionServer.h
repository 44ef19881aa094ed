#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// A one-file web server on 127.0.0.1 for the update check: it records each request and
// answers with fixed bytes, holds the connection without answering, or closes it at once.
class VersionServer {
  public:
    enum class Mode { Answer, Hang, Close };
    VersionServer(Mode mode, std::string response);
    ~VersionServer();
    VersionServer(const VersionServer&) = delete;
    VersionServer& operator=(const VersionServer&) = delete;

    std::string Url() const;
    int Connections() const { return m_connections; }
    std::string FirstRequest() const;

    // An answer with `status` ("200 OK") and `body`, and any extra header lines.
    static std::string Response(const std::string& status, const std::string& body,
                                const std::string& headers = "");
    // The address of a port nobody listens on.
    static std::string RefusingUrl();

  private:
    void Serve();
    Mode m_mode;
    std::string m_response;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::string m_firstRequest;
    std::thread m_thread;
};
