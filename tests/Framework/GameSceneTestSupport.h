/*
 * Gives each scene test a fresh engine state and puts the shared parts back afterwards. A derived
 * fixture calls SetUpScene from its own SetUp, and TearDown then ends the scene, restores the
 * package root and removes the temporary directory. The engine objects are shared by the whole
 * process, so whatever is not reset here reaches the next test.
 */
#ifndef GAME_SCENE_TEST_SUPPORT_H
#define GAME_SCENE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BasePT.h"
#include "RvConfValue.h"
#include "RvInterface.h"
#include "VxAutoreleasePool.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxDriver.h"
#include "VxEGLView.h"
#include "VxFileUtils.h"
#include "VxSimpleAudioEngine.h"
#include "VxTime.h"

// A clean engine for a scene: no running scene, a manual clock, the given frame size, the given
// package, an empty writable directory and a base layout that loads again.
class SceneTestBase : public ::testing::Test {
protected:
    void SetUpScene(const std::string& szPackage, float fWidth, float fHeight) {
        VxRecord::setLogEcho(false);
        VxRecord::clear();
        VxDirector* pDirector = VxDirector::sharedDirector();
        // Ends what an earlier test may have left running before the sizes, clock and paths change
        // under it.
        pDirector->end();
        pDirector->resume();
        pDirector->setContentScaleFactor(1.0f);
        RvInterface::clearInterface();
        VxDriver::setFrameSize(fWidth, fHeight);
        // The design size equals the frame size, so one design unit is one pixel.
        VxEGLView::sharedOpenGLView()->setDesignResolutionSize(fWidth, fHeight, kResolutionExactFit);
        VxTime::useManualClock();
        VxAutoreleasePool::sharedPool()->drain();
        VxSimpleAudioEngine::sharedEngine()->clearRecords();
        VxFileUtils* pFiles = VxFileUtils::sharedFileUtils();
        m_szOldRoot = pFiles->getPackageRoot();
        pFiles->setPackageRoot(szPackage);
        // mkdtemp writes the final name over the X characters, so this must be an array and not a
        // literal.
        char szTemplate[] = "/tmp/mj-scene-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_szWritable = std::string(szTemplate) + "/";
        pFiles->setWritablePath(m_szWritable);
        ClearConfInfo(nullptr);
        BasePT::ClearPositionInfo();
    }
    void TearDown() override {
        VxDirector::sharedDirector()->end();
        VxAutoreleasePool::sharedPool()->drain();
        RvInterface::clearInterface();
        VxDirector::sharedDirector()->setContentScaleFactor(1.0f);
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot);
        ClearConfInfo(nullptr);
        BasePT::ClearPositionInfo();
        // rmdir removes a directory only when it is empty. A test that writes another file has to
        // add its name here, or the directory stays behind.
        for (const char* name : {"single.conf", "setting.conf", "guide.conf"}) unlink((m_szWritable + name).c_str());
        rmdir(m_szWritable.c_str());
    }
    // Compares whole lines, so a part of a line does not match.
    static bool Logged(const std::string& szLine) {
        const std::vector<std::string>& lines = VxRecord::logLines();
        return std::find(lines.begin(), lines.end(), szLine) != lines.end();
    }
    static std::vector<std::string> AudioOps() {
        std::vector<std::string> ops;
        for (const VxAudioRecord& r : VxSimpleAudioEngine::sharedEngine()->records()) ops.push_back(r.op);
        return ops;
    }

    std::string m_szOldRoot;
    std::string m_szWritable;
};

#endif
