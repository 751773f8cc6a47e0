#ifndef HTTP_TEST_PEER_H
#define HTTP_TEST_PEER_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/NetTestPeer.h"

// One scripted reply: byte pieces sent apart, then the connection is kept or closed.
struct HttpReply {
    std::vector<std::string> pieces;
    bool close = false;
    bool stall = false;  // after the pieces, send nothing more until the peer ends
};

// Loopback HTTP peer on its own thread: serves one connection at a time, records each request's
// bytes (head and announced body) and answers with the next scripted reply; with no reply left it
// closes the connection. Binds 127.0.0.1, or another loopback address when given.
class HttpTestPeer {
public:
    explicit HttpTestPeer(const char* szBindAddr = nullptr);
    ~HttpTestPeer();
    int Port() const { return m_iPort; }
    void Push(const HttpReply& reply);
    void Push(const std::string& whole, bool close = false);
    std::vector<std::string> Requests();
    int Accepts() const { return m_iAccepts; }
    bool WaitRequests(size_t n, int timeoutMs = 5000);

private:
    void Run();
    int Accept(int timeoutMs);
    NetListener m_Listener;
    int m_iAltFd = -1;
    int m_iPort = 0;
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    std::deque<HttpReply> m_Replies;
    std::vector<std::string> m_Requests;
    std::atomic<int> m_iAccepts{0};
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

// Reply text with a status line, the given extra header lines and the body.
std::string HttpMakeReply(const std::string& status, const std::string& headers, const std::string& body);

#endif
