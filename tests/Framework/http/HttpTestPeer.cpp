/*
 * Plays an HTTP server that answers from a script of replies. The constructor starts a thread in
 * Run, which accepts a connection, reads a request with ReadRequest, logs it, takes the next reply
 * and sends its pieces. A test must Push a reply before its request arrives, because a request
 * that finds the queue empty gets no answer. m_Mutex guards the queue and the log, and m_Cond
 * wakes WaitRequests when the log grows.
 */
#include "http/HttpTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Reads one request: the head up to the blank line and the body its Content-Length names.
bool ReadRequest(int fd, std::string& out, const std::atomic<bool>& stop) {
    out.clear();
    // npos means the head is still incomplete. Later it is the full request size: a blank line
    // found at 40 with a length of 5 gives 40 + 4 + 5 = 49.
    size_t need = std::string::npos;
    for (;;) {
        if (stop) return false;
        if (need == std::string::npos) {
            size_t end = out.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t at = out.find("Content-Length:");
                // 15 is the length of "Content-Length:", and strtoul skips the space after it. A
                // match beyond end lies in the body and counts as no length.
                size_t len = at != std::string::npos && at < end ? strtoul(out.c_str() + at + 15, nullptr, 10) : 0;
                need = end + 4 + len;
            }
        }
        if (need != std::string::npos && out.size() >= need) return true;
        pollfd p = {fd, POLLIN, 0};
        // The short wait brings the loop back to the stop flag, so a silent client cannot hold up
        // the destructor's join.
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[8192];
        ssize_t got = recv(fd, buf, sizeof(buf), 0);
        if (got <= 0) return false;
        out.append(buf, static_cast<size_t>(got));
    }
}

}  // namespace

std::string HttpMakeReply(const std::string& status, const std::string& headers, const std::string& body) {
    return "HTTP/1.0 " + status + "\r\n" + headers + "\r\n" + body;
}

HttpTestPeer::HttpTestPeer(const char* szBindAddr) : m_iPort(m_Listener.Port()) {
    if (szBindAddr) {
        m_iAltFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa;
        memset(&sa, 0, sizeof(sa));
        sa.sin_family = AF_INET;
        inet_pton(AF_INET, szBindAddr, &sa.sin_addr);
        socklen_t len = sizeof(sa);
        // The port in sa is still zero, so the system picks a free one and getsockname reads it
        // back.
        if (bind(m_iAltFd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0 && listen(m_iAltFd, 8) == 0 &&
            getsockname(m_iAltFd, reinterpret_cast<sockaddr*>(&sa), &len) == 0)
            m_iPort = ntohs(sa.sin_port);
    }
    // Started last, since Run uses m_iAltFd as soon as it begins.
    m_Thread = std::thread(&HttpTestPeer::Run, this);
}

HttpTestPeer::~HttpTestPeer() {
    // The flag comes before join because Run ends only on seeing it; the socket is closed once the
    // thread no longer polls it.
    m_bStop = true;
    m_Thread.join();
    if (m_iAltFd >= 0) close(m_iAltFd);
}

void HttpTestPeer::Push(const HttpReply& reply) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Replies.push_back(reply);
}

void HttpTestPeer::Push(const std::string& whole, bool close) {
    HttpReply r;
    r.pieces.push_back(whole);
    r.close = close;
    Push(r);
}

std::vector<std::string> HttpTestPeer::Requests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

bool HttpTestPeer::WaitRequests(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_Requests.size() >= n; });
}

int HttpTestPeer::Accept(int timeoutMs) {
    if (m_iAltFd < 0) return m_Listener.Accept(timeoutMs);
    pollfd p = {m_iAltFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return -1;
    return accept(m_iAltFd, nullptr, nullptr);
}

void HttpTestPeer::Run() {
    int fd = -1;
    while (!m_bStop) {
        if (fd < 0) {
            fd = Accept(20);
            if (fd >= 0) {
                ++m_iAccepts;
                int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            }
            continue;
        }
        std::string req;
        if (!ReadRequest(fd, req, m_bStop)) {
            close(fd);
            fd = -1;
            continue;
        }
        HttpReply reply;
        bool have = false;
        {
            // The reply is copied out so that the lock is free during the slow sends, and Push and
            // Requests need not wait for them.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(req);
            if (!m_Replies.empty()) {
                reply = m_Replies.front();
                m_Replies.pop_front();
                have = true;
            }
        }
        m_Cond.notify_all();
        bool ok = have;
        for (size_t i = 0; ok && i < reply.pieces.size(); ++i) {
            // Apart in time, so each piece reaches the client as its own receive.
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(60));
            ok = NetSendAll(fd, reply.pieces[i]);
        }
        while (ok && reply.stall && !m_bStop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Otherwise fd stays open and the next pass reads another request from the same
        // connection.
        if (!ok || reply.close) {
            close(fd);
            fd = -1;
        }
    }
    if (fd >= 0) close(fd);
}
