/*
 * Rebuilds the state of the table from the message stream and compares it with the hands and melds
 * the offline server holds. A handled message first updates the pool, the draw count and the seat
 * with an extra tile, and then the tiles are counted, so messages must come in order and while the
 * server is still in the matching state. A result also has its fans, money and bytes worked out
 * anew, and it sets the banker and run that the next deal is held to. Mismatches are collected as
 * texts and checking goes on.
 */
#include "OfflineTableCheck.h"

#include <algorithm>
#include <cstring>

#include "CheckSpecial.h"
#include "ExtraMJAI.h"
#include "GameTableMsg.h"
#include "JudgeResult.h"
#include "NetMsgHead.h"
#include "SingleServerMJ.h"

void OfflineTableCheck::Fault(const std::string& szText) {
    m_vcFault.push_back("hand " + std::to_string(m_iHands) + ": " + szText);
}

void OfflineTableCheck::OnMessage(const char* pMsg, int iLen) {
    const std::string szMsg(pMsg, iLen);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pMsg);
    switch (p[1]) {
        case MSG_DEAL_CARD_SERVER:
            ++m_iHands;
            m_vcPool.clear();
            m_iDraws = 0;
            m_iTurnSeat = -1;
            m_iLastKind = 0;
            m_iBanker = p[41];
            m_iRun = p[44];
            m_iMaxRun = std::max(m_iMaxRun, m_iRun);
            // The first hand has nothing to be compared with, and a negative expected banker means
            // a random one, so then just the run is checked below.
            if (m_iHands > 1 && m_iNextBanker >= 0 && (m_iBanker != m_iNextBanker || m_iRun != m_iNextRun))
                Fault("banker " + std::to_string(m_iBanker) + " run " + std::to_string(m_iRun) + ", expected " +
                      std::to_string(m_iNextBanker) + " run " + std::to_string(m_iNextRun));
            if (m_iHands > 1 && m_iNextBanker < 0 && m_iRun != 1) Fault("a new banker starts with run 1");
            break;
        case MSG_SEND_CARDS_SERVER:
            // Seat 1 can be given the turn with a zero tile byte, which takes nothing from the
            // wall. For the other seats the message counts as a draw whatever byte 9 holds.
            if (p[8] != 1 || pMsg[9]) ++m_iDraws;
            // Must come before the reset below: a draw counts as a kong draw when it goes to the
            // seat that has just made the kong.
            if (p[8] == m_iKongSeat) ++m_iKongDraw;
            m_iKongSeat = -1;
            m_iTurnSeat = p[8];
            break;
        case MSG_SEND_CARDS_NOTICE:
            m_vcPool.push_back(pMsg[9]);
            m_iInFlight = 0;
            m_cLastDiscard = pMsg[9];
            m_iTurnSeat = -1;
            break;
        case MSG_SPECIAL_CARD_NOTICE: {
            const int iKind = p[9];
            m_iLastKind = iKind;
            m_iLastSeat = p[8];
            m_iLastFrom = p[10];
            if (iKind >= SPECIAL_KIND_PENG && iKind <= SPECIAL_KIND_MING_GANG) {
                auto it = std::find(m_vcPool.rbegin(), m_vcPool.rend(), m_cLastDiscard);
                // The claimed tile has to be the newest one in the pool. With an empty pool the
                // first test already faults, so pop_back never runs on an empty vector.
                if (it == m_vcPool.rend() || it != m_vcPool.rbegin()) Fault("a claim not on the last discard");
                else m_vcPool.pop_back();
                if (m_pServer->GetListenState(p[8])) Fault("a listened seat claims");
                if (p[8] == 1) ++m_iHumanClaim;
            }
            if (iKind == SPECIAL_KIND_CHI) ++m_iChi;
            if (iKind == SPECIAL_KIND_PENG) ++m_iPeng;
            if (iKind >= SPECIAL_KIND_MING_GANG && iKind <= SPECIAL_KIND_ADD_GANG) m_iKongSeat = p[8];
            // A chi or peng takes two tiles from the hand but counts as a meld of three, so the
            // claimer holds one extra until it discards: 13 - 2 = 11 = 13 - 3 + 1. A kong leaves
            // no extra tile until its replacement draw.
            m_iTurnSeat = (iKind == SPECIAL_KIND_PENG || iKind == SPECIAL_KIND_CHI || iKind == SPECIAL_KIND_ZI_MO)
                              ? p[8]
                              : -1;
            if (iKind == SPECIAL_KIND_HU && p[8] != 1 && m_iBanker != p[8] && m_iBanker != p[10])
                Fault("a computer discard win without the banker");
            break;
        }
        case MSG_GAME_RESULT:
            // At the win notice the discard still lies in the pool; by the result it has moved to
            // the winner's hand. Both sides change here, or the total would be off by one.
            if (m_iLastKind == SPECIAL_KIND_HU) {
                if (m_vcPool.empty() || m_vcPool.back() != m_cLastDiscard) Fault("won discard not in the pool");
                else m_vcPool.pop_back();
                m_iTurnSeat = m_iLastSeat;
            }
            CheckResult(szMsg);
            break;
        case MSG_SPECIAL_CARDS_SERVER:
            m_iTurnSeat = -1;
            break;
        case MSG_TING_CARD_NOTICE:
            // the listen discard has left the hand; its 55 follows
            m_iInFlight = 1;
            m_iTurnSeat = -1;
            break;
        default:
            return;
    }
    CheckTiles(std::to_string(p[1]).c_str());
}

void OfflineTableCheck::CheckTiles(const char* szWhen) {
    int iCount[CARD_KIND_COUNT] = {0};
    // Starts with the tiles outside hands and melds: pool, discard in flight and what is left in
    // the wall. Adding the four seats must give the full wall again.
    int iTotal = (int)m_vcPool.size() + m_iInFlight + (CARD_WALL_COUNT - 4 * ExtraMJAI::DEAL_COUNT - m_iDraws);
    for (signed char c : m_vcPool) ++iCount[JudgeResult::MakeCharToCardNum(c)];
    for (int s = 0; s < 4; ++s) {
        CardChar cHand[CARD_HAND_MAX];
        const int n = m_pServer->GetMJAI()->GetHandCard(cHand, s);
        for (int i = 0; i < n; ++i) ++iCount[JudgeResult::MakeCharToCardNum(cHand[i])];
        iTotal += n;
        const ResultType& melds = m_pServer->GetMelds(s);
        if (!melds.IsValid()) Fault("melds out of range");
        const int m = melds.GetMeldCount();
        // A meld takes three tiles off the hand size, a kong too, since its fourth tile is made up
        // by a draw. Two melds on the seat's turn give 13 - 6 + 1 = 8.
        const int iWant = 13 - 3 * m + (s == m_iTurnSeat ? 1 : 0);
        if (n != iWant)
            Fault(std::string("after ") + szWhen + " seat " + std::to_string(s) + " holds " + std::to_string(n) +
                  ", expected " + std::to_string(iWant));
        for (int i = 0; i < melds.m_iShunCount; ++i) {
            const Shun& shun = melds.m_Shun[i];
            // The stored value is the lowest tile of the run and counts from 1: type 1, value 3
            // marks the kinds 11, 12 and 13.
            for (int k = 0; k < 3; ++k) ++iCount[shun.m_iType * 9 + shun.m_iValue - 1 + k];
            iTotal += 3;
        }
        for (int i = 0; i < melds.m_iDuiCount; ++i) {
            const Dui& dui = melds.m_Dui[i];
            const int k = dui.m_iGangType == DUI_PENG ? 3 : 4;
            iCount[dui.m_iType * 9 + dui.m_iValue - 1] += k;
            iTotal += k;
        }
    }
    if (iTotal != CARD_WALL_COUNT) Fault(std::string("after ") + szWhen + " " + std::to_string(iTotal) + " tiles");
    // Tiles in the wall or in flight have no known kind here, so a kind can be held to an upper
    // limit but not to exactly four.
    for (int i = 0; i < CARD_KIND_COUNT; ++i)
        if (iCount[i] > 4) Fault("tile " + std::to_string(i) + " seen " + std::to_string(iCount[i]) + " times");
}

void OfflineTableCheck::CheckResult(const std::string& szMsg) {
    // The comparison below reads the message up to the expected size, so another length has to
    // stop here.
    if (szMsg.size() != 764) {
        Fault("result of " + std::to_string(szMsg.size()) + " bytes");
        return;
    }
    const bool bWin = m_iLastKind == SPECIAL_KIND_HU || m_iLastKind == SPECIAL_KIND_ZI_MO;
    const bool bZiMo = m_iLastKind == SPECIAL_KIND_ZI_MO;
    const int iWin = bWin ? m_iLastSeat : -1;
    const int iLose = m_iLastKind == SPECIAL_KIND_HU ? m_iLastFrom : -1;
    // Without a win the hand may end just when all tiles left after the deal have been drawn.
    if (!bWin && m_iDraws != CARD_WALL_COUNT - 4 * ExtraMJAI::DEAL_COUNT)
        Fault("drawn game after " + std::to_string(m_iDraws) + " draws");
    if (bZiMo) ++m_iZiMo;
    else if (bWin) ++m_iDiscardWin;
    else ++m_iLiuJu;

    // the fans, recomputed from the winner's hand
    int iFan[16] = {0};
    if (bWin) {
        CardChar cHand[CARD_HAND_MAX];
        m_pServer->GetMJAI()->GetHandCard(cHand, iWin);
        ResultType melds = m_pServer->GetMelds(iWin);
        const int iBanker = bZiMo || iWin == m_iBanker || iLose == m_iBanker;
        CheckSpecial::GameResult(iFan, cHand, melds, bZiMo ? 1 : 0, iBanker);
    }
    const int T = iFan[0], R = m_iRun, B = m_iBanker, base = 2;
    int iMoney[4] = {0, 0, 0, 0};
    int iRun = 0;
    if (bZiMo) {
        for (int s = 0; s < 4; ++s) {
            if (s == iWin) continue;
            // With T = 3 and R = 2, a winning banker gets 4 + 3 + 2 = 9 from each seat, 27 in all.
            // Another winner gets 9 from the banker and 3 - 1 + 2 = 4 from each of the other two,
            // 17 in all.
            const int iPay = (iWin == B ? 2 * R + T : s == B ? T + 2 * R : T - 1) + base;
            iMoney[s] -= iPay;
            iMoney[iWin] += iPay;
        }
        iRun = R;
    } else if (bWin) {
        const bool bBanker = iWin == B || iLose == B;
        // On a discard win the discarder alone pays: for T = 3 and R = 2 that is 9 if the banker
        // won or lost, otherwise 5 with a reported run of 0.
        const int iPay = bBanker ? 2 * R + T + base : base + T;
        iMoney[iWin] += iPay;
        iMoney[iLose] -= iPay;
        iRun = bBanker ? R : 0;
    }
    // Bytes not filled in below stay zero and are compared as well, so a stray value in a gap of
    // the layout is also a fault.
    std::string szExpect(764, '\0');
    szExpect[0] = 3;
    szExpect[1] = (char)MSG_GAME_RESULT;
    for (int s = 0; s < 4; ++s) {
        NetPutLE32(&szExpect[0], 12 + 4 * s, iMoney[s]);
        memcpy(&szExpect[28 + 144 * s], &m_pServer->GetMelds(s), 144);
        m_pServer->GetMJAI()->GetHandCard(reinterpret_cast<CardChar*>(&szExpect[604 + 14 * s]), s);
    }
    szExpect[660] = (char)(bWin ? 255 : 1);
    szExpect[661] = (char)(bWin ? iWin : 255);
    szExpect[662] = (char)(iLose >= 0 ? iLose : 255);
    for (int i = 0; i < 16; ++i) NetPutLE32(&szExpect[0], 664 + 4 * i, iFan[i]);
    NetPutLE32(&szExpect[0], 748, iRun);
    NetPutLE32(&szExpect[0], 756, base);
    if (szMsg != szExpect) {
        for (size_t i = 0; i < szExpect.size(); ++i)
            if (szMsg[i] != szExpect[i]) {
                Fault("result differs from byte " + std::to_string(i));
                break;
            }
    }
    if (iMoney[0] + iMoney[1] + iMoney[2] + iMoney[3] != 0) Fault("money does not sum to 0");

    // succession
    m_iNextBanker = B;
    m_iNextRun = R;
    if (bWin && iWin == B) {
        m_iNextRun = R + 1;
        // A banker winning at run 6 would reach 7, so the next banker is random and the deal check
        // asks for run 1.
        if (m_iNextRun > 6) m_iNextBanker = -1;
    } else if (bWin) {
        m_iNextBanker = iWin;
        // A new banker takes over the run when the old one paid, but starts again at 1 when a
        // third seat discarded. At run 3, a win off the banker leads to 3, off another seat to 1.
        if (iLose >= 0 && iLose != B) m_iNextRun = 0;
        if (m_iNextRun < 1 || m_iNextRun > 6) m_iNextRun = 1;
    }
}
