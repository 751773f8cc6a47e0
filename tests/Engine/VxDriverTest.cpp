#include "EngineTestSupport.h"
#include "VxLayerColor.h"

TEST_F(EngineTest, DriverFindsNodesDepthFirstInZOrder) {
    EXPECT_EQ(VxDriver::findByTag(1), nullptr);   // no running scene
    EXPECT_EQ(VxDriver::findByType<VxLayer>(), nullptr);
    VxScene* scene = runScene();
    // scene: [c (z -1, tag 3) > d (tag 1)], [a (z 0, tag 1)], [b (z 2, tag 2) > e (tag 5)]
    VxLayerColor* a = VxLayerColor::create(vxc4(0, 0, 0, 255), 10, 10);
    VxLayer* b = VxLayer::create();
    VxLayer* c = VxLayer::create();
    VxLayerColor* d = VxLayerColor::create(vxc4(0, 0, 0, 255), 10, 10);
    VxNode* e = VxNode::create();
    scene->addChild(b, 2, 2);
    scene->addChild(a, 0, 1);
    scene->addChild(c, -1, 3);
    c->addChild(d, 0, 1);
    b->addChild(e, 0, 5);

    EXPECT_EQ(VxDriver::findByTag(1), d);   // c's subtree comes first
    EXPECT_EQ(VxDriver::findByTag(1, b), nullptr);
    EXPECT_EQ(VxDriver::findByTag(5), e);
    EXPECT_EQ(VxDriver::findByTag(2, b), b);   // the start node counts
    EXPECT_EQ(VxDriver::findAllByType<VxLayerColor>(), (std::vector<VxLayerColor*>{d, a}));
    EXPECT_EQ(VxDriver::findAllByType<VxLayer>(), (std::vector<VxLayer*>{c, d, a, b}));
    EXPECT_EQ(VxDriver::findByType<VxLayerColor>(b), nullptr);

    b->setVisible(false);
    EXPECT_FALSE(VxDriver::isShown(e));
    EXPECT_TRUE(VxDriver::isShown(d));
    EXPECT_EQ(VxDriver::findByTag(5), e);   // hidden nodes are still found
}
