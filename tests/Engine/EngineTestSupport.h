/*
 * Gives engine tests a common fixture and an event recorder. The fixture resets the engine's
 * shared objects before and after each test, because they outlive a single test; runScene then
 * supplies an entered scene to build on.
 */
#ifndef ENGINE_TEST_SUPPORT_H
#define ENGINE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RvInterface.h"
#include "VxAutoreleasePool.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxDriver.h"
#include "VxEGLView.h"
#include "VxLayer.h"
#include "VxScene.h"
#include "VxTime.h"

// Every engine test starts from an empty stage on a manual clock, with a 960x640 frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxRecord::setLogEcho(false);
        VxRecord::clear();
        RvInterface::clearInterface();
        VxDirector* d = VxDirector::sharedDirector();
        d->end();
        // Resuming after end() keeps a pause left by an earlier test from carrying over.
        d->resume();
        d->setContentScaleFactor(1.0f);
        VxEGLView* view = VxEGLView::sharedOpenGLView();
        view->cancelAllTouches();
        VxDriver::setFrameSize(960, 640);
        // Follows setFrameSize so that design and frame are both 960x640, giving a scale of 1 on
        // each axis.
        resetDesign();
        VxTime::useManualClock();
        VxAutoreleasePool::sharedPool()->drain();
    }
    void TearDown() override {
        VxDirector::sharedDirector()->end();
        RvInterface::clearInterface();
        // Draining comes after end(), so objects autoreleased during the shutdown go before the
        // next test.
        VxAutoreleasePool::sharedPool()->drain();
    }
    // Frame size as the design size again (scale 1).
    static void resetDesign() { VxEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionExactFit); }

    // A running scene, entered.
    VxScene* runScene() {
        VxScene* scene = VxScene::create();
        VxDirector::sharedDirector()->runWithScene(scene);
        // A step of zero length lets the scene enter without using up any test time.
        VxDriver::stepFrame(0.0f);
        return scene;
    }
};

// Records named events in order.
struct EventLog {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
    std::string joined() const {
        std::string s;
        // The separator depends on the text so far: "a" then "b" gives "a b", while a leading
        // empty event leaves no trace.
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    void clear() { events.clear(); }
};

#endif
