#include <functional>
#include <vector>

#include "EngineTestSupport.h"
#include "VxActionDelay.h"
#include "VxActionEase.h"
#include "VxActionFade.h"
#include "VxActionJump.h"
#include "VxActionMove.h"
#include "VxNode.h"

namespace {

// Node state expected after a given step (step 1 is the first frame after runAction).
struct Sample {
    int step;
    float x;
    float y;
    int opacity;
};

struct ActionCase {
    const char* name;
    std::function<VxAction*()> make;
    VxPoint start;
    unsigned char startOpacity;
    std::vector<Sample> samples;
    int doneStep;   // the step after which the action is gone
};

const float kDt = 0.05f;

}  // namespace

// Every action of duration 0.2 s stepped at 0.05 s: step 1 shows the start (t = 0), step n shows
// t = (n - 1) / 4, and step 5 sets the end value and ends the action.
TEST_F(EngineTest, ActionsTakeTheirValuesAtChosenFrames) {
    const std::vector<ActionCase> cases = {
        {"MoveTo", [] { return VxMoveTo::create(0.2f, vxp(100, 40)); }, vxp(0, 0), 255,
         {{1, 0, 0, 255}, {2, 25, 10, 255}, {3, 50, 20, 255}, {4, 75, 30, 255}, {5, 100, 40, 255}}, 5},
        {"MoveBy", [] { return VxMoveBy::create(0.2f, vxp(-20, 8)); }, vxp(10, 10), 255,
         {{1, 10, 10, 255}, {3, 0, 14, 255}, {5, -10, 18, 255}}, 5},
        {"FadeTo", [] { return VxFadeTo::create(0.2f, 25); }, vxp(0, 0), 255,
         {{1, 0, 0, 255}, {2, 0, 0, 198}, {3, 0, 0, 140}, {5, 0, 0, 25}}, 5},
        // Fade in and out run over the whole range whatever the opacity at the start.
        {"FadeIn", [] { return VxFadeIn::create(0.2f); }, vxp(0, 0), 100,
         {{1, 0, 0, 0}, {2, 0, 0, 64}, {4, 0, 0, 191}, {5, 0, 0, 255}}, 5},
        {"FadeOut", [] { return VxFadeOut::create(0.2f); }, vxp(0, 0), 100,
         {{1, 0, 0, 255}, {2, 0, 0, 191}, {3, 0, 0, 128}, {5, 0, 0, 0}}, 5},
        {"DelayTime", [] { return VxDelayTime::create(0.2f); }, vxp(3, 4), 255,
         {{1, 3, 4, 255}, {4, 3, 4, 255}, {5, 3, 4, 255}}, 5},
        // One hop of height 10: y = 40 t (1 - t) on top of the straight line.
        {"JumpBy", [] { return VxJumpBy::create(0.2f, vxp(40, 0), 10, 1); }, vxp(0, 0), 255,
         {{2, 10, 7.5f, 255}, {3, 20, 10, 255}, {4, 30, 7.5f, 255}, {5, 40, 0, 255}}, 5},
        // Two hops: each peaks at a quarter and three quarters, touching the line halfway.
        {"JumpTo", [] { return VxJumpTo::create(0.2f, vxp(40, 20), 10, 2); }, vxp(0, 0), 255,
         {{2, 10, 15, 255}, {3, 20, 10, 255}, {4, 30, 25, 255}, {5, 40, 20, 255}}, 5},
        // Ease in, rate 2.5: progress 0.25, 0.5, 0.75 become 0.03125, 0.1767767, 0.4871393.
        {"EaseIn", [] { return VxEaseIn::create(VxMoveTo::create(0.2f, vxp(100, 0)), 2.5f); }, vxp(0, 0), 255,
         {{1, 0, 0, 255}, {2, 3.125f, 0, 255}, {3, 17.67767f, 0, 255}, {4, 48.71393f, 0, 255}, {5, 100, 0, 255}},
         5},
    };
    VxScene* scene = runScene();
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        VxNode* n = VxNode::create();
        scene->addChild(n);
        n->setPosition(c.start);
        n->setOpacity(c.startOpacity);
        n->runAction(c.make());
        size_t next = 0;
        for (int step = 1; step <= c.doneStep + 1; ++step) {
            VxDriver::stepFrame(kDt);
            EXPECT_EQ(n->numberOfRunningActions(), step < c.doneStep ? 1u : 0u) << "step " << step;
            if (next < c.samples.size() && c.samples[next].step == step) {
                const Sample& s = c.samples[next++];
                EXPECT_NEAR(n->getPositionX(), s.x, 1e-3) << "step " << step;
                EXPECT_NEAR(n->getPositionY(), s.y, 1e-3) << "step " << step;
                EXPECT_EQ(n->getOpacity(), s.opacity) << "step " << step;
            }
        }
        EXPECT_EQ(next, c.samples.size());
        n->removeFromParent();
    }
}

TEST_F(EngineTest, ActionEndsOnTheFrameItsTimeIsUpDespiteRounding) {
    struct Timing {
        float duration;
        float dt;
        int steps;   // steps including the first one of zero time
    };
    // 3 x 0.05 and 12 x 1/60 do not add up exactly to 0.15 and 0.2 in floating point.
    const Timing timings[] = {{0.15f, 0.05f, 4}, {0.2f, 1.0f / 60.0f, 13}, {0.1f, 0.3f, 2}, {0.0f, 0.05f, 1}};
    VxScene* scene = runScene();
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.duration);
        VxNode* n = VxNode::create();
        scene->addChild(n);
        n->runAction(VxMoveTo::create(t.duration, vxp(7.3f, -1.9f)));
        VxDriver::stepFrames(t.steps - 1, t.dt);
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        VxDriver::stepFrame(t.dt);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        EXPECT_EQ(n->getPosition(), vxp(7.3f, -1.9f));   // exactly the end
        n->removeFromParent();
    }
}

TEST_F(EngineTest, MoveTakesItsStartWhenRunAndWaitsOffStage) {
    VxScene* scene = runScene();
    VxNode* n = VxNode::create();
    n->retain();
    scene->addChild(n);
    n->setPosition(vxp(10, 0));
    n->runAction(VxMoveBy::create(0.2f, vxp(40, 0)));
    n->setPosition(vxp(0, 0));   // after the start: the move still counts from 10
    VxDriver::stepFrames(3, kDt);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
    scene->removeChild(n, false);   // off stage: time stands still
    VxDriver::stepFrames(10, kDt);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
    scene->addChild(n);
    VxDriver::stepFrame(kDt);
    EXPECT_FLOAT_EQ(n->getPositionX(), 40.0f);
    VxDriver::stepFrame(kDt);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->release();
}
