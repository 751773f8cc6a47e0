/*
 * Lets a test set up an offline hand and read what the server answers. The view stores each
 * delivered message, the rigged AI fixes hands and coming draws, and the test server opens its
 * banker, listen, wait and meld state. A test normally rigs the server first, then sets tiles and
 * state, and compares the messages it takes from the view, decoded or in brief form.
 */
#ifndef OFFLINE_TEST_SUPPORT_H
#define OFFLINE_TEST_SUPPORT_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ExtraMJAI.h"
#include "GameResultServer.h"
#include "GameTableMsg.h"
#include "GameViewBase.h"
#include "OfflinePlayView.h"
#include "SingleServerMJ.h"

typedef std::vector<std::string> MsgList;

// A view that keeps every message the offline server delivers, unqueued.
class OfflineCaptureView : public GameViewBase {
public:
    OfflineCaptureView() : GameViewBase(OfflinePlayView::IniSingleGame("tester"), nullptr) {}
    unsigned char CallbackTCPReadData(int, char* pData, int iLen) override {
        m_vcMsg.emplace_back(pData, (size_t)iLen);
        return 1;
    }
    MsgList Take() {
        // Swapping empties the store, so the next call returns just what came in between.
        MsgList vc;
        vc.swap(m_vcMsg);
        return vc;
    }
    MsgList m_vcMsg;
};

// The wall and hands set by the test.
class OfflineRiggedAI : public ExtraMJAI {
public:
    void SetHand(int iSeat, const std::vector<CardChar>& vcCards) {
        // Clears the whole hand first, so a shorter hand leaves no old tiles behind it. The cards
        // must fit in CARD_HAND_MAX.
        memset(m_cHandCard[iSeat], 0, CARD_HAND_MAX);
        memcpy(m_cHandCard[iSeat], vcCards.data(), vcCards.size());
        m_iHandCount[iSeat] = (int)vcCards.size();
    }
    // The next draws, in order; draws beyond them exhaust the wall.
    void SetDraws(const std::vector<CardChar>& vcCards) {
        // The draws fill the end of the wall: three tiles start at CARD_WALL_COUNT - 3, and after
        // the third the position equals the wall size.
        m_iSendPos = CARD_WALL_COUNT - (int)vcCards.size();
        memcpy(m_cWall + m_iSendPos, vcCards.data(), vcCards.size());
    }
    int GetSendPos() const { return m_iSendPos; }
};

// The offline server with its state open to the test.
class OfflineTestServer : public SingleServerMJ {
public:
    explicit OfflineTestServer(GameViewBase* pView) : SingleServerMJ(pView) {}
    // Swaps in a rigged wall, keeping the current hand running (WAIT_OTHER).
    OfflineRiggedAI* Rig() {
        OfflineRiggedAI* pAI = new OfflineRiggedAI();
        // The old AI goes with its tiles, none of which are carried over, so pointers from an
        // earlier call become invalid and hands and draws must be set anew.
        delete m_pMJAI;
        m_pMJAI = pAI;
        return pAI;
    }
    void SetBanker(int iBanker, int iRun) {
        m_iBanker = iBanker;
        m_iBankerRun = iRun;
        m_bStarted = true;
    }
    void SetListen(int iSeat, int iState) { m_iListen[iSeat] = iState; }
    void SetWaitState(int iState) { m_iWaitState = iState; }
    ResultType& Melds(int iSeat) { return m_Melds[iSeat]; }
};

// The cast keeps types above 127, such as 237, from turning negative where char is signed.
inline int MsgType(const std::string& szMsg) { return (unsigned char)szMsg[1]; }
inline int MsgByte(const std::string& szMsg, int iOffset) { return (unsigned char)szMsg[iOffset]; }
inline int32_t MsgLE32(const std::string& szMsg, int iOffset) {
    const unsigned char* p = (const unsigned char*)szMsg.data() + iOffset;
    // The top byte is widened to unsigned before the shift, since it may reach the sign bit. The
    // bytes 10 27 00 00 give 10000.
    return (int32_t)(p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24);
}
inline int32_t MsgBE32(const std::string& szMsg, int iOffset) {
    const unsigned char* p = (const unsigned char*)szMsg.data() + iOffset;
    return (int32_t)((uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}
// "type:byte8.byte9..." of the table messages, for comparing a message sequence.
inline std::string MsgBrief(const std::string& szMsg) {
    std::string s = std::to_string(MsgType(szMsg));
    // Shows bytes 8 to 13 at most; a 10-byte message of type 55 with 2 and 17 there becomes
    // "55:2.17". Deals and results give their type alone.
    const int iEnd = std::min<int>((int)szMsg.size(), 14);
    for (int i = 8; i < iEnd && MsgType(szMsg) != MSG_GAME_RESULT && MsgType(szMsg) != MSG_DEAL_CARD_SERVER; ++i)
        s += (i == 8 ? ":" : ".") + std::to_string(MsgByte(szMsg, i));
    return s;
}
inline std::vector<std::string> Briefs(const MsgList& vc) {
    std::vector<std::string> out;
    for (const std::string& m : vc) out.push_back(MsgBrief(m));
    return out;
}

#endif
