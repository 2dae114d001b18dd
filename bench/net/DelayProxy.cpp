/*
 * Relays TCP connections from a loopback listener to a loopback target port and holds back each
 * client turn by a fixed delay. The constructor binds a kernel-chosen port and starts an accept
 * thread. Each accepted client gets its own relay thread that polls both sockets. All threads
 * share m_stop and the round-trip counter. The destructor sets m_stop, closes the listener and
 * joins the acceptor before the relays, because only the acceptor appends to m_relays.
 */
#include "DelayProxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

void noDelay(int fd)
{
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool sendAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE; a partial
        // send advances data and shrinks size until everything is written.
        const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

DelayProxy::DelayProxy(int targetPort, int delayMs) : m_targetPort(targetPort), m_delayMs(delayMs)
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel pick a port, which getsockname reads back; on any failure m_port
    // stays 0 and no thread starts.
    sockaddr_in a = loopback(0);
    socklen_t length = sizeof a;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return;
    m_port = ntohs(a.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

DelayProxy::~DelayProxy()
{
    m_stop = true;
    if (m_listener >= 0) {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
    }
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& t : m_relays)
        t.join();
}

void DelayProxy::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        // The 100 ms timeout lets the loop notice m_stop even when no client connects.
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        m_relays.emplace_back([this, client] { relay(client); });
    }
}

void DelayProxy::relay(int client)
{
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in target = loopback(m_targetPort);
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        close(client);
        if (server >= 0)
            close(server);
        return;
    }
    // TCP_NODELAY keeps small writes from being held back beyond the intended delay.
    noDelay(client);
    noDelay(server);
    bool serverSpokeLast = true; // the first data of a connection is a request
    std::vector<char> buffer(1 << 16);
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    // The loop ends on m_stop, when either side closes (recv returns 0), or when a send fails;
    // both sockets are then closed.
    while (!m_stop) {
        if (poll(fds, 2, 100) <= 0)
            continue;
        if (fds[0].revents) {
            const ssize_t n = recv(client, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            // Only the first client chunk after a server reply sleeps and counts; for example, a
            // request that arrives in three recv calls costs one delay.
            if (serverSpokeLast) {
                ++m_roundTrips;
                std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
                serverSpokeLast = false;
            }
            if (!sendAll(server, buffer.data(), n))
                break;
        }
        if (fds[1].revents) {
            const ssize_t n = recv(server, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            serverSpokeLast = true;
            if (!sendAll(client, buffer.data(), n))
                break;
        }
    }
    close(client);
    close(server);
}
