#ifndef OFFLINE_TABLE_CHECK_H
#define OFFLINE_TABLE_CHECK_H

#include <string>
#include <vector>

class SingleServerMJ;

// Follows a single game message by message, as each one reaches the view, and checks the table
// against the offline server: every tile accounted for, hand sizes, melds, the drawn game after
// the last draw, the result 237 byte for byte, the money and the banker succession.
class OfflineTableCheck {
public:
    explicit OfflineTableCheck(SingleServerMJ* pServer) : m_pServer(pServer) {}
    // Checks after one message; failures are recorded as texts.
    void OnMessage(const char* pMsg, int iLen);

    std::vector<std::string> m_vcFault;
    // What the hands showed.
    int m_iZiMo = 0, m_iDiscardWin = 0, m_iLiuJu = 0, m_iChi = 0, m_iPeng = 0, m_iKongDraw = 0;
    int m_iHumanClaim = 0, m_iMaxRun = 0, m_iHands = 0;

private:
    void Fault(const std::string& szText);
    void CheckTiles(const char* szWhen);
    void CheckResult(const std::string& szMsg);

    SingleServerMJ* m_pServer;
    std::vector<signed char> m_vcPool;      // discards not claimed
    int m_iDraws = 0;
    int m_iInFlight = 0;                    // a discard announced by 57 before its 55
    int m_iTurnSeat = -1;                   // the seat holding one tile more, -1 none
    int m_iBanker = -1, m_iRun = 0;         // of the running hand
    int m_iNextBanker = -1, m_iNextRun = 0; // expected at the next deal; banker -1 when random
    int m_iLastKind = 0, m_iLastSeat = -1, m_iLastFrom = -1;
    int m_iKongSeat = -1;
    signed char m_cLastDiscard = 0;
};

#endif
