#ifndef RV_BUTTON_TEST_SUPPORT_H
#define RV_BUTTON_TEST_SUPPORT_H

#include <vector>

#include "RvGameLayerTestSupport.h"
#include "VxFileUtils.h"
#include "VxSpriteFrameCache.h"

// The widget fixtures as the package, their atlas in the frame cache, and an owner layer on stage
// that notes the senders of its button handler.
class WidgetOwner : public RvGameLayer {
public:
    void OnBtnPress(VxObject* pSender) { m_vcSenders.push_back(pSender); }
    std::vector<VxObject*> m_vcSenders;
};

class WidgetTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/widgets");
        ASSERT_TRUE(VxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("widgets.plist"));
        m_pOwner = Show(new WidgetOwner());
    }
    void TearDown() override {
        LayerTest::TearDown();
        VxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("widgets.plist");
    }
    // GL points to the frame pixels (top left origin) the driver takes.
    static void TapAt(float x, float glY) { VxDriver::tap(x, 640 - glY); }

    WidgetOwner* m_pOwner = nullptr;
};

#endif
