#ifndef GAME_MSG_BOX_TEST_SUPPORT_H
#define GAME_MSG_BOX_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "BasePT.h"
#include "GameMsgBox.h"
#include "RvGameLayerTestSupport.h"
#include "RvResourceManage.h"
#include "VxFileUtils.h"
#include "VxTouchDispatcher.h"

// A running scene on the package resources with the base layout loaded; steps of 0.01 s.
class MsgBoxSceneTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        m_szOldRoot = VxFileUtils::sharedFileUtils()->getPackageRoot();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_RESOURCES_DIR);
        BasePT::ClearPositionInfo();
        BasePT::GetPositionInfo("pt_base.conf");
    }
    void TearDown() override {
        LayerTest::TearDown();
        BasePT::ClearPositionInfo();
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot);
    }
    void Tick(int n = 1) { Steps(n, 0.01f); }
    // A tap at a point in design pixels (origin bottom left).
    static void TapAt(const VxPoint& pt) { VxDriver::tap(pt.x, 640.0f - pt.y); }

    std::string m_szOldRoot;
};

// A screen that takes touches, is a touch element and notes the handler calls it gets.
class MsgOwner : public RvGameLayer, public RvTouchElement {
public:
    struct Call {
        std::string m_szName;
        VxObject* m_pArg;
        int m_iFrame;
        bool m_bBoxShown;   // the message box had an owner when the handler ran
    };
    explicit MsgOwner(const int* pFrame) : m_pFrame(pFrame) {}
    void onEnter() override {
        RvGameLayer::onEnter();
        setTouchEnabled(true);
        if (m_bWithChild) {
            // built after the base layer's entering, as screens do
            m_pChild = new MsgOwner(m_pFrame);
            addChild(m_pChild);
            m_pChild->release();
        }
    }
    bool IsTouchOn() const { return VxTouchDispatcher::sharedDispatcher()->isRegistered(const_cast<MsgOwner*>(this)); }
    void OnOk(VxObject* pArg) { Note("ok", pArg); }
    void OnNo(VxObject* pArg) { Note("no", pArg); }
    void Note(const char* szName, VxObject* pArg) {
        m_vcCalls.push_back(Call{szName, pArg, *m_pFrame, GameMsgBox::shareMessageBox()->getParent() != nullptr});
    }
    std::string Names() const {
        std::string s;
        for (const Call& c : m_vcCalls) s += (s.empty() ? "" : " ") + c.m_szName;
        return s;
    }

    const int* m_pFrame;
    std::vector<Call> m_vcCalls;
    bool m_bWithChild = false;
    MsgOwner* m_pChild = nullptr;
};

#define MSG_OK callfuncO_selector(MsgOwner::OnOk)
#define MSG_NO callfuncO_selector(MsgOwner::OnNo)

#endif
