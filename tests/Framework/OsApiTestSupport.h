/*
 * Gives a test one object that stands in for all four delegates of the shared OsApiBase. A
 * callback turns its arguments into a line of text, and Add stores that line with the id of the
 * calling thread, so a test can compare both what was reported and where it ran. Construction
 * connects the recorder and destruction disconnects it, so it has to live as long as the calls
 * under test.
 */
#ifndef OS_API_TEST_SUPPORT_H
#define OS_API_TEST_SUPPORT_H

#include <string>
#include <thread>
#include <vector>

#include "IGameShare.h"
#include "ILobbyView.h"
#include "IMallLayer.h"
#include "IYiDongVacLayer.h"
#include "OsApiBase.h"

// Records every delegate call as one line, with the thread it ran on.
class OsApiDelegateRecorder : public ILobbyView, public IGameShare, public IYiDongVacLayer, public IMallLayer {
public:
    // Registers itself for all four delegates; the destructor registers null again.
    OsApiDelegateRecorder() {
        OsApiBase* pApi = OsApiBase::shareOsApi();
        pApi->SetWebViewDeleget(this);
        pApi->SetGameShareDeleget(this);
        pApi->SetYiDongVacDeleget(this);
        pApi->SetChargeDeleget(this);
    }
    ~OsApiDelegateRecorder() override {
        OsApiBase* pApi = OsApiBase::shareOsApi();
        // The shared object can outlive the recorder; without these nulls it would be left with
        // pointers to a destroyed one.
        pApi->SetWebViewDeleget(nullptr);
        pApi->SetGameShareDeleget(nullptr);
        pApi->SetYiDongVacDeleget(nullptr);
        pApi->SetChargeDeleget(nullptr);
    }

    void CallbackCloseWebView(WebEffectType eType) override { Add("close " + std::to_string(eType)); }
    void SendAddCoinByAdScoreReq(char* szText, int iScore) override {
        Add("adscore [" + std::string(szText) + "] " + std::to_string(iScore));
    }
    void SendShareLogReq(int iPlatform, int iResult) override {
        Add("share " + std::to_string(iPlatform) + " " + std::to_string(iResult));
    }
    void CallbackYiDongVacResult(int iResult, char* szText) override {
        Add("billing " + std::to_string(iResult) + " [" + std::string(szText) + "]");
    }
    // Reason and receipt are joined without brackets: code 0, "ok" and "r1" give "charge 0 ok r1".
    // Both must be non-null.
    void CallbackChargeResult(int iCode, char* szReason, char* szReceipt) override {
        Add("charge " + std::to_string(iCode) + " " + szReason + " " + szReceipt);
    }

    std::vector<std::string> m_vcCalls;
    std::vector<std::thread::id> m_vcThreads;

private:
    // Entry i of both vectors belongs to the same call, so the two pushes must stay together.
    void Add(const std::string& szCall) {
        m_vcCalls.push_back(szCall);
        m_vcThreads.push_back(std::this_thread::get_id());
    }
};

#endif
