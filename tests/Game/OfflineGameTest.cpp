/*
 * Plays whole offline games through the view and its built-in server, without a screen. PlayGame
 * starts a seeded game; the view then creates the player and a rule checker, and each message from
 * the server is checked and noted before the view acts on it. The tests look at the checker's
 * faults and counts, compare the noted messages of several games, and send requests after a hand
 * is over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "OfflinePlayView.h"
#include "VxCommon.h"
#include "offline/OfflineTableCheck.h"
#include "offline/OfflineTestSupport.h"

namespace {
// The automatic player, or one that passes every claim offer.
class OfflineScriptPlayer : public OfflinePlayer {
public:
    OfflineScriptPlayer(SingleServerMJ* pServer, bool bPass) : OfflinePlayer(pServer), m_bPass(bPass) {}

protected:
    // Even the passing player takes a win that is offered; other offers are turned down.
    int ChooseClaim(const SpecialCardsServer& offer, CardChar cCard) override {
        if (m_bPass && !offer.cHu) return SPECIAL_KIND_PASS;
        return OfflinePlayer::ChooseClaim(offer, cCard);
    }
    bool m_bPass;
};

// The headless table with every arriving message checked and kept.
class OfflineCheckedView : public OfflinePlayView {
public:
    explicit OfflineCheckedView(bool bPass) : OfflinePlayView("tester"), m_bPass(bPass) {}
    unsigned char CallbackTCPReadData(int iNodeID, char* pData, int iLen) override {
        // Check and note come before the base call, so they see the bytes as they arrived. The
        // checker is null until the player has been created.
        if (m_pCheck) m_pCheck->OnMessage(pData, iLen);
        m_vcBrief.push_back(MsgBrief(std::string(pData, iLen)));
        return OfflinePlayView::CallbackTCPReadData(iNodeID, pData, iLen);
    }
    std::unique_ptr<OfflineTableCheck> m_pCheck;
    std::vector<std::string> m_vcBrief;

protected:
    OfflinePlayer* CallBackCreatePlayer(SingleServerMJ* pServer) override {
        // The server pointer first becomes known here, so the checker is made together with the
        // player.
        m_pCheck.reset(new OfflineTableCheck(pServer));
        return new OfflineScriptPlayer(pServer, m_bPass);
    }
    bool m_bPass;
};

struct ViewDeleter {
    void operator()(OfflineCheckedView* p) const {
        // onExit needs a living view, so it runs before the reference from new is given up.
        p->onExit();
        p->release();
    }
};
typedef std::unique_ptr<OfflineCheckedView, ViewDeleter> ViewPtr;

ViewPtr PlayGame(unsigned int uSeed, int iHands, bool bPass = false) {
    ViewPtr pView(new OfflineCheckedView(bPass));
    EXPECT_TRUE(pView->StartSingleGame(uSeed));
    for (int h = 0; h < iHands; ++h) {
        // StartSingleGame covers the first hand; NextHand is needed from the second on.
        if (h > 0) pView->NextHand();
        EXPECT_TRUE(pView->PlayHand()) << "seed " << uSeed << " hand " << h + 1;
    }
    return pView;
}
}  // namespace

TEST(OfflineGameTest, WholeHandsThroughTheSessionKeepEveryRule) {
    VxRecord::clear();
    // Needs no server, because it serves just as a set of counters for the sums.
    OfflineTableCheck total(nullptr);
    for (unsigned int uSeed = 1; uSeed <= 40; ++uSeed) {
        // 40 seeds of 8 hands give 320 hands; in seeds 4, 8 and so on up to 40 the player passes
        // claims.
        ViewPtr pView = PlayGame(uSeed, 8, uSeed % 4 == 0);
        const OfflineTableCheck& check = *pView->m_pCheck;
        EXPECT_EQ(check.m_iHands, 8);
        for (const std::string& szFault : check.m_vcFault) ADD_FAILURE() << "seed " << uSeed << " " << szFault;
        total.m_iZiMo += check.m_iZiMo;
        total.m_iDiscardWin += check.m_iDiscardWin;
        total.m_iLiuJu += check.m_iLiuJu;
        total.m_iChi += check.m_iChi;
        total.m_iPeng += check.m_iPeng;
        total.m_iKongDraw += check.m_iKongDraw;
        total.m_iHumanClaim += check.m_iHumanClaim;
        total.m_iMaxRun = std::max(total.m_iMaxRun, check.m_iMaxRun);
    }
    // every kind of ending and claim came up
    EXPECT_GT(total.m_iZiMo, 0);
    EXPECT_GT(total.m_iDiscardWin, 0);
    EXPECT_GT(total.m_iLiuJu, 0);
    EXPECT_GT(total.m_iChi, 0);
    EXPECT_GT(total.m_iPeng, 0);
    EXPECT_GT(total.m_iKongDraw, 0);
    EXPECT_GT(total.m_iHumanClaim, 0);
    EXPECT_GE(total.m_iMaxRun, 2);
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}

TEST(OfflineGameTest, OneSeedPlaysTheSameGameEveryRun) {
    ViewPtr pFirst = PlayGame(77, 3);
    ViewPtr pSecond = PlayGame(77, 3);
    ViewPtr pOther = PlayGame(78, 3);
    // Keeps the comparison from passing on two empty or very short lists.
    EXPECT_GT(pFirst->m_vcBrief.size(), 60u);
    EXPECT_EQ(pFirst->m_vcBrief, pSecond->m_vcBrief);
    EXPECT_NE(pFirst->m_vcBrief, pOther->m_vcBrief);
}

TEST(OfflineGameTest, MessagesAfterTheHandEndedChangeNothing) {
    ViewPtr pView = PlayGame(5, 1);
    const size_t uSeen = pView->m_vcBrief.size();
    CardChar cHand[14];
    const int iCount = pView->GetServer()->GetMJAI()->GetHandCard(cHand, 1);
    char szDiscard[12] = {0};
    // A tile really held, so the refusal cannot come from naming a tile the hand lacks.
    szDiscard[8] = cHand[0];
    szDiscard[10] = 1;
    pView->SendMsgToMainSocket(szDiscard, MSG_SEND_CARDS_REQ, sizeof(szDiscard));
    // Tries the claim kinds 0 to 7 in turn, with the table number in byte 12.
    for (int iKind = 0; iKind <= 7; ++iKind) {
        char szAction[16] = {0};
        szAction[8] = (char)iKind;
        szAction[9] = szAction[10] = szAction[11] = cHand[0];
        szAction[12] = 1;
        pView->SendMsgToMainSocket(szAction, MSG_SPECIAL_CARDS_REQ, sizeof(szAction));
    }
    EXPECT_EQ(pView->m_vcBrief.size(), uSeen);
    EXPECT_EQ(pView->GetServer()->GetMJAI()->GetHandCard(cHand, 1), iCount);
    // the next 227 deals again
    pView->NextHand();
    EXPECT_TRUE(pView->PlayHand());
    EXPECT_EQ(pView->GetHandCount(), 2);
    EXPECT_TRUE(pView->m_pCheck->m_vcFault.empty());
}
