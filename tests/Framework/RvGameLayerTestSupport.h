#ifndef RV_GAME_LAYER_TEST_SUPPORT_H
#define RV_GAME_LAYER_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "RvCommon.h"
#include "RvGameLayer.h"
#include "RvLoadingBase.h"
#include "RvTouchElement.h"
#include "VxFileUtils.h"
#include "VxSpriteFrameCache.h"

// A running scene on the manual clock with the framework's hook object registered; frames are
// counted so that scenarios can say in which frame something happened.
class LayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RvInterface::shareInterface(&m_common);
        m_pScene = runScene();
        m_iFrame = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        RvInterface::clearInterface();
        if (!m_szFixtureAtlas.empty()) {
            VxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(m_szFixtureAtlas.c_str());
        }
    }
    // Makes a fixture folder the package and puts its atlas in the frame cache until tear-down.
    bool UseFixtureAtlas(const std::string& szDir, const char* szPlist) {
        VxFileUtils::sharedFileUtils()->setPackageRoot(std::string(MJ_FIXTURES_DIR "/") + szDir);
        m_szFixtureAtlas = szPlist;
        return VxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(szPlist);
    }
    // GL points to the frame pixels (top left origin) the driver takes.
    static void TapAt(float x, float glY) { VxDriver::tap(x, 640 - glY); }
    void Step(float dt = 0.05f) {
        ++m_iFrame;
        VxDriver::stepFrame(dt);
    }
    void Steps(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Adds a layer made with new (count 1) to the scene; the scene then holds the only reference.
    template <class T>
    T* Show(T* pLayer, VxNode* pParent = nullptr) {
        (pParent ? pParent : m_pScene)->addChild(pLayer);
        pLayer->release();
        return pLayer;
    }

    RvCommon m_common;
    VxScene* m_pScene = nullptr;
    int m_iFrame = 0;
    std::string m_szFixtureAtlas;
};

// A loading screen that notes its progress values and its destruction.
class ProbeLoading : public RvLoadingBase {
public:
    explicit ProbeLoading(bool* pDeleted = nullptr) : m_pDeleted(pDeleted) {}
    ~ProbeLoading() override {
        if (m_pDeleted) *m_pDeleted = true;
    }
    void SetProNum(int iProNum) override {
        RvLoadingBase::SetProNum(iProNum);
        m_vcShown.push_back(iProNum);
    }
    std::vector<int> m_vcShown;
    bool* m_pDeleted;
};

#endif
