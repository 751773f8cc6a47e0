/*
 * Plays the game server for the session tests over real loopback sockets. The constructor claims
 * two neighbouring ports; a test then accepts a connection on one of them and exchanges messages,
 * which are enciphered and framed on the way out and unframed and deciphered on the way in. Each
 * port has one current connection, with -1 marking an absent descriptor. The free functions build
 * and print the plain messages by byte offset.
 */
#include "SessionTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AesCipher.h"
#include "NetMsgHead.h"
#include "net/NetTestPeer.h"

namespace {

int ListenOn(int iPort) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    // Allows binding again to a port whose earlier connections are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(iPort));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

const char kKeyArg[] = "test";

}  // namespace

SessionTestServer::SessionTestServer() : m_aiListen{-1, -1}, m_aiConn{-1, -1}, m_iPort(0) {
    // Both ports must be free together, so a main port whose neighbour is taken is given back and
    // another pair is tried. 65535 has no neighbour above it. After 50 failed tries Port() stays
    // 0, which callers have to check.
    for (int i = 0; i < 50 && m_iPort == 0; ++i) {
        const int iPort = NetFreePort();
        if (iPort <= 0 || iPort >= 65535) continue;
        m_aiListen[MAIN] = ListenOn(iPort);
        m_aiListen[ALL] = m_aiListen[MAIN] >= 0 ? ListenOn(iPort + 1) : -1;
        if (m_aiListen[ALL] >= 0) {
            m_iPort = iPort;
        } else if (m_aiListen[MAIN] >= 0) {
            close(m_aiListen[MAIN]);
            m_aiListen[MAIN] = -1;
        }
    }
}

SessionTestServer::~SessionTestServer() {
    for (int i = 0; i < 2; ++i) {
        Close(i);
        if (m_aiListen[i] >= 0) close(m_aiListen[i]);
    }
}

bool SessionTestServer::Accept(int iWhich, int iTimeoutMs) {
    // A new accept replaces the earlier connection, even if it then times out.
    Close(iWhich);
    pollfd p = {m_aiListen[iWhich], POLLIN, 0};
    // Waiting here keeps accept from blocking for good. A closed listener is -1, which poll
    // ignores, so the call runs into its timeout and returns false.
    if (poll(&p, 1, iTimeoutMs) <= 0) return false;
    m_aiConn[iWhich] = accept(m_aiListen[iWhich], nullptr, nullptr);
    return m_aiConn[iWhich] >= 0;
}

bool SessionTestServer::Read(int iWhich, std::string& szMsg, int iTimeoutMs) {
    szMsg.clear();
    std::string szPayload;
    if (m_aiConn[iWhich] < 0 || !NetReadFrame(m_aiConn[iWhich], szPayload, iTimeoutMs)) return false;
    // The cipher text is 16 bytes or more longer than what is reserved for the plain text; a
    // shorter payload would make the unsigned subtraction below wrap round.
    if (szPayload.size() < 16) return false;
    std::string szPlain(szPayload.size() - 16, '\0');
    int32_t iLen = 0;
    if (aes_dec_r(szPayload.data(), static_cast<int>(szPayload.size()), kKeyArg, 4, &szPlain[0], &iLen) != 0) {
        return false;
    }
    // The buffer was an upper estimate; the deciphered length decides the final size.
    szPlain.resize(static_cast<size_t>(iLen));
    szMsg = szPlain;
    return true;
}

bool SessionTestServer::Quiet(int iWhich, int iWaitMs) {
    if (m_aiConn[iWhich] < 0) return true;
    pollfd p = {m_aiConn[iWhich], POLLIN, 0};
    // Data, a close by the client and a poll error all count as not quiet, so a false result does
    // not prove that a message is waiting.
    return poll(&p, 1, iWaitMs) == 0;
}

bool SessionTestServer::Send(int iWhich, const std::string& szMsg) {
    // Leaves 16 bytes of room for the cipher to grow, then cuts down to the length it reports.
    std::string szCipher(szMsg.size() + 16, '\0');
    int32_t iLen = 0;
    if (aes_enc_r(szMsg.data(), static_cast<int>(szMsg.size()), kKeyArg, 4, &szCipher[0], &iLen) != 0) return false;
    szCipher.resize(static_cast<size_t>(iLen));
    return SendRawPayload(iWhich, szCipher);
}

bool SessionTestServer::SendRawPayload(int iWhich, const std::string& szPayload) {
    return m_aiConn[iWhich] >= 0 && NetSendAll(m_aiConn[iWhich], NetFrame(szPayload));
}

void SessionTestServer::Close(int iWhich) {
    if (m_aiConn[iWhich] < 0) return;
    close(m_aiConn[iWhich]);
    // Resetting to -1 makes a second close harmless, where the number might by then belong to
    // another descriptor.
    m_aiConn[iWhich] = -1;
}

void SessionTestServer::CloseListener(int iWhich) {
    if (m_aiListen[iWhich] < 0) return;
    // A connection already accepted on this port stays open.
    close(m_aiListen[iWhich]);
    m_aiListen[iWhich] = -1;
}

bool SessionTestServer::PeerClosed(int iWhich, int iTimeoutMs) {
    return m_aiConn[iWhich] >= 0 && NetPeerClosed(m_aiConn[iWhich], iTimeoutMs);
}

std::string SessionMsg(int iType, int iSize) {
    std::string szMsg(static_cast<size_t>(iSize), '\0');
    szMsg[0] = 3;
    szMsg[1] = static_cast<char>(iType);
    return szMsg;
}

void PutBE(std::string& szMsg, int iOffset, int32_t iValue) { NetPutBE32(&szMsg[0], iOffset, iValue); }

void PutLE(std::string& szMsg, int iOffset, int32_t iValue) { NetPutLE32(&szMsg[0], iOffset, iValue); }

void PutText(std::string& szMsg, int iOffset, const std::string& szText) {
    // Overwrites as many bytes as the text has, so the size stays the same while the text fits. No
    // terminator is written; it comes from the zeroed message.
    szMsg.replace(static_cast<size_t>(iOffset), szText.size(), szText);
}

std::string PlayerRecord(uint32_t uUserID, const std::string& szName, int iTableNum, int iMoney, int iGoldA,
                         int iGoldB, int iOnlineTime, bool bReady) {
    std::string szRec(136, '\0');
    PutBE(szRec, 0, static_cast<int32_t>(uUserID));
    // The name has bytes 4 to 23. One of 20 or more characters loses its terminator, and from the
    // 21st on they are overwritten by the money.
    PutText(szRec, 4, szName);
    PutBE(szRec, 24, iMoney);
    szRec[29] = static_cast<char>(iTableNum);
    szRec[47] = bReady ? 1 : 0;
    PutBE(szRec, 48, iGoldA);
    PutBE(szRec, 76, iOnlineTime);
    PutBE(szRec, 112, iGoldB);
    return szRec;
}

std::string Hex(const std::string& szBytes) {
    static const char kDigit[] = "0123456789abcdef";
    std::string szHex;
    // Unsigned, because a negative char would shift to a negative index into the digits.
    for (unsigned char c : szBytes) {
        szHex += kDigit[c >> 4];
        szHex += kDigit[c & 15];
    }
    return szHex;
}

std::string FromHex(const std::string& szHex) {
    std::string szBytes;
    // A leftover single digit is dropped, and a pair that does not start with a hex digit makes
    // stoi throw.
    for (size_t i = 0; i + 1 < szHex.size(); i += 2) {
        szBytes += static_cast<char>(std::stoi(szHex.substr(i, 2), nullptr, 16));
    }
    return szBytes;
}
