#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// Another workstation on this machine: a TCP relay on loopback whose connections
// reach the private server from another loopback address (127.0.0.2 unless told),
// so that the server sees them come from elsewhere. A client cannot choose the
// address it connects from, and the private server listens on 127.0.0.1 only; the
// relay's own connection to it binds the other address first (Linux answers for
// all of 127.0.0.0/8 on the loopback interface).
class WorkstationRelay
{
public:
    explicit WorkstationRelay(int serverPort, std::string from = "127.0.0.2");
    ~WorkstationRelay();
    WorkstationRelay(const WorkstationRelay&) = delete;
    WorkstationRelay& operator=(const WorkstationRelay&) = delete;

    // The port on 127.0.0.1 to connect to instead of the server's; 0 when it could not listen.
    int port() const { return m_port; }

private:
    void acceptLoop();
    void relay(int client);

    int m_serverPort;
    std::string m_from;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::mutex m_relaysLock;
    std::vector<std::thread> m_relays;
};

} // namespace TestSupport
