#ifndef NET_TEST_PEER_H
#define NET_TEST_PEER_H

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "INetLogic.h"
#include "TcpClientSock.h"

// Loopback listener on an ephemeral port.
class NetListener {
public:
    NetListener();
    ~NetListener();
    int Port() const { return m_iPort; }
    int Accept(int timeoutMs = 5000);  // accepted descriptor or -1

private:
    int m_iFd;
    int m_iPort;
};

std::string NetFrame(const std::string& payload);
bool NetSendAll(int fd, const std::string& data);
// Up to n bytes, waiting at most timeoutMs; fewer when the peer closes.
std::string NetReadExact(int fd, size_t n, int timeoutMs = 5000);
// One frame's payload; false on close, timeout or a bad head.
bool NetReadFrame(int fd, std::string& payload, int timeoutMs = 5000);
// True once the peer has closed (read gives end of stream) within timeoutMs.
bool NetPeerClosed(int fd, int timeoutMs = 5000);
// Waits until at least n bytes are queued for reading on fd.
bool NetWaitQueued(int fd, int n, int timeoutMs = 5000);
int NetFreePort();
bool NetPumpUntil(TcpClientSock& client, const std::function<bool()>& done, int timeoutMs = 5000);

// Owner that records what the client tells it.
class NetOwner : public INetLogic {
public:
    struct Close {
        int node;
        int reason;
    };
    void CallbackDelSocketNode(int iNodeID, int iReason) override;
    unsigned char CallbackTCPReadData(int iNodeID, char* pData, int iLen) override;

    std::vector<std::string> m_vcFrames;
    std::vector<int> m_vcFrameNodes;
    std::vector<Close> m_vcCloses;
    unsigned char m_ucResult = 1;
    std::function<void()> m_fnOnFrame;
};

// Client with its connection state visible to the tests.
class NetTestClient : public TcpClientSock {
public:
    NetTestClient(int node, INetLogic* owner, int readSize = 4096, int writeSize = 4096)
        : TcpClientSock(node, owner, readSize, writeSize) {}
    int Socket() const { return m_pNode->m_iSocket; }
    int KeepLen() const { return m_pNode->m_iKeepLen; }
    int PendingLen() const { return m_pNode->m_iSendLen; }
    bool InHandshake() const { return m_pNode->m_bProxyHandshake; }
};

// Game-side peer on its own thread: serves one connection at a time, records each frame's payload and
// answers it with a frame whose payload is "re:" followed by the payload.
class NetGamePeer {
public:
    NetGamePeer();
    ~NetGamePeer();
    int Port() const { return m_Listener.Port(); }
    std::vector<std::string> Received();

private:
    void Run();
    NetListener m_Listener;
    std::mutex m_Mutex;
    std::vector<std::string> m_vcReceived;
    bool m_bStop = false;
    std::thread m_Thread;
};

// A proxy program started on a free loopback port, ended by its process id.
class NetProxyProcess {
public:
    static bool Have(const char* path);
    // argv may contain "{port}" and "{dir}", replaced by the port and a fresh temp folder.
    // Files given as (name, content) are written to the folder first, with the same replacements.
    bool Start(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& files = {});
    ~NetProxyProcess();
    int Port() const { return m_iPort; }
    const std::string& Dir() const { return m_szDir; }

private:
    int m_iPid = -1;
    int m_iPort = 0;
    std::string m_szDir;
};

#endif
