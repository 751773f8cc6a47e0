#ifndef SESSION_TEST_SERVER_H
#define SESSION_TEST_SERVER_H

#include <stdint.h>

#include <string>

// Game server of the session tests on 127.0.0.1: a main port and the broadcast port right above
// it. Each accepted connection speaks frames (3, 0, big-endian total length) around enciphered
// messages; the tests read what the client sent as plain messages and answer with plain messages.
class SessionTestServer {
public:
    enum { MAIN = 0, ALL = 1 };

    SessionTestServer();
    ~SessionTestServer();
    int Port() const { return m_iPort; }
    bool Accept(int iWhich, int iTimeoutMs = 5000);
    bool Connected(int iWhich) const { return m_aiConn[iWhich] >= 0; }
    // Next message the client sent on that connection, deciphered; false on timeout or close.
    bool Read(int iWhich, std::string& szMsg, int iTimeoutMs = 5000);
    // Whether nothing more has arrived within iWaitMs.
    bool Quiet(int iWhich, int iWaitMs = 20);
    bool Send(int iWhich, const std::string& szMsg);
    // A frame with this payload as it is (not enciphered).
    bool SendRawPayload(int iWhich, const std::string& szPayload);
    void Close(int iWhich);
    // No more connections on that port.
    void CloseListener(int iWhich);
    // Whether the client closed that connection within iTimeoutMs.
    bool PeerClosed(int iWhich, int iTimeoutMs = 2000);

private:
    int m_aiListen[2];
    int m_aiConn[2];
    int m_iPort;
};

// Message building: a zeroed message of iSize bytes with the head for iType, and fields by offset.
std::string SessionMsg(int iType, int iSize);
void PutBE(std::string& szMsg, int iOffset, int32_t iValue);
void PutLE(std::string& szMsg, int iOffset, int32_t iValue);
void PutText(std::string& szMsg, int iOffset, const std::string& szText);
// A 136-byte player record.
std::string PlayerRecord(uint32_t uUserID, const std::string& szName, int iTableNum, int iMoney = 0, int iGoldA = 0,
                         int iGoldB = 0, int iOnlineTime = 0, bool bReady = false);
// Hex of bytes, two digits each, for readable comparisons.
std::string Hex(const std::string& szBytes);
std::string FromHex(const std::string& szHex);

#endif
