#include <gtest/gtest.h>

#include "session/SessionTestSupport.h"

namespace {

class SessionQueueTest : public SessionSingleFixture {
protected:
    void Queue(int iType, int iSize = 12) { m_pServer->Answer(SessionMsg(iType, iSize)); }
    // Frames of dt each, the events of every frame joined by "|".
    Lines EventsPerFrame(int n, float dt) {
        Lines vcFrames;
        for (int i = 0; i < n; ++i) {
            VxDriver::stepFrame(dt);
            std::string szFrame;
            for (const std::string& e : View()->Events()) szFrame += (szFrame.empty() ? "" : "|") + e;
            vcFrames.push_back(szFrame);
        }
        return vcFrames;
    }
};

}  // namespace

TEST_F(SessionTestBase, SingleGameSendsTheAuthenticationToTheOfflineServer) {
    ASSERT_TRUE(EnterSingle());
    ASSERT_TRUE(ShowView());
    SessionTestSingleServer* m_pServer = View()->m_pTestServer;
    ASSERT_NE(m_pServer, nullptr);
    ASSERT_EQ(m_pServer->m_vcReceived.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(m_pServer->m_vcReceived[0][1]), 225);
    EXPECT_EQ(m_pServer->m_vcReceived[0].size(), 84u);
    EXPECT_FALSE(View()->IsMainSocketConnect());
}

TEST_F(SessionQueueTest, OneMessagePerFrameWhileNothingHoldsTheQueue) {
    Queue(100);
    Queue(101, 30);
    Queue(102);
    EXPECT_EQ(View()->GetDelayMsgCount(), 3);
    EXPECT_EQ(EventsPerFrame(4, 1.0f / 60), Lines({"table 100 12", "table 101 30", "table 102 12", ""}));

    // a count raised twice and lowered once still holds
    GameViewBase::LockMainMsg();
    GameViewBase::LockMainMsg();
    GameViewBase::UnLockMainMsg();
    Queue(103);
    EXPECT_EQ(EventsPerFrame(3, 1.0f / 60), Lines({"", "", ""}));
    GameViewBase::UnLockMainMsg();
    EXPECT_EQ(EventsPerFrame(1, 1.0f / 60), Lines({"table 103 12"}));
}

TEST_F(SessionQueueTest, HoldTimeCountsDownInStepsOf100Ms) {
    EventsPerFrame(1, 0.1f);
    GameViewBase::LockMainMsgTimer(600);
    Queue(100);
    Queue(101);
    // one tick per 100 ms frame: the sixth frame takes the hold to 0 and lets a message through
    EXPECT_EQ(EventsPerFrame(7, 0.1f), Lines({"", "", "", "", "", "table 100 12", "table 101 12"}));

    // two holds of 1000 ms add up
    GameViewBase::LockMainMsgTimer(1000);
    GameViewBase::LockMainMsgTimer(1000);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime, 2000);
    Queue(102);
    Lines vcFrames = EventsPerFrame(20, 0.1f);
    EXPECT_EQ(vcFrames[18], "");
    EXPECT_EQ(vcFrames[19], "table 102 12");

    // 60 frames a second: a tick needs more than 99 ms, so six frames of 16.7 ms make one
    GameViewBase::LockMainMsgTimer(200);
    Queue(103);
    vcFrames = EventsPerFrame(14, 1.0f / 60);
    EXPECT_EQ(vcFrames[10], "");
    EXPECT_EQ(vcFrames[11] + vcFrames[12] + vcFrames[13], "table 103 12");
}

TEST_F(SessionQueueTest, NetTestAndUrgeCardPassAHeldQueueAndTheResultWaits) {
    GameViewBase::LockMainMsg();
    m_pServer->m_vcReceived.clear();
    std::string szEcho = SessionMsg(241, 20);
    m_pServer->Answer(szEcho);
    Queue(248, 16);
    Queue(237, 764);
    EXPECT_EQ(View()->Events(), Lines({"urge 16"}));
    ASSERT_EQ(m_pServer->m_vcReceived.size(), 1u);  // the echo is answered at once
    EXPECT_EQ(Hex(m_pServer->m_vcReceived[0]).substr(0, 24), "03f100000000000002000000");
    EXPECT_EQ(View()->GetDelayMsgCount(), 1);
    EXPECT_EQ(EventsPerFrame(2, 1.0f / 60), Lines({"", ""}));
    GameViewBase::UnLockMainMsg();
    EXPECT_EQ(EventsPerFrame(1, 1.0f / 60), Lines({"result 764"}));
}

TEST_F(SessionQueueTest, AnswersQueuedWhileAMessageIsHandledComeOutInOrder) {
    // the offline server answers a discard with every computer turn before the send returns
    m_pServer->m_fnAnswer = [this](const std::string& szMsg) {
        if (static_cast<unsigned char>(szMsg[1]) != 22) return;
        for (int iType = 55; iType < 60; ++iType) Queue(iType, 40 + iType);
    };
    char szDiscard[16] = {0};
    View()->SendMsgToMainSocket(szDiscard, 22, sizeof(szDiscard));
    EXPECT_EQ(View()->GetDelayMsgCount(), 5);
    EXPECT_EQ(szDiscard[0], 3);
    EXPECT_EQ(szDiscard[1], 22);

    // handling 55 sends again: the new answers go behind what is queued, nothing is lost or repeated
    bool bSent = false;
    View()->m_fnOnTableMsg = [&](const std::string& szMsg) {
        if (static_cast<unsigned char>(szMsg[1]) != 55 || bSent) return;
        bSent = true;
        char szAgain[16] = {0};
        View()->SendMsgToMainSocket(szAgain, 22, sizeof(szAgain));
    };
    Lines vcFrames = EventsPerFrame(11, 1.0f / 60);
    EXPECT_EQ(vcFrames, Lines({"table 55 95", "table 56 96", "table 57 97", "table 58 98", "table 59 99", "table 55 95",
                               "table 56 96", "table 57 97", "table 58 98", "table 59 99", ""}));
}

TEST_F(SessionQueueTest, MessagesTooShortOrTooLongAreDroppedWithALogLine) {
    VxRecord::clear();
    std::string szShort("\x03\x64\x00\x00\x00", 5);
    View()->SingleServerCallbackTCPReadData(&szShort[0], 5);
    std::string szLong = SessionMsg(100, 4097);
    View()->SingleServerCallbackTCPReadData(&szLong[0], static_cast<int>(szLong.size()));
    EXPECT_EQ(View()->GetDelayMsgCount(), 0);
    EXPECT_TRUE(Logged("GameViewBase CallbackTCPReadData node[0] message len[5] dropped"));
    EXPECT_TRUE(Logged("GameViewBase CallbackTCPReadData node[0] message len[4097] dropped"));
    // a message the table does not take either
    GameViewBase* pBase = View();
    std::string szUnknown = SessionMsg(199, 12);
    pBase->GameViewBase::CallBackHandleMainSocketNetMsg(&szUnknown[0], 12);
    EXPECT_TRUE(Logged("GameViewBase HandleMainSocketNetMsg unknown type[199] len[12] dropped"));
    // what the session would send beyond its limit is not sent
    m_pServer->m_vcReceived.clear();
    std::string szBig(4097, '\0');
    View()->SendMsgToMainSocket(&szBig[0], 22, 4097);
    EXPECT_TRUE(m_pServer->m_vcReceived.empty());
    Frames(2);
    EXPECT_TRUE(View()->Events().empty());
}
