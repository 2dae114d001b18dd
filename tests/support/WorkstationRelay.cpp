/*
 * Forwards TCP connections to the server so that they come from another loopback address. The
 * constructor listens on a port the system picks and starts an accept thread. That thread starts
 * one thread per accepted connection, which dials the server from m_from and copies bytes both
 * ways. Every thread polls with a 50 ms timeout and checks m_stop. The destructor sets m_stop and
 * joins the acceptor, then every relay thread.
 */
#include "support/WorkstationRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

sockaddr_in address(const char* ip, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

bool sendAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a closed peer give an error here instead of SIGPIPE ending the test
        // process. Partial sends loop until everything has gone.
        const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

WorkstationRelay::WorkstationRelay(int serverPort, std::string from)
    : m_serverPort(serverPort), m_from(std::move(from))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    sockaddr_in a = address("127.0.0.1", 0);
    socklen_t length = sizeof a;
    // On any failure the constructor returns with no port taken and no thread started.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(m_listener, 64) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return;
    m_port = ntohs(a.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

WorkstationRelay::~WorkstationRelay()
{
    // Set before joining, so each loop sees it within one 50 ms poll.
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    if (m_listener >= 0)
        close(m_listener);
    // The acceptor has already been joined, so no relay thread is added while these are joined.
    const std::lock_guard lock(m_relaysLock);
    for (std::thread& t : m_relays)
        t.join();
}

void WorkstationRelay::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const std::lock_guard lock(m_relaysLock);
        m_relays.emplace_back([this, client] { relay(client); });
    }
}

void WorkstationRelay::relay(int client)
{
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    // Binding to m_from with port 0 makes the server see that address as the peer, with any free
    // port.
    const sockaddr_in from = address(m_from.c_str(), 0);
    const sockaddr_in target = address("127.0.0.1", m_serverPort);
    if (server < 0 || bind(server, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        close(client);
        if (server >= 0)
            close(server);
        return;
    }
    // TCP_NODELAY on both sockets keeps small protocol messages from being held back in either
    // direction.
    const int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<char> buffer(1 << 16);
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    // Ends on m_stop, end of stream or an error on either side. One buffer serves both directions
    // in turn.
    while (!m_stop) {
        if (poll(fds, 2, 50) <= 0)
            continue;
        if (fds[0].revents) {
            const ssize_t n = recv(client, buffer.data(), buffer.size(), 0);
            if (n <= 0 || !sendAll(server, buffer.data(), n))
                break;
        }
        if (fds[1].revents) {
            const ssize_t n = recv(server, buffer.data(), buffer.size(), 0);
            if (n <= 0 || !sendAll(client, buffer.data(), n))
                break;
        }
    }
    close(client);
    close(server);
}

} // namespace TestSupport
