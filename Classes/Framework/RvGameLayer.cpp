/*
 * Runs a layer through its stay on stage: entering starts the loading steps and resumes queued
 * calls, while leaving stops the selectors and gives back the loading screen, children, atlases
 * and textures. Loading, next-frame calls and timers each have a selector that is scheduled when
 * work appears and unscheduled when it runs out. Callbacks may add work while these selectors run,
 * so the order of call, removal and unscheduling matters. The next-frame queue survives an exit;
 * the timers do not.
 */
#include "RvGameLayer.h"

#include "IRvGameLayerQueue.h"
#include "RvHelpers.h"
#include "RvLoadingBase.h"
#include "RvResourceManage.h"
#include "RvTouchElement.h"
#include "VxArray.h"
#include "VxString.h"

// Shared by all layers and null until a service registers itself, hence the checks in the
// destructor.
IRvGameLayerQueue* RvGameLayer::m_pWebClientQueue = nullptr;
IRvGameLayerQueue* RvGameLayer::m_pDownloaderQueue = nullptr;

namespace {
const float kNextFrameGap = 0.05f;
}

RvGameLayer::RvGameLayer(RvLoadingBase* pLoading)
    : m_pLoading(pLoading), m_pPlistArray(new VxArray()), m_pTextureArray(new VxArray()) {
    init();
}

RvGameLayer::~RvGameLayer() {
    VX_SAFE_RELEASE(m_pPlistArray);
    VX_SAFE_RELEASE(m_pTextureArray);
    if (m_pWebClientQueue) m_pWebClientQueue->AsyncRvGameLayerDestory(this);
    if (m_bDownload && m_pDownloaderQueue) m_pDownloaderQueue->AsyncRvGameLayerDestory(this);
    // a layer destroyed before it ever showed its loading screen still owns it
    DeleteLoadingLayer();
}

// Can be called repeatedly: the member is cleared before anything else, so a nested or later call
// finds null and the layer's own reference is released once. Removal from the parent comes first
// because the parent tracks the screen separately.
void RvGameLayer::DeleteLoadingLayer() {
    if (!m_pLoading) return;
    RvLoadingBase* pLoading = m_pLoading;
    m_pLoading = nullptr;
    if (pLoading->getParent()) pLoading->removeFromParentAndCleanup(true);
    pLoading->release();
}

void RvGameLayer::onEnter() {
    VxLayer::onEnter();
    // The flag is copied so that onExit undoes exactly what this enter did, even if the setting
    // changes while the layer is on stage.
    m_bDisabledOtherTouch = m_bNeedDisableOtherTouch;
    if (m_bDisabledOtherTouch) RvTouchElement::DisableAllTouch(dynamic_cast<RvTouchElement*>(this));
    if (m_pLoading) {
        addChild(m_pLoading);
        schedule(schedule_selector(RvGameLayer::OnLoadingTimer), m_pLoading->GetLoadTimeGap());
        m_iLoadingStartTime = static_cast<int>(GetTime());
    }
    // calls left queued when the layer last left the stage
    if (!m_vcNextFrameToDo.empty()) schedule(schedule_selector(RvGameLayer::OnDoNextFrameTimer), kNextFrameGap);
}

void RvGameLayer::onExit() {
    VxLayer::onExit();
    if (m_bDisabledOtherTouch) RvTouchElement::RecoverAllTouch();
    m_bDisabledOtherTouch = false;
    // Children go before the atlases and textures they may be drawing from are released below.
    removeAllChildrenWithCleanup(true);
    unscheduleAllSelectors();
    // The list must be emptied along with its selector: SetTimer schedules only when the size
    // becomes 1, so leftover entries would keep new timers from ever running.
    m_vcTimer.clear();
    m_fTimerClock = 0.0f;
    setTouchEnabled(false);
    DeleteLoadingLayer();
    for (VxObject* pObj : m_pPlistArray->data()) {
        RvResourceManage::sharedResourceManage()->RemovePlist(static_cast<VxString*>(pObj)->getCString());
    }
    m_pPlistArray->removeAllObjects();
    for (VxObject* pObj : m_pTextureArray->data()) {
        RvResourceManage::sharedResourceManage()->RemoveTextureNoLoad(static_cast<VxString*>(pObj)->getCString());
    }
    m_pTextureArray->removeAllObjects();
}

void RvGameLayer::AddPlist(const char* szName) {
    if (!szName) return;
    m_pPlistArray->addObject(VxString::create(szName));
    RvResourceManage::sharedResourceManage()->AddPlist(szName);
}

void RvGameLayer::RemovePlist(const char* szName) { RemoveName(m_pPlistArray, szName, true); }

void RvGameLayer::AddTextureNoLoad(const char* szName) {
    if (!szName) return;
    m_pTextureArray->addObject(VxString::create(szName));
    RvResourceManage::sharedResourceManage()->AddTextureNoLoad(szName);
}

void RvGameLayer::RemoveTextureNoLoad(const char* szName) { RemoveName(m_pTextureArray, szName, false); }

// Drops one entry and makes one matching release call. A name added twice is listed twice and
// needs two removals, or the exit, to be fully given back; an unknown name does nothing.
void RvGameLayer::RemoveName(VxArray* pArray, const char* szName, bool bPlist) {
    if (!szName) return;
    for (unsigned int i = 0; i < pArray->count(); ++i) {
        if (!static_cast<VxString*>(pArray->objectAtIndex(i))->isEqual(szName)) continue;
        pArray->removeObjectAtIndex(i);
        if (bPlist) {
            RvResourceManage::sharedResourceManage()->RemovePlist(szName);
        } else {
            RvResourceManage::sharedResourceManage()->RemoveTextureNoLoad(szName);
        }
        return;
    }
}

void RvGameLayer::OnLoadingTimer(float dt) {
    (void)dt;
    if (!m_pLoading) {
        unschedule(schedule_selector(RvGameLayer::OnLoadingTimer));
        return;
    }
    // One step runs per tick, and the tick that reaches 100 still returns here; the end is handled
    // on a later tick.
    if (m_pLoading->GetProNum() != 100) {
        int iProNum = CallBackLoadResource(m_pLoading->GetProNum());
        // the step may have ended the loading (the layer left the stage)
        if (m_pLoading) m_pLoading->SetProNum(iProNum);
        return;
    }
    // Unsigned subtraction stays right when the clock wraps: a start of 4294967290 and a current
    // value of 10 give 16.
    unsigned int uElapsed = GetTime() - static_cast<unsigned int>(m_iLoadingStartTime);
    if (uElapsed < static_cast<unsigned int>(m_pLoading->GetLimitTime())) return;
    // Unscheduling before the callback keeps the end from being reported twice.
    unschedule(schedule_selector(RvGameLayer::OnLoadingTimer));
    DeleteLoadingLayer();
    CallBackLoadingEnd();
}

// Works without the loading screen or its minimum time. The override must at some point return
// exactly 100; the base version returns 0 and would keep the loop running.
void RvGameLayer::LoadAllResource() {
    int iProNum = 0;
    while (iProNum != 100) iProNum = CallBackLoadResource(iProNum);
    CallBackLoadingEnd();
}

void RvGameLayer::AddNextFrameToDo(SEL_CallFuncO pFunc) {
    if (!pFunc) return;
    m_vcNextFrameToDo.push_back(pFunc);
    // Only the step from empty to one entry schedules; with more entries the selector is already
    // running.
    if (m_vcNextFrameToDo.size() == 1) schedule(schedule_selector(RvGameLayer::OnDoNextFrameTimer), kNextFrameGap);
}

void RvGameLayer::OnDoNextFrameTimer(float dt) {
    (void)dt;
    if (!m_vcNextFrameToDo.empty()) {
        SEL_CallFuncO pFunc = m_vcNextFrameToDo.front();
        (this->*pFunc)(this);
        // The entry is removed after its call, so a call that queues another sees a size of 2 and
        // does not schedule again.
        m_vcNextFrameToDo.pop_front();
    }
    if (m_vcNextFrameToDo.empty()) unschedule(schedule_selector(RvGameLayer::OnDoNextFrameTimer));
}

void RvGameLayer::SetTimer(int iID, float fInterval, int iCount) {
    // An id already in the list is restarted in place, including one killed but not yet erased, so
    // ids stay unique.
    for (TimerElement& e : m_vcTimer) {
        if (e.m_iID != iID) continue;
        e.m_fLastTime = m_fTimerClock;
        e.m_fInterval = fInterval;
        e.m_iCount = iCount;
        e.m_bKilled = false;
        return;
    }
    m_vcTimer.push_back(TimerElement{iID, m_fTimerClock, fInterval, iCount, false});
    if (m_vcTimer.size() == 1) schedule(schedule_selector(RvGameLayer::OnTimerElement), 0.0f);
}

void RvGameLayer::KillTimer(int iID) {
    for (TimerElement& e : m_vcTimer) {
        if (e.m_iID == iID) {
            // Only marked here, because erasing from inside OnTimer would shift the indexes of the
            // loop in OnTimerElement.
            e.m_bKilled = true;
            return;
        }
    }
}

void RvGameLayer::KillAllTimer() {
    for (TimerElement& e : m_vcTimer) e.m_bKilled = true;
}

void RvGameLayer::OnTimerElement(float dt) {
    m_fTimerClock += dt;
    // by index: OnTimer may append timers (elements leave the list only here)
    for (size_t i = 0; i < m_vcTimer.size();) {
        if (m_vcTimer[i].m_bKilled) {
            m_vcTimer.erase(m_vcTimer.begin() + static_cast<long>(i));
            continue;
        }
        if (m_fTimerClock - m_vcTimer[i].m_fLastTime >= m_vcTimer[i].m_fInterval) {
            OnTimer(m_vcTimer[i].m_iID);
            // The reference is taken after OnTimer, since a timer appended there may move the
            // vector's storage.
            TimerElement& e = m_vcTimer[i];
            // Advancing by the interval instead of to the current clock avoids drift: with
            // interval 1.0, a firing at 1.1 records 1.0 and the next is due at 2.0. After a long
            // frame, overdue firings are caught up one per tick.
            e.m_fLastTime += e.m_fInterval;
            if (e.m_iCount > 0 && --e.m_iCount == 0) e.m_bKilled = true;
        }
        ++i;
    }
    if (m_vcTimer.empty()) {
        unschedule(schedule_selector(RvGameLayer::OnTimerElement));
        // The clock can restart only when no timer is left, because the stored firing times are
        // measured on it.
        m_fTimerClock = 0.0f;
    }
}

// Shifts each direct child relative to where it stands: (10, -5) takes a child from (100, 100) to
// (110, 95).
void RvGameLayer::SetAllElementPosMove(int iDx, int iDy) {
    VxPoint ptOffset(static_cast<float>(iDx), static_cast<float>(iDy));
    for (VxObject* pObj : m_pChildren->data()) {
        VxNode* pNode = static_cast<VxNode*>(pObj);
        pNode->setPositionInPixels(pNode->getPositionInPixels() + ptOffset);
    }
}
