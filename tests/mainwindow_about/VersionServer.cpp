/*
 * Runs a loopback HTTP server on a background thread for the update-check tests. The constructor
 * binds a listener to a free port and starts Serve. Serve polls in short slices so it can notice
 * m_stop. For each connection it bumps the count and then, by mode, closes it, or reads to the end
 * of the headers and records the first request under the mutex. After reading, it either holds the
 * socket or sends the fixed response and closes. The destructor stops and joins the thread before
 * closing the listener.
 */
#include "VersionServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kPollMs = 20;

// Port 0 lets the system choose a free port; getsockname then reads back which one was bound and
// stores it in `port`.
int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Waits at most kPollMs, so every loop that calls it comes back to test m_stop at least every 20
// ms.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

}  // namespace

VersionServer::VersionServer(Mode mode, std::string response)
    : m_mode(mode), m_response(std::move(response)) {
    m_listener = Listen(m_port);
    m_thread = std::thread([this] { Serve(); });
}

// Joined before the listener is closed, because Serve polls and accepts on it until it sees
// m_stop.
VersionServer::~VersionServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::string VersionServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::string VersionServer::FirstRequest() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_firstRequest;
}

std::string VersionServer::Response(const std::string& status, const std::string& body,
                                    const std::string& headers) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Binds a free port and closes it at once, so the returned address has no listener behind it.
std::string VersionServer::RefusingUrl() {
    int port = 0;
    const int fd = Listen(port);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

void VersionServer::Serve() {
    std::vector<int> held;
    while (!m_stop) {
        if (!Readable(m_listener))
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ++m_connections;
        if (m_mode == Mode::Close) {
            ::close(client);
            continue;
        }
        std::string request;
        char buffer[4096];
        // Reads only until the blank line that ends the headers; a body after it is not waited
        // for.
        while (!m_stop && request.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(client))
                continue;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_firstRequest.empty())
                m_firstRequest = request;
        }
        // Held sockets stay open until Serve returns, so the client sees a connection that never
        // answers.
        if (m_mode == Mode::Hang) {
            held.push_back(client);
            continue;
        }
        ::send(client, m_response.data(), m_response.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }
    for (int fd : held)
        ::close(fd);
}
