#ifndef TCP_CLIENT_SOCK_H
#define TCP_CLIENT_SOCK_H

#include <stdint.h>
#include <sys/select.h>
#include <sys/time.h>

#include "INetLogic.h"
#include "Proxy.h"
#include "TcpSocketNode.h"

// Client end of one framed TCP connection (directly or through a proxy). Frame: 3, 0, total
// length (big-endian 16 bits, head included), payload. Non-blocking after the connect; the owner
// pumps it with ReadSocketNodeData and hears of frames and closes through INetLogic.
class TcpClientSock {
public:
    enum {
        FRAME_HEAD = 4,
        FRAME_MARK = 3,
        PROXY_READ_SIZE = 1024,
        SOCKET_TIMEOUT_SEC = 10,
        BLOCK_REPLY_SEC = 6,
    };

    TcpClientSock(int iNodeID, INetLogic* pOwner, int iReadSize, int iWriteSize);
    virtual ~TcpClientSock();

    // User and password may be null (they stay empty).
    void IniProxyInfo(const char* szHost, uint16_t port, __ProxyType__ type, const char* szUser, const char* szPwd);
    void ClearProxyInfo();

    // Socket descriptor (> 0) or -1. Through a proxy the handshake starts and messages sent
    // meanwhile wait until it completes.
    int ConnectServer(const char* szHost, int port);
    void DisconnectServer(int iReason, bool bNotify);
    bool IsSocketConnectOK();
    // Frames the payload: bytes sent, 0 (held back), or -1.
    int SendMsg(const char* pData, int iLen);
    // One poll step; never blocks. Returns 0.
    int ReadSocketNodeData();
    // Connect, send one message and wait (at most 6-7 s) for one reply frame, whose payload is
    // copied into pReply when it fits in iReplyCap bytes. 0 when a reply arrived, else -1.
    int BlockGetTcpMsg(const char* szHost, int port, const char* pMsg, int iMsgLen, char* pReply, int iReplyCap,
                       int& iReplyLen);

protected:
    int ConnectServerInner(const char* szHost, int port);
    int SafeWriteNodeBuffer(const char* pData, int iLen);
    void ParseNodeData(const char* pData, int iLen);
    void ReadProxyReply();
    void KeepPartial(const char* pData, int iLen);
    static long GetSeconds();

    INetLogic* m_pOwner;
    int m_iNodeID;
    int m_iReadSize;
    int m_iWriteSize;
    TcpSocketNode* m_pNode;
    fd_set m_fdRead;
    timeval m_tvSelect;
    char* m_pReadBuf;
    char* m_pJoinBuf;
    char* m_pFrameBuf;
    char* m_pStageBuf;
    char* m_pBlockReply;
    int* m_pBlockReplyLen;
    int m_iBlockReplyCap;
    bool m_bBlockClosed;
    char m_szProxyHost[65];
    uint16_t m_uProxyPort;
    __ProxyType__ m_eProxyType;
    char m_szProxyUser[64];
    char m_szProxyPwd[64];
    unsigned m_uConnSerial;  // changes with every connect and close
    bool m_bParsing;

private:
    TcpClientSock(const TcpClientSock&);
    TcpClientSock& operator=(const TcpClientSock&);
};

#endif
