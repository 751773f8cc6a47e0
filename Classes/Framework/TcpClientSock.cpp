/*
 * A polled TCP client that exchanges length-prefixed frames, directly or through a proxy. SendMsg
 * builds a frame and SafeWriteNodeBuffer sends it, keeping what the socket did not take.
 * ReadSocketNodeData must be called repeatedly: each call flushes that rest, reads once and lets
 * ParseNodeData hand complete frames to the owner. BlockGetTcpMsg runs the same machinery in a
 * loop for a single reply. A socket value of 0 means not connected, and m_uConnSerial changes with
 * each connect and disconnect so that running code can tell its connection is gone.
 */
#include "TcpClientSock.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "VxTime.h"

namespace {

// The result is zero-terminated in every case: a null source gives an empty field, a long one is
// cut to size - 1 characters.
void CopyField(char* szDst, size_t size, const char* szSrc) {
    memset(szDst, 0, size);
    if (szSrc) strncpy(szDst, szSrc, size - 1);
}

// A handshake packet has to leave in one piece; a partial send counts as failure. MSG_NOSIGNAL
// turns a write to a closed connection into an error instead of a SIGPIPE.
bool SendOnce(int fd, const char* pData, int iLen) {
    return send(fd, pData, iLen, MSG_NOSIGNAL) == iLen;
}

}  // namespace

TcpClientSock::TcpClientSock(int iNodeID, INetLogic* pOwner, int iReadSize, int iWriteSize)
    : m_pOwner(pOwner), m_iNodeID(iNodeID), m_iReadSize(iReadSize), m_iWriteSize(iWriteSize),
      // The kept partial frame can grow to a whole frame of twice the read size.
      m_pNode(new TcpSocketNode(2 * iReadSize, iWriteSize)), m_pReadBuf(new char[2 * iReadSize]),
      m_pJoinBuf(new char[2 * iReadSize]), m_pFrameBuf(new char[2 * iWriteSize]),
      m_pStageBuf(new char[2 * iWriteSize]), m_pBlockReply(nullptr), m_pBlockReplyLen(nullptr),
      m_iBlockReplyCap(0), m_bBlockClosed(false), m_uConnSerial(0), m_bParsing(false) {
    FD_ZERO(&m_fdRead);
    m_tvSelect.tv_sec = 0;
    m_tvSelect.tv_usec = 100;
    ClearProxyInfo();
}

TcpClientSock::~TcpClientSock() {
    // Closes without notifying, so the owner gets no callback from a destructor.
    DisconnectServer(1, false);
    ClearProxyInfo();
    delete m_pNode;
    delete[] m_pReadBuf;
    delete[] m_pJoinBuf;
    delete[] m_pFrameBuf;
    delete[] m_pStageBuf;
}

void TcpClientSock::IniProxyInfo(const char* szHost, uint16_t port, __ProxyType__ type, const char* szUser,
                                 const char* szPwd) {
    CopyField(m_szProxyHost, sizeof(m_szProxyHost), szHost);
    m_uProxyPort = port;
    m_eProxyType = type;
    CopyField(m_szProxyUser, sizeof(m_szProxyUser), szUser);
    CopyField(m_szProxyPwd, sizeof(m_szProxyPwd), szPwd);
}

// Port 0 is what ConnectServer takes as "no proxy".
void TcpClientSock::ClearProxyInfo() { IniProxyInfo(nullptr, 0, PROXY_HTTP, nullptr, nullptr); }

int TcpClientSock::ConnectServerInner(const char* szHost, int port) {
    if (!szHost || port <= 0 || port > 0xffff) return -1;
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    // A dotted IPv4 address skips the resolver; for a host name the first address found is the
    // only one tried.
    if (inet_pton(AF_INET, szHost, &sa.sin_addr) != 1) {
        addrinfo hints;
        memset(&hints, 0, sizeof(hints));
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (getaddrinfo(szHost, nullptr, &hints, &res) != 0 || !res) return -1;
        sa.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
        freeaddrinfo(res);
    }

    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int on = 1;
    timeval tv;
    // On Linux the send timeout also limits a blocking connect, which is why it is set before
    // connecting.
    tv.tv_sec = SOCKET_TIMEOUT_SEC;
    tv.tv_usec = 0;
    // The poll selects on the descriptor, so it must fit in an fd_set.
    bool ok = fd > 0 && fd < FD_SETSIZE && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0 &&
              setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0 &&
              setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv)) == 0 &&
              connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0 &&
              setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0;
    if (ok) {
        // Switched to non-blocking only now, so that connect above could wait for its outcome.
        int flags = fcntl(fd, F_GETFL, 0);
        ok = flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    }
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

// Returns the descriptor, or -1. Through a proxy it returns while the handshake may still be
// running; later polls finish it, and messages sent meanwhile are parked in the send buffer.
int TcpClientSock::ConnectServer(const char* szHost, int port) {
    DisconnectServer(1, false);
    // Nothing of an earlier connection carries over into this one.
    m_pNode->ClearBuffers();
    if (!szHost || port <= 0 || port > 0xffff) return -1;
    const bool bProxy = m_uProxyPort != 0;
    int fd = bProxy ? ConnectServerInner(m_szProxyHost, m_uProxyPort) : ConnectServerInner(szHost, port);
    if (fd <= 0) return -1;
    m_pNode->m_iSocket = fd;
    ++m_uConnSerial;
    if (!bProxy) return fd;

    m_pNode->m_bProxyHandshake = true;
    Proxy& proxy = m_pNode->m_Proxy;
    proxy.Initialize(m_eProxyType, true, szHost, static_cast<uint16_t>(port), m_szProxyUser, m_szProxyPwd);
    // The call without input asks for the opening packet: a positive result is its length, 0 means
    // there is nothing to negotiate, and a negative one is a failure.
    int r = proxy.MakePacket(nullptr, 0);
    if (r == 0) {
        m_pNode->m_bProxyHandshake = false;
    } else if (r < 0 || !SendOnce(fd, proxy.GetPacketBuff(), r)) {
        DisconnectServer(1, false);
        return -1;
    }
    return fd;
}

// Does nothing when already closed, so the owner hears of a connection's end at most once. The
// state is reset before the callback, which may therefore reconnect at once.
void TcpClientSock::DisconnectServer(int iReason, bool bNotify) {
    if (m_pNode->m_iSocket <= 0) return;
    close(m_pNode->m_iSocket);
    m_pNode->m_iSocket = 0;
    m_pNode->m_bProxyHandshake = false;
    ++m_uConnSerial;
    if (!bNotify) return;
    if (m_pBlockReplyLen) m_bBlockClosed = true;
    if (m_pOwner) m_pOwner->CallbackDelSocketNode(m_iNodeID, iReason);
}

bool TcpClientSock::IsSocketConnectOK() { return m_pNode->m_iSocket > 0; }

// The head carries the length of the whole frame, high byte first: a total of 300 is stored as
// 0x01 0x2C. The result is negative on failure, 0 while a proxy handshake is running, and can be
// less than the frame when a rest is kept, so test it for < 0 only.
int TcpClientSock::SendMsg(const char* pData, int iLen) {
    if (!IsSocketConnectOK()) return -1;
    int total = iLen + FRAME_HEAD;
    if (!pData || iLen <= 0 || total > 2 * m_iWriteSize || total > 0xffff) return -1;
    m_pFrameBuf[0] = FRAME_MARK;
    m_pFrameBuf[1] = 0;
    m_pFrameBuf[2] = static_cast<char>(total >> 8);
    m_pFrameBuf[3] = static_cast<char>(total & 0xff);
    memcpy(m_pFrameBuf + FRAME_HEAD, pData, iLen);
    return SafeWriteNodeBuffer(m_pFrameBuf, total);
}

int TcpClientSock::SafeWriteNodeBuffer(const char* pData, int iLen) {
    TcpSocketNode* node = m_pNode;
    if (node->m_iSocket <= 0) return -1;
    // During the handshake the socket belongs to the proxy dialogue, so frames are collected here
    // and sent once it is done.
    if (node->m_bProxyHandshake) {
        if (iLen <= 0) return 0;
        if (node->m_iSendLen + iLen > node->m_iSendSize) {
            DisconnectServer(0, true);
            return -1;
        }
        memcpy(node->m_pSendBuf + node->m_iSendLen, pData, iLen);
        node->m_iSendLen += iLen;
        return 0;
    }

    const char* out = pData;
    int outLen = iLen;
    // Older bytes must leave first, or frames would be torn apart, so the kept rest and the new
    // data are joined into one send. A call with no data just flushes the rest.
    if (node->m_iSendLen > 0) {
        if (iLen < 0) iLen = 0;
        if (node->m_iSendLen + iLen > 2 * m_iWriteSize) {
            DisconnectServer(0, true);
            return -1;
        }
        memcpy(m_pStageBuf, node->m_pSendBuf, node->m_iSendLen);
        if (iLen > 0) memcpy(m_pStageBuf + node->m_iSendLen, pData, iLen);
        out = m_pStageBuf;
        outLen = node->m_iSendLen + iLen;
        node->m_iSendLen = 0;
    } else if (iLen <= 0 || !pData) {
        return 0;
    }

    int sent = static_cast<int>(send(node->m_iSocket, out, outLen, MSG_NOSIGNAL));
    if (sent <= 0) {
        DisconnectServer(0, true);
        return sent < 0 ? -1 : sent;
    }
    // If 600 of 1000 bytes were taken, the other 400 become the new rest. A rest larger than the
    // send buffer closes the connection, since dropping bytes would break the framing.
    if (sent < outLen) {
        int rest = outLen - sent;
        if (rest > node->m_iSendSize) {
            DisconnectServer(0, true);
            return -1;
        }
        memmove(node->m_pSendBuf, out + sent, rest);
        node->m_iSendLen = rest;
    }
    return sent;
}

int TcpClientSock::ReadSocketNodeData() {
    // A poll made from inside the owner's callback returns here, because the frame being delivered
    // still lies in the buffers it would overwrite.
    if (!IsSocketConnectOK() || m_bParsing) return 0;
    if (m_pNode->m_iSendLen > 0) {
        SafeWriteNodeBuffer(nullptr, 0);
        if (!IsSocketConnectOK()) return 0;
    }
    int fd = m_pNode->m_iSocket;
    FD_ZERO(&m_fdRead);
    FD_SET(fd, &m_fdRead);
    // select may modify its timeout, so it gets a copy.
    timeval tv = m_tvSelect;
    if (select(fd + 1, &m_fdRead, nullptr, nullptr, &tv) <= 0 || !FD_ISSET(fd, &m_fdRead)) return 0;

    if (m_pNode->m_bProxyHandshake) {
        ReadProxyReply();
        return 0;
    }
    // Never more than the kept partial frame's buffer can still join.
    int room = 2 * m_iReadSize - m_pNode->m_iKeepLen;
    // With a read size of 4096 and 5000 bytes kept, room is 8192 - 5000 = 3192, so the join in
    // ParseNodeData fits.
    if (room > m_iReadSize) room = m_iReadSize;
    int n = static_cast<int>(recv(fd, m_pReadBuf, room, 0));
    // 0 is the peer's orderly close, a negative value an error; both end the connection with a
    // notice to the owner.
    if (n <= 0) {
        DisconnectServer(0, true);
        return 0;
    }
    ParseNodeData(m_pReadBuf, n);
    return 0;
}

void TcpClientSock::ReadProxyReply() {
    int fd = m_pNode->m_iSocket;
    int n = static_cast<int>(recv(fd, m_pReadBuf, PROXY_READ_SIZE, 0));
    if (n <= 0) {
        DisconnectServer(0, true);
        return;
    }
    Proxy& proxy = m_pNode->m_Proxy;
    int r = proxy.MakePacket(m_pReadBuf, n);
    if (r == Proxy::RESULT_DONE) {
        // Cleared before the flush, as SafeWriteNodeBuffer sends nothing while the handshake flag
        // is set.
        m_pNode->m_bProxyHandshake = false;
        SafeWriteNodeBuffer(nullptr, 0);
    } else if (r > 0) {
        if (!SendOnce(fd, proxy.GetPacketBuff(), r)) DisconnectServer(0, true);
    } else if (r != Proxy::RESULT_WAIT) {
        DisconnectServer(0, true);
    }
}

// Appends without a check; the callers make sure that the data fits.
void TcpClientSock::KeepPartial(const char* pData, int iLen) {
    memmove(m_pNode->m_pKeepBuf + m_pNode->m_iKeepLen, pData, iLen);
    m_pNode->m_iKeepLen += iLen;
}

void TcpClientSock::ParseNodeData(const char* pData, int iLen) {
    TcpSocketNode* node = m_pNode;
    // A first read no longer than a head cannot contain a complete frame, so it just waits for
    // more.
    if (node->m_iKeepLen == 0 && iLen <= FRAME_HEAD) {
        KeepPartial(pData, iLen);
        return;
    }
    const char* buf = pData;
    int len = iLen;
    if (node->m_iKeepLen > 0) {
        if (node->m_iKeepLen + iLen > 2 * m_iReadSize) {
            DisconnectServer(0, true);
            return;
        }
        memcpy(m_pJoinBuf, node->m_pKeepBuf, node->m_iKeepLen);
        memcpy(m_pJoinBuf + node->m_iKeepLen, pData, iLen);
        len = node->m_iKeepLen + iLen;
        buf = m_pJoinBuf;
    }
    // The kept bytes are in the join buffer by now, so the buffer is free to take this round's
    // unfinished tail from its start.
    node->m_iKeepLen = 0;

    const unsigned serial = m_uConnSerial;
    m_bParsing = true;
    int pos = 0;
    while (pos < len) {
        int left = len - pos;
        const unsigned char* head = reinterpret_cast<const unsigned char*>(buf + pos);
        if (left < FRAME_HEAD) {
            KeepPartial(buf + pos, left);
            break;
        }
        // The bytes 0x01 0x2C give 256 + 44 = 300. A wrong mark or a frame without payload means
        // the stream is out of step; there is no search for the next frame, the connection is
        // closed.
        int total = (head[2] << 8) | head[3];
        if (head[0] != FRAME_MARK || total <= FRAME_HEAD) {
            DisconnectServer(0, true);
            break;
        }
        if (left < total) {
            // A frame larger than the kept buffer could never be completed.
            if (total > node->m_iKeepSize)
                DisconnectServer(0, true);
            else
                KeepPartial(buf + pos, left);
            break;
        }
        char* payload = const_cast<char*>(buf + pos + FRAME_HEAD);
        int payloadLen = total - FRAME_HEAD;
        if (m_pBlockReplyLen) {
            // A reply too large for the caller's buffer closes the connection instead of being
            // cut.
            if (payloadLen > m_iBlockReplyCap) {
                DisconnectServer(0, true);
                break;
            }
            memcpy(m_pBlockReply, payload, payloadLen);
            *m_pBlockReplyLen = payloadLen;
        }
        // The payload points into a buffer that later reads reuse, so the owner has to copy what
        // it wants to keep. Without an owner each frame counts as accepted.
        unsigned char r = m_pOwner ? m_pOwner->CallbackTCPReadData(m_iNodeID, payload, payloadLen) : 1;
        if (serial != m_uConnSerial) break;  // the owner closed or reconnected
        // Tested after the serial, or a result other than 1 would close a connection the owner had
        // just opened.
        if (r != 1) {
            DisconnectServer(0, true);
            break;
        }
        pos += total;
    }
    m_bParsing = false;
}

long TcpClientSock::GetSeconds() {
    vx_timeval tv;
    VxTime::gettimeofdayVx(&tv, nullptr);
    return tv.tv_sec;
}

// Returns 0 with one reply in pReply, or -1. The reply pointers are set before connecting, and
// while they are set ParseNodeData writes payloads straight into the caller's buffer.
int TcpClientSock::BlockGetTcpMsg(const char* szHost, int port, const char* pMsg, int iMsgLen, char* pReply,
                                  int iReplyCap, int& iReplyLen) {
    if (!pMsg || !pReply || iReplyCap <= 0) return -1;
    iReplyLen = 0;
    m_pBlockReply = pReply;
    m_iBlockReplyCap = iReplyCap;
    m_pBlockReplyLen = &iReplyLen;
    m_bBlockClosed = false;
    int result = -1;
    if (ConnectServer(szHost, port) > 0) {
        if (SendMsg(pMsg, iMsgLen) < 0 || !IsSocketConnectOK()) {
            DisconnectServer(1, false);
        } else {
            long start = GetSeconds();
            for (;;) {
                ReadSocketNodeData();
                // Tested before the reply length, so a good frame followed by a malformed one in
                // the same read counts as failure.
                if (m_bBlockClosed) break;
                if (iReplyLen > 0) {
                    DisconnectServer(1, false);
                    result = 0;
                    break;
                }
                // GetSeconds gives whole seconds, so the wait ends between BLOCK_REPLY_SEC and one
                // second more.
                if (GetSeconds() - start > BLOCK_REPLY_SEC) {
                    DisconnectServer(1, false);
                    break;
                }
            }
        }
    }
    // Reset on success and failure alike, so that later polls do not write into memory the caller
    // may have released.
    m_pBlockReply = nullptr;
    m_pBlockReplyLen = nullptr;
    m_iBlockReplyCap = 0;
    return result;
}
