/*
 * Checks a queue that takes nodes off their parents after the frame instead of at once, so that a
 * node may ask for its own removal while its code still runs. RemoveChild records a child with the
 * parent it is expected to have, or null for any parent, and Step runs a frame and with it the
 * queue. Leaver and ClosingDialog report exits and destruction through pointers to the test's
 * variables, which can still be read when the node is gone.
 */
#include "RvGameLayerTestSupport.h"
#include "RvRemoveChildManage.h"

namespace {

// Notes its exit and destruction; may queue a further removal when it exits.
class Leaver : public VxNode {
public:
    explicit Leaver(bool* pDeleted = nullptr, int* pExits = nullptr) : m_pDeleted(pDeleted), m_pExits(pExits) {}
    ~Leaver() override {
        if (m_pDeleted) *m_pDeleted = true;
    }
    void onExit() override {
        VxNode::onExit();
        if (m_pExits) ++*m_pExits;
        // Runs while the queue is being worked through, so this adds a record to a pass already
        // under way.
        if (m_pAlsoRemove) RvRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pAlsoRemove, nullptr);
    }
    bool* m_pDeleted;
    int* m_pExits;
    // Not owned; the test keeps the node alive through its parent.
    VxNode* m_pAlsoRemove = nullptr;
};

class DeferredRemovalTest : public LayerTest {
protected:
    RvRemoveChildManage* Manage() { return RvRemoveChildManage::sharedRemoveChildManage(); }
    Leaver* Add(VxNode* pParent, bool* pDeleted = nullptr, int* pExits = nullptr) {
        Leaver* pNode = new Leaver(pDeleted, pExits);
        pParent->addChild(pNode);
        // Leaves the parent with the only reference, so removal deletes the node unless a record
        // or the test holds it.
        pNode->release();
        return pNode;
    }
};

TEST_F(DeferredRemovalTest, RemovalHappensAfterTheFrame) {
    bool bDeleted = false;
    Leaver* pNode = Add(m_pScene, &bDeleted);
    Manage()->RemoveChild(pNode, m_pScene);
    EXPECT_EQ(pNode->getParent(), m_pScene);   // nothing happens at once
    Step();
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
    EXPECT_EQ(Manage()->GetQueuedCount(), 0u);
}

TEST_F(DeferredRemovalTest, RecordsWhoseParentChangedAreSkipped) {
    VxNode* pOther = VxNode::create();
    m_pScene->addChild(pOther);
    Leaver* pMoved = Add(m_pScene);
    Leaver* pAnyParent = Add(pOther);
    Leaver* pWrongParent = Add(pOther);
    // Three records: a child that moves away after being queued, one without a stated parent, and
    // one with a parent it never had. Only the second is carried out, so pOther goes from three
    // children to two.
    Manage()->RemoveChild(pMoved, m_pScene);
    Manage()->RemoveChild(pAnyParent, nullptr);        // its parent at removal time
    Manage()->RemoveChild(pWrongParent, m_pScene);     // not its parent: skipped
    // Without this the node would be deleted between leaving the scene and joining pOther.
    pMoved->retain();
    m_pScene->removeChild(pMoved, false);
    pOther->addChild(pMoved);
    pMoved->release();
    Step();
    EXPECT_EQ(pMoved->getParent(), pOther);
    EXPECT_EQ(pWrongParent->getParent(), pOther);
    EXPECT_EQ(pOther->getChildrenCount(), 2u);
}

TEST_F(DeferredRemovalTest, ChildQueuedTwiceOrFreedMeanwhileIsNeverReadAfterItIsFreed) {
    bool bTwiceDeleted = false, bGoneDeleted = false;
    int iTwiceExits = 0;
    Leaver* pTwice = Add(m_pScene, &bTwiceDeleted, &iTwiceExits);
    Leaver* pGone = Add(m_pScene, &bGoneDeleted);
    Manage()->RemoveChild(pTwice, m_pScene);
    // The first record already takes the node off, so this one must do nothing; a second exit
    // would raise iTwiceExits to 2.
    Manage()->RemoveChild(pTwice, nullptr);
    Manage()->RemoveChild(pGone, nullptr);
    m_pScene->removeChild(pGone, true);   // the parent let go of it before the end of the frame
    EXPECT_FALSE(bGoneDeleted);           // the record keeps it
    Step();
    EXPECT_EQ(iTwiceExits, 1);
    EXPECT_TRUE(bTwiceDeleted);
    EXPECT_TRUE(bGoneDeleted);
}

TEST_F(DeferredRemovalTest, RemovalQueuedByAnExitRunsInTheSamePass) {
    Leaver* pFirst = Add(m_pScene);
    Leaver* pSecond = Add(m_pScene);
    pFirst->m_pAlsoRemove = pSecond;
    Manage()->RemoveChild(pFirst, nullptr);
    // One Step is enough for both nodes: the record added by the first exit does not wait for the
    // next frame.
    Step();
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
    EXPECT_EQ(Manage()->GetQueuedCount(), 0u);
}

}  // namespace

namespace {

// A dialog whose button handler, run from its next-frame queue, asks to leave the screen.
class ClosingDialog : public RvGameLayer {
public:
    ClosingDialog(bool* pDeleted, int* pStillOnStage) : m_pDeleted(pDeleted), m_pStillOnStage(pStillOnStage) {}
    ~ClosingDialog() override { *m_pDeleted = true; }
    void OnBtnClose(VxObject*) {
        // Only queues the dialog, so the lines after it may still use its members; the count goes
        // up only if it is still on stage.
        RvRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
        if (isRunning() && getParent()) ++*m_pStillOnStage;
    }
    bool* m_pDeleted;
    int* m_pStillOnStage;
};

TEST_F(DeferredRemovalTest, DialogClosingItselfFromItsQueueLeavesAfterTheFrame) {
    bool bDeleted = false;
    int iStillOnStage = 0;
    ClosingDialog* pDialog = Show(new ClosingDialog(&bDeleted, &iStillOnStage));
    pDialog->AddNextFrameToDo(callfuncO_selector(ClosingDialog::OnBtnClose));
    pDialog->AddNextFrameToDo(callfuncO_selector(ClosingDialog::OnBtnClose));   // a second tap: never runs
    Step();
    EXPECT_EQ(iStillOnStage, 1);   // the handler ran to its end on stage
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
    // Further frames run without the dialog and show that nothing about it is left in the queue.
    Steps(3);
    EXPECT_EQ(Manage()->GetQueuedCount(), 0u);
}

}  // namespace
