/*
 * Runs proxy handshakes as a state machine without touching a socket. Initialize stores the
 * destination and credentials and returns to step 0; MakePacket then picks the protocol, and
 * m_iStep says which reply is expected next. m_szPacket holds the outgoing packet and afterwards
 * collects the reply, so a packet must be sent before reply bytes are fed in. m_iRecvCount counts
 * the collected bytes, which lets a reply arrive in several pieces. A new handshake on the same
 * object needs a new Initialize.
 */
#include "Proxy.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

enum {
    // Lies above the working steps 0 to 3, so it cannot collide with one of them.
    STEP_DONE = 100,
    SOCKS5_HEAD = 5,  // version, reply, reserved, address type, first address byte
};

// Keeps at most 255 bytes and returns the stored length. Clearing the buffer first guarantees a
// terminator and removes a longer earlier text. The limit also lets a length fit the single length
// byte of SOCKS 5: a host of 300 characters is stored as 255.
int CopyText(char* szDst, const char* szSrc) {
    memset(szDst, 0, Proxy::TEXT_SIZE);
    if (!szSrc) return 0;
    int n = static_cast<int>(strnlen(szSrc, Proxy::TEXT_SIZE - 1));
    memcpy(szDst, szSrc, n);
    return n;
}

// Writes the port high byte first, whatever the machine's byte order: 8080 is 0x1F90 and becomes
// 0x1F, 0x90.
void PutPort(char* p, uint16_t port) {
    p[0] = static_cast<char>(port >> 8);
    p[1] = static_cast<char>(port & 0xff);
}

}  // namespace

Proxy::Proxy()
    : m_iType(PROXY_NONE), m_iStep(0), m_iUserLen(0), m_iPwdLen(0), m_iHostLen(0), m_iRecvCount(0),
      m_bConnect(true), m_uAddr(0xffffffffu), m_uPort(0), m_iReplySize(0) {
    memset(m_szUser, 0, sizeof(m_szUser));
    memset(m_szPwd, 0, sizeof(m_szPwd));
    memset(m_szHost, 0, sizeof(m_szHost));
    memset(m_szPacket, 0, sizeof(m_szPacket));
}

Proxy::~Proxy() {
    // Credentials do not outlive the handshake object.
    memset(m_szUser, 0, sizeof(m_szUser));
    memset(m_szPwd, 0, sizeof(m_szPwd));
    memset(m_szPacket, 0, sizeof(m_szPacket));
}

void Proxy::Reset(__ProxyType__ type, bool bConnect, uint16_t port, const char* szUser, const char* szPwd) {
    m_iType = type;
    m_bConnect = bConnect;
    m_uPort = port;
    m_iUserLen = CopyText(m_szUser, szUser);
    m_iPwdLen = CopyText(m_szPwd, szPwd);
    // Empties the host name. The address form of Initialize leaves it so, and a host length of 0
    // is what makes the SOCKS packets carry m_uAddr.
    m_iHostLen = CopyText(m_szHost, nullptr);
    m_iStep = 0;
    m_iRecvCount = 0;
    m_iReplySize = 0;
}

void Proxy::Initialize(__ProxyType__ type, bool bConnect, const char* szHost, uint16_t port, const char* szUser,
                       const char* szPwd) {
    Reset(type, bConnect, port, szUser, szPwd);
    m_iHostLen = CopyText(m_szHost, szHost);
    m_uAddr = 0xffffffffu;
}

void Proxy::Initialize(__ProxyType__ type, bool bConnect, uint32_t addr, uint16_t port, const char* szUser,
                       const char* szPwd) {
    Reset(type, bConnect, port, szUser, szPwd);
    m_uAddr = addr;
}

int Proxy::MakePacket(const char* pData, int iLen) {
    // A type without a handshake is complete at once, so callers can use the same path for direct
    // connections.
    if (m_iType != PROXY_SOCKS4 && m_iType != PROXY_SOCKS5 && m_iType != PROXY_HTTP) return RESULT_DONE;
    if (m_iStep == STEP_DONE) return RESULT_DONE;
    // Step 0 builds the first packet and needs no input; later steps wait for a reply.
    if (m_iStep > 0 && (!pData || iLen <= 0)) return RESULT_NO_DATA;
    switch (m_iType) {
        case PROXY_SOCKS4: return MakeSocks4(pData, iLen);
        case PROXY_SOCKS5: return MakeSocks5(pData, iLen);
        default: return MakeHttp(pData, iLen);
    }
}

// Adds reply bytes for the current step up to iNeed in all; returns how many it took.
int Proxy::Gather(const char* pData, int iLen, int iNeed) {
    // Takes no more than is still missing. With iNeed 8 and 5 bytes held, a block of 10 gives 3
    // and the other 7 stay untouched. iNeed must not exceed PACKET_SIZE; the largest used here is
    // 7 + 255 = 262.
    int take = iNeed - m_iRecvCount;
    if (take > iLen) take = iLen;
    if (take <= 0) return 0;
    memcpy(m_szPacket + m_iRecvCount, pData, take);
    m_iRecvCount += take;
    return take;
}

int Proxy::MakeSocks4(const char* pData, int iLen) {
    char* p = m_szPacket;
    if (m_iStep == 0) {
        p[0] = 4;
        p[1] = m_bConnect ? 1 : 2;
        PutPort(p + 2, m_uPort);
        if (m_iHostLen > 0) {
            const char addr[4] = {0, 0, 0, 1};
            memcpy(p + 4, addr, 4);
        } else {
            // The address is already in network order, so its bytes are copied as they lie in
            // memory.
            memcpy(p + 4, &m_uAddr, 4);
        }
        p[8] = 0;  // empty user id
        int n = 9;
        if (m_iHostLen > 0) {
            memcpy(p + n, m_szHost, m_iHostLen);
            n += m_iHostLen;
            p[n++] = 0;
        }
        m_iStep = 1;
        m_iRecvCount = 0;
        // The fixed part is 9 bytes; with the host "a.com" the packet has 9 + 5 + 1 = 15.
        return n;
    }
    Gather(pData, iLen, 8);
    if (m_iRecvCount < 8) return RESULT_WAIT;
    m_iRecvCount = 0;
    // A granted request has 0 in the first byte and 90 in the second; code 92 is reported as a
    // refusal and other replies as bad.
    if (p[0] == 0 && static_cast<unsigned char>(p[1]) == 90) {
        m_iStep = STEP_DONE;
        return RESULT_DONE;
    }
    return static_cast<unsigned char>(p[1]) == 92 ? RESULT_REQUEST_REFUSED : RESULT_BAD_REPLY;
}

// Builds the connection request once the proxy wants no login or has accepted it. An address gives
// 3 + 1 + 4 + 2 = 10 bytes, the host "a.com" 3 + 2 + 5 + 2 = 12.
int Proxy::MakeSocks5Request() {
    char* p = m_szPacket;
    p[0] = 5;
    p[1] = m_bConnect ? 1 : 2;
    p[2] = 0;
    int n = 3;
    if (m_iHostLen > 0) {
        p[n++] = 3;
        p[n++] = static_cast<char>(m_iHostLen);
        memcpy(p + n, m_szHost, m_iHostLen);
        n += m_iHostLen;
    } else {
        p[n++] = 1;
        memcpy(p + n, &m_uAddr, 4);
        n += 4;
    }
    PutPort(p + n, m_uPort);
    m_iStep = 3;
    // Zero means that the reply's length is not known yet; step 3 relies on this.
    m_iReplySize = 0;
    return n + 2;
}

int Proxy::MakeSocks5(const char* pData, int iLen) {
    char* p = m_szPacket;
    switch (m_iStep) {
        case 0:
            m_iRecvCount = 0;
            m_iStep = 1;
            p[0] = 5;
            if (m_iUserLen > 0) {
                // Version 5 and two offered methods: 2, user name and password, then 0, no login.
                // Without a user name just method 0 is offered.
                const char greet[4] = {5, 2, 2, 0};
                memcpy(p, greet, 4);
                return 4;
            }
            p[1] = 1;
            p[2] = 0;
            return 3;
        case 1:
            Gather(pData, iLen, 2);
            if (m_iRecvCount < 2) return RESULT_WAIT;
            // Makes the next reply start at the front of the buffer. The two bytes just read
            // remain there, so they must be checked before a new packet overwrites them.
            m_iRecvCount = 0;
            if (p[0] != 5) return RESULT_BAD_REPLY;
            if (p[1] == 0) return MakeSocks5Request();
            if (p[1] != 2) return RESULT_BAD_REPLY;
            {
                // The login packet of RFC 1929: version 1, then each text behind its length byte.
                // User "bob" with password "pw" gives 1 + 1 + 3 + 1 + 2 = 8 bytes.
                int n = 0;
                p[n++] = 1;
                p[n++] = static_cast<char>(m_iUserLen);
                memcpy(p + n, m_szUser, m_iUserLen);
                n += m_iUserLen;
                p[n++] = static_cast<char>(m_iPwdLen);
                memcpy(p + n, m_szPwd, m_iPwdLen);
                n += m_iPwdLen;
                m_iStep = 2;
                return n;
            }
        case 2:
            Gather(pData, iLen, 2);
            if (m_iRecvCount < 2) return RESULT_WAIT;
            m_iRecvCount = 0;
            // The login reply carries its own version, 1, not the SOCKS version 5.
            if (p[0] != 1) return RESULT_BAD_REPLY;
            if (p[1] != 0) return RESULT_AUTH_REFUSED;
            return MakeSocks5Request();
        default: {
            // The reply's length follows from its address type (RFC 1928 section 6).
            int used = Gather(pData, iLen, m_iReplySize > 0 ? m_iReplySize : SOCKS5_HEAD);
            // Five bytes are needed before the length can be worked out, because for a host name
            // the fifth is the name's length.
            if (m_iRecvCount < SOCKS5_HEAD) return RESULT_WAIT;
            if (m_iReplySize == 0) {
                if (p[0] != 5) return RESULT_BAD_REPLY;
                if (p[1] != 0) return RESULT_REQUEST_REFUSED;
                switch (p[3]) {
                    // Four head bytes, a 4-byte address and a 2-byte port.
                    case 1: m_iReplySize = 10; break;
                    // Head 4, length byte 1, the name and port 2: a name of 11 bytes makes 18. The
                    // cast keeps lengths above 127 from turning negative where char is signed.
                    case 3: m_iReplySize = 7 + static_cast<unsigned char>(p[4]); break;
                    // Four head bytes, a 16-byte IPv6 address and a 2-byte port.
                    case 4: m_iReplySize = 22; break;
                    default: return RESULT_BAD_REPLY;
                }
                // The same block often holds the rest of the reply. In a 10-byte block the first
                // Gather took 5, and this one continues behind them.
                Gather(pData + used, iLen - used, m_iReplySize);
            }
            if (m_iRecvCount < m_iReplySize) return RESULT_WAIT;
            m_iRecvCount = 0;
            m_iStep = STEP_DONE;
            return RESULT_DONE;
        }
    }
}

int Proxy::MakeHttp(const char* pData, int iLen) {
    if (m_iStep == 0) {
        // The request line is built from the host name alone, so a destination given by address
        // ends here.
        if (m_iHostLen == 0) return RESULT_NO_HOST;
        // The buffer holds the longest request: with 255-byte host, user and password and a
        // 5-digit port it comes to 1971 bytes. Nothing is cut, so the snprintf results can be
        // added up as the true length.
        int n = snprintf(m_szPacket, PACKET_SIZE, "CONNECT %s:%d HTTP/1.1\r\nHost: %s:%d\r\n", m_szHost, m_uPort,
                         m_szHost, m_uPort);
        if (m_iUserLen > 0) {
            char szPair[2 * TEXT_SIZE + 2];
            int pair = snprintf(szPair, sizeof(szPair), "%s:%s", m_szUser, m_szPwd);
            std::string b = SaveData(reinterpret_cast<unsigned char*>(szPair), pair);
            // Wipes the joined plain credentials once they are encoded.
            memset(szPair, 0, sizeof(szPair));
            n += snprintf(m_szPacket + n, PACKET_SIZE - n, "Authorization: Basic %s\r\nProxy-Authorization: Basic %s\r\n",
                          b.c_str(), b.c_str());
        }
        n += snprintf(m_szPacket + n, PACKET_SIZE - n, "\r\n");
        m_iStep = 1;
        m_iRecvCount = 0;
        return n;
    }
    // Leaves room for the terminator that strstr needs: with 2000 bytes held, 47 more fit and 48
    // are refused.
    if (iLen >= PACKET_SIZE - m_iRecvCount) return RESULT_NO_DATA;
    memcpy(m_szPacket + m_iRecvCount, pData, iLen);
    m_iRecvCount += iLen;
    m_szPacket[m_iRecvCount] = 0;
    // A blank line ends the reply header. The search covers all collected bytes, so a line end
    // split between two blocks is still found.
    if (!strstr(m_szPacket, "\r\n\r\n")) return RESULT_WAIT;
    const char* sp = strchr(m_szPacket, ' ');
    if (!sp) return RESULT_BAD_REPLY;
    // The status code follows the first space, as in "HTTP/1.1 200 OK".
    if (strncmp(sp + 1, "200", 3) == 0) {
        m_iStep = STEP_DONE;
        return RESULT_DONE;
    }
    return strncmp(sp + 1, "407", 3) == 0 ? RESULT_AUTH_REFUSED : RESULT_BAD_REPLY;
}

std::string Proxy::SaveData(const unsigned char* pData, int iLen) {
    std::string out;
    if (!pData || iLen <= 0) return out;
    out.reserve((iLen + 2) / 3 * 4);
    // Three bytes form 24 bits and give four characters of 6 bits; missing bytes count as zero and
    // their characters become "=". "Ma" gives "TWE=".
    for (int i = 0; i < iLen; i += 3) {
        unsigned v = pData[i] << 16;
        if (i + 1 < iLen) v |= pData[i + 1] << 8;
        if (i + 2 < iLen) v |= pData[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < iLen ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < iLen ? kBase64[v & 63] : '=';
    }
    return out;
}

std::string Proxy::ParseData(const char* szText) {
    std::string out;
    if (!szText) return out;
    unsigned v = 0;
    int bits = 0;
    for (const char* s = szText; *s; ++s) {
        const char* at = strchr(kBase64, *s);
        if (!at) break;
        // Bits already written out move up and finally drop off the unsigned value; the mask below
        // hides them until then.
        v = (v << 6) | static_cast<unsigned>(at - kBase64);
        bits += 6;
        // Writes a byte as soon as 8 bits are waiting. For "TWE=" the W brings 12 bits and gives
        // "M", the E brings 10 and gives "a"; the 2 left over are dropped at "=".
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xff);
        }
    }
    return out;
}
