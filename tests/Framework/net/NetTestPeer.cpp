/*
 * Supplies the far side of loopback TCP connections for tests: a listener, framed reads and
 * writes, a threaded peer that answers frames, and a launcher for a proxy program. A frame is a
 * four-byte head and a payload, built by NetFrame and taken apart by NetReadFrame. Helpers that
 * loop while waiting fix one deadline at the start and measure the time left against it, so many
 * small reads do not stretch the timeout. NetGamePeer shares its stop flag and its list of
 * payloads with the test under m_Mutex.
 */
#include "NetTestPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

int MsLeft(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // Clamped at zero because poll takes a negative timeout as a wait without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

bool CanConnect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
    close(fd);
    return ok;
}

}  // namespace

NetListener::NetListener() : m_iFd(socket(AF_INET, SOCK_STREAM, 0)), m_iPort(0) {
    int on = 1;
    setsockopt(m_iFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding with port zero lets the system choose a free port; m_iPort stays 0 if bind or listen
    // fails.
    if (bind(m_iFd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0 && listen(m_iFd, 8) == 0) {
        socklen_t len = sizeof(sa);
        getsockname(m_iFd, reinterpret_cast<sockaddr*>(&sa), &len);
        m_iPort = ntohs(sa.sin_port);
    }
}

NetListener::~NetListener() { close(m_iFd); }

int NetListener::Accept(int timeoutMs) {
    pollfd p = {m_iFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return -1;
    return accept(m_iFd, nullptr, nullptr);
}

std::string NetFrame(const std::string& payload) {
    // The length counts the head too: a 300-byte payload gives 304, stored high byte first as 0x01
    // 0x30.
    size_t total = payload.size() + 4;
    std::string f;
    f += '\x03';
    // Added as a char, because a string literal would end at its zero and add nothing.
    f += '\x00';
    f += static_cast<char>((total >> 8) & 0xff);
    f += static_cast<char>(total & 0xff);
    return f + payload;
}

bool NetSendAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could
        // end the test process. send may take only part of the data, hence the loop.
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string NetReadExact(int fd, size_t n, int timeoutMs) {
    std::string out;
    auto end = Deadline(timeoutMs);
    while (out.size() < n) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, MsLeft(end)) <= 0) break;
        char buf[8192];
        // Asks for no more than is still missing, so the bytes of a following frame stay in the
        // socket for the next read.
        size_t want = n - out.size() < sizeof(buf) ? n - out.size() : sizeof(buf);
        ssize_t got = recv(fd, buf, want, 0);
        if (got <= 0) break;
        out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

bool NetReadFrame(int fd, std::string& payload, int timeoutMs) {
    std::string head = NetReadExact(fd, 4, timeoutMs);
    if (head.size() != 4 || head[0] != 3) return false;
    // The unsigned casts keep bytes of 0x80 and above from being sign-extended.
    size_t total = (static_cast<unsigned char>(head[2]) << 8) | static_cast<unsigned char>(head[3]);
    // At least one payload byte is required, and a total below 4 would wrap round in the
    // subtraction.
    if (total <= 4) return false;
    payload = NetReadExact(fd, total - 4, timeoutMs);
    return payload.size() == total - 4;
}

bool NetPeerClosed(int fd, int timeoutMs) {
    auto end = Deadline(timeoutMs);
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, MsLeft(end)) <= 0) return false;
        char buf[4096];
        // Data that arrives before the close is read and dropped, so read what you need first. A
        // receive error also counts as closed.
        ssize_t got = recv(fd, buf, sizeof(buf), 0);
        if (got <= 0) return true;
    }
}

bool NetWaitQueued(int fd, int n, int timeoutMs) {
    auto end = Deadline(timeoutMs);
    for (;;) {
        int queued = 0;
        // FIONREAD reports the queued byte count and leaves the bytes in place for the real
        // reader.
        if (ioctl(fd, FIONREAD, &queued) == 0 && queued >= n) return true;
        if (MsLeft(end) == 0) return false;
        std::this_thread::yield();
    }
}

int NetFreePort() {
    NetListener l;
    return l.Port();
}

bool NetPumpUntil(TcpClientSock& client, const std::function<bool()>& done, int timeoutMs) {
    auto end = Deadline(timeoutMs);
    // Tested before each pump, so a condition that already holds returns true without a read.
    while (!done()) {
        if (MsLeft(end) == 0) return false;
        client.ReadSocketNodeData();
    }
    return true;
}

void NetOwner::CallbackDelSocketNode(int iNodeID, int iReason) { m_vcCloses.push_back({iNodeID, iReason}); }

unsigned char NetOwner::CallbackTCPReadData(int iNodeID, char* pData, int iLen) {
    // Copied by length, so zero bytes survive, and stored before the hook runs so that the hook
    // can see the frame.
    m_vcFrames.emplace_back(pData, static_cast<size_t>(iLen));
    m_vcFrameNodes.push_back(iNodeID);
    if (m_fnOnFrame) m_fnOnFrame();
    return m_ucResult;
}

// m_Thread is the last member declared, so the listener, mutex and flag exist before Run uses
// them.
NetGamePeer::NetGamePeer() : m_Thread(&NetGamePeer::Run, this) {}

NetGamePeer::~NetGamePeer() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_Thread.join();
}

std::vector<std::string> NetGamePeer::Received() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vcReceived;
}

void NetGamePeer::Run() {
    int fd = -1;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop) break;
        }
        if (fd < 0) {
            fd = m_Listener.Accept(20);
            continue;
        }
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        std::string payload;
        bool ok = NetReadFrame(fd, payload, 2000);
        if (ok) {
            // Recorded before the answer is sent, so a client that has the reply will find its
            // payload in Received().
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_vcReceived.push_back(payload);
        }
        if (!ok || !NetSendAll(fd, NetFrame("re:" + payload))) {
            // Connection over: serve the next one.
            close(fd);
            fd = -1;
        }
    }
    if (fd >= 0) close(fd);
}

bool NetProxyProcess::Have(const char* path) { return access(path, X_OK) == 0; }

bool NetProxyProcess::Start(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& files) {
    char tmpl[] = "/tmp/mjnet_proxy_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    m_szDir = tmpl;
    m_iPort = NetFreePort();
    const std::string port = std::to_string(m_iPort);
    // Each pair is copied, so the placeholders in the caller's list stay untouched.
    for (auto f : files) {
        Replace(f.second, "{port}", port);
        Replace(f.second, "{dir}", m_szDir);
        std::ofstream(m_szDir + "/" + f.first) << f.second;
    }
    std::vector<char*> args;
    for (std::string& a : argv) {
        Replace(a, "{port}", port);
        Replace(a, "{dir}", m_szDir);
        // Taken after the replacements, which may move the string's buffer and leave an earlier
        // pointer stale.
        args.push_back(&a[0]);
    }
    args.push_back(nullptr);
    const std::string log = m_szDir + "/proxy.log";
    m_iPid = fork();
    if (m_iPid == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        execv(args[0], args.data());
        // Reached only if execv fails; _exit skips the exit handlers and buffered output inherited
        // from the test process.
        _exit(127);
    }
    if (m_iPid < 0) return false;
    auto end = Deadline(5000);
    while (MsLeft(end) > 0) {
        // A successful connect shows that the program is listening; it will see this probe as a
        // connection that closes at once.
        if (CanConnect(m_iPort)) return true;
        int status = 0;
        if (waitpid(m_iPid, &status, WNOHANG) == m_iPid) {
            // The child has been reaped, so its id is dropped and the destructor will not signal a
            // process that has since reused it.
            m_iPid = -1;
            return false;
        }
        usleep(5000);
    }
    return false;
}

NetProxyProcess::~NetProxyProcess() {
    if (m_iPid > 0) {
        kill(m_iPid, SIGTERM);
        int status = 0;
        // Waits for the exit before the folder goes, as the program may still be writing its log
        // there.
        waitpid(m_iPid, &status, 0);
    }
    if (!m_szDir.empty()) {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(m_szDir, ec);
    }
}
