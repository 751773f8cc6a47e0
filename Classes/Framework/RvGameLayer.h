#ifndef RV_GAME_LAYER_H
#define RV_GAME_LAYER_H

#include <deque>
#include <vector>

#include "VxLayer.h"

class IRvGameLayerQueue;
class RvLoadingBase;
class RvTextInput;
class VxArray;

// Base layer of every screen, dialog and widget: a loading protocol behind a loading screen,
// per-layer atlas and texture lists released when the layer leaves the stage, a next-frame queue
// of member-function calls, timers by id, a modal flag that disables every other touch element,
// and the callbacks through which the framework's services call a screen back.
//
// A subclass runs RvGameLayer::onEnter first and then builds its children; its own onExit calls
// RvGameLayer::onExit, which removes every child and releases every registered atlas and texture.
class RvGameLayer : public VxLayer {
public:
    struct TimerElement {
        int m_iID;
        float m_fLastTime;   // last firing, on the timer clock
        float m_fInterval;
        int m_iCount;        // firings left; 0 or less: endless
        bool m_bKilled;
    };

    // The layer owns pLoading (may be null) and deletes it.
    explicit RvGameLayer(RvLoadingBase* pLoading = nullptr);
    ~RvGameLayer() override;

    void onEnter() override;
    void onExit() override;

    // Download callbacks (the downloader).
    virtual void CallBackDownloadVerFileDone() {}
    virtual void CallBackDownloadFileDone(char* szFile, int iValue1, int iValue2) {
        (void)szFile, (void)iValue1, (void)iValue2;
    }
    virtual void CallBackDownloadProcessSize(char* szFile, int iValue1, int iValue2, int iValue3, int iValue4) {
        (void)szFile, (void)iValue1, (void)iValue2, (void)iValue3, (void)iValue4;
    }
    virtual void CallBackDownloadError(char* szFile, int iError) { (void)szFile, (void)iError; }
    virtual void CallBackDownloadUnZipBegin(char* szFile) { (void)szFile; }
    virtual void CallBackDownloadUnZipOK(char* szFile) { (void)szFile; }
    virtual void CallBackVerAllDownOK(char* szFile) { (void)szFile; }
    // An asynchronous web reply, on the engine thread.
    virtual void CallBackAsyncHttpRes(char* pData, int iLen, char* szURL, int iReqID, int iResult) {
        (void)pData, (void)iLen, (void)szURL, (void)iReqID, (void)iResult;
    }
    // Asked by a text field of this layer before it inserts typed text; non-zero refuses it.
    virtual int CallBackTextInputChar(VxObject* pSender, const char* szText, int iLen) {
        (void)pSender, (void)szText, (void)iLen;
        return 0;
    }
    virtual void CallBackKeyboardWillShow(RvTextInput* pInput) { (void)pInput; }
    virtual void CallBackKeyboardWillHide(RvTextInput* pInput) { (void)pInput; }
    virtual void OnTimer(int iID) { (void)iID; }
    // Loading finished and the loading screen is gone; called once.
    virtual void CallBackLoadingEnd() {}
    // One loading step: gets the current progress, returns the new one (100 ends the loading).
    virtual int CallBackLoadResource(int iProNum) {
        (void)iProNum;
        return 0;
    }

    // Atlases and textures of this layer, registered with RvResourceManage.
    void AddPlist(const char* szName);
    void RemovePlist(const char* szName);
    void AddTextureNoLoad(const char* szName);
    void RemoveTextureNoLoad(const char* szName);
    const VxArray* GetPlistArray() const { return m_pPlistArray; }
    const VxArray* GetTextureArray() const { return m_pTextureArray; }

    // Calls pFunc on this layer, with the layer as its argument, on a later tick (one call per 0.05 s).
    void AddNextFrameToDo(SEL_CallFuncO pFunc);
    unsigned int GetNextFrameToDoCount() const { return static_cast<unsigned int>(m_vcNextFrameToDo.size()); }

    // Timers by id: OnTimer(id) every fInterval seconds, iCount times (0 or less: until killed).
    void SetTimer(int iID, float fInterval, int iCount);
    void KillTimer(int iID);
    void KillAllTimer();

    // Modal: while the layer is on stage every other touch element is off. Takes effect at the next enter.
    void SetNeedDiableOtherTouch(bool bNeed) { m_bNeedDisableOtherTouch = bNeed; }
    bool GetNeedDiableOtherTouch() const { return m_bNeedDisableOtherTouch; }
    void SetWaitAsyncHttpRes(bool bWait) { m_bWaitAsyncHttpRes = bWait; }
    bool GetWaitAsyncHttpRes() const { return m_bWaitAsyncHttpRes; }
    void SetDownloadLayer(bool bDownload) { m_bDownload = bDownload; }
    bool GetDownloadLayer() const { return m_bDownload; }
    RvLoadingBase* GetLoadingLayer() const { return m_pLoading; }

    // Moves every child by (iDx, iDy) pixels.
    void SetAllElementPosMove(int iDx, int iDy);
    // Every loading step at once, then CallBackLoadingEnd.
    void LoadAllResource();

    void OnLoadingTimer(float dt);
    void OnDoNextFrameTimer(float dt);
    void OnTimerElement(float dt);

    // The services a destroyed layer detaches from: the web client always, the downloader when the
    // layer gave it requests (SetDownloadLayer). Registered by the services themselves.
    static void SetWebClientQueue(IRvGameLayerQueue* pQueue) { m_pWebClientQueue = pQueue; }
    static void SetDownloaderQueue(IRvGameLayerQueue* pQueue) { m_pDownloaderQueue = pQueue; }

protected:
    RvLoadingBase* m_pLoading;
    int m_iLoadingStartTime = 0;
    VxArray* m_pPlistArray;
    VxArray* m_pTextureArray;
    bool m_bWaitAsyncHttpRes = false;
    bool m_bDownload = false;
    std::deque<SEL_CallFuncO> m_vcNextFrameToDo;
    bool m_bNeedDisableOtherTouch = false;
    bool m_bDisabledOtherTouch = false;   // the modal flag as it was at the last enter
    float m_fTimerClock = 0.0f;
    std::vector<TimerElement> m_vcTimer;

private:
    void DeleteLoadingLayer();
    static void RemoveName(VxArray* pArray, const char* szName, bool bPlist);

    static IRvGameLayerQueue* m_pWebClientQueue;
    static IRvGameLayerQueue* m_pDownloaderQueue;
};

#endif
