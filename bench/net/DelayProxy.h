#pragma once

// A TCP relay on loopback that stands for a slow line: every request (data from
// the client after the server last spoke, or the first data of a connection) waits
// the given delay before it is passed on, and is counted as one round trip. The
// answer goes back at once, so one round trip costs the delay plus the server's work.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class DelayProxy
{
public:
    DelayProxy(int targetPort, int delayMs);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // The loopback port it listens on; 0 when it could not listen.
    int port() const { return m_port; }
    long roundTrips() const { return m_roundTrips.load(); }

private:
    void acceptLoop();
    void relay(int client);

    int m_targetPort;
    int m_delayMs;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_roundTrips{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_relays;
};
