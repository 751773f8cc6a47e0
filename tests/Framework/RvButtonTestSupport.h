#ifndef RV_BUTTON_TEST_SUPPORT_H
#define RV_BUTTON_TEST_SUPPORT_H

#include <vector>

#include "RvGameLayerTestSupport.h"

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
        ASSERT_TRUE(UseFixtureAtlas("widgets", "widgets.plist"));
        m_pOwner = Show(new WidgetOwner());
    }

    WidgetOwner* m_pOwner = nullptr;
};

#endif
