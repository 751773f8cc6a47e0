/*
 * Runs a single game by pumping update until the message callbacks report progress: a deal raises
 * the hand count, a result sets the end flag and keeps its bytes. StartSingleGame comes first,
 * then PlayHand, with NextHand before each further PlayHand.
 */
#include "OfflinePlayView.h"

#include <cstdlib>
#include <cstring>

#include "GameResultServer.h"
#include "RvRandKiss.h"
#include "SingleServerMJ.h"

// The header only forward-declares GameResultServer, so the buffer size there is a literal; this
// stops the build when the two drift apart.
static_assert(sizeof(GameResultServer) == 764, "result buffer");

OfflinePlayView::OfflinePlayView(const char* szUserName)
    : GameViewBase(IniSingleGame(szUserName), nullptr), m_pServer(nullptr), m_pPlayer(nullptr), m_iHandCount(0), m_bHandEnd(false) {
    memset(m_szResult, 0, sizeof(m_szResult));
}

OfflinePlayView::~OfflinePlayView() { delete m_pPlayer; }

void OfflinePlayView::SeedRandom(unsigned int uSeed) {
    // A fresh generator: the seed alone fixes the sequence, whatever ran before.
    g_RandKiss = RvRandKiss();
    g_RandKiss.SrandKiss(uSeed);
    srand48(uSeed);
}

// Static because the constructor calls it to build the base class argument, before any member
// exists.
GameSceneBase* OfflinePlayView::IniSingleGame(const char* szUserName) {
    IniParaInfo("linux", GAME_TYPE_SINGLE, 1, szUserName, 0, 0, 0, 0, nullptr, 0, 999, nullptr, false, 0);
    return nullptr;
}

bool OfflinePlayView::StartSingleGame(unsigned int uSeed) {
    SeedRandom(uSeed);
    onEnter();
    // authentication, sit, players, then the first deal
    for (int i = 0; i < HAND_FRAME_MAX && m_iHandCount == 0; ++i) update(0.0f);
    return m_iHandCount == 1;
}

SingleServerBase* OfflinePlayView::CallBackCreateSingleServer() {
    m_pServer = new SingleServerMJ(this);
    delete m_pPlayer;
    m_pPlayer = CallBackCreatePlayer(m_pServer);
    return m_pServer;
}

void OfflinePlayView::CallBackHandleMainSocketNetMsg(char* pMsg, int iLen) {
    // Counted before the hook runs, so CallBackOfflineMsg already sees the new hand's number.
    if ((unsigned char)pMsg[1] == MSG_DEAL_CARD_SERVER) {
        ++m_iHandCount;
        m_bHandEnd = false;
    }
    CallBackOfflineMsg(pMsg, iLen);
    if (!m_pPlayer) return;
    OfflineAnswer answer = m_pPlayer->OnTableMsg(pMsg, iLen);
    if (answer.iType) SendMsgToMainSocket(answer.szMsg, answer.iType, answer.iLen);
}

void OfflinePlayView::CallBackGameResultServer(char* pMsg, int iLen) {
    if (iLen == (int)sizeof(m_szResult)) memcpy(m_szResult, pMsg, sizeof(m_szResult));
    m_bHandEnd = true;
    CallBackOfflineMsg(pMsg, iLen);
}

const GameResultServer* OfflinePlayView::GetLastResult() const {
    return reinterpret_cast<const GameResultServer*>(m_szResult);
}

bool OfflinePlayView::PlayHand() {
    for (int i = 0; i < HAND_FRAME_MAX && !(m_bHandEnd && m_vcDelayMsg.empty()); ++i) update(0.0f);
    return m_bHandEnd && m_vcDelayMsg.empty();
}

void OfflinePlayView::NextHand() {
    // Cleared before the request: the deal that also clears it comes later, and until then
    // PlayHand would return at once on the old result.
    m_bHandEnd = false;
    SendReadyReq();
}
