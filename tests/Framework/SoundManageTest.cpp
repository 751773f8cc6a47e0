/*
 * Tests the process-wide sound service against the records of the audio engine. Effect requests go
 * into a queue and a 0.05 s tick starts one of them at a time, while music requests reach the
 * engine at once; each kind has its own switch and volume. The fixture brings the service to known
 * defaults and aligns the clock to a tick, so the tests can name the exact frame in which an
 * effect starts. The last test checks the first creation of the service in a separate process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "SoundManage.h"
#include "VxScheduler.h"
#include "VxSimpleAudioEngine.h"

namespace {

const float kFrame = 0.01f;   // five frames per sound tick

// The service is process-wide: every scenario starts from its defaults, with the frame clock
// standing right after one of its ticks.
class SoundManageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_pSound = SoundManage::shareSoundManage();
        m_pSound->SetAllAttribute(0.5f, 0.5f, false, false);   // drops what an earlier scenario left
        m_pSound->SetAllAttribute(0.5f, 0.5f, true, true);
        Audio()->clearRecords();
        m_pSound->PlaySoundByFile("align.mp3");
        // A tick falls within five frames, so ten are ample; stopping as soon as the effect
        // appears leaves the clock right after a tick, and the next one comes five frames later.
        for (int i = 0; i < 10 && PlayedEffects().empty(); ++i) VxDriver::stepFrame(kFrame);
        ASSERT_EQ(PlayedEffects(), std::vector<std::string>{"align.mp3"});
        Audio()->clearRecords();
    }

    static VxSimpleAudioEngine* Audio() { return VxSimpleAudioEngine::sharedEngine(); }

    static std::vector<std::string> PlayedEffects() {
        std::vector<std::string> files;
        for (const VxAudioRecord& r : Audio()->records())
            if (r.op == "playEffect") files.push_back(r.file);
        return files;
    }

    static std::vector<std::string> Ops() {
        std::vector<std::string> ops;
        // Requests without a file, such as stopAllEffects, appear by their name alone.
        for (const VxAudioRecord& r : Audio()->records()) ops.push_back(r.file.empty() ? r.op : r.op + " " + r.file);
        return ops;
    }

    // Steps n frames and gives, per effect started, "<frame>:<file>" (frames counted from 1).
    static std::vector<std::string> StepAndCollect(int n) {
        std::vector<std::string> started;
        for (int frame = 1; frame <= n; ++frame) {
            // Only records added by this frame are looked at, which ties each start to its frame;
            // the count begins again at 1 with every call.
            size_t before = Audio()->records().size();
            VxDriver::stepFrame(kFrame);
            const std::vector<VxAudioRecord>& recs = Audio()->records();
            for (size_t i = before; i < recs.size(); ++i) {
                if (recs[i].op != "playEffect") continue;
                EXPECT_FALSE(recs[i].loop) << recs[i].file;
                started.push_back(std::to_string(frame) + ":" + recs[i].file);
            }
        }
        return started;
    }

    SoundManage* m_pSound = nullptr;
};

TEST_F(SoundManageTest, BurstInOneFrameStartsOnePerTickInOrder) {
    // Two frames into the five-frame period the next tick is three frames away, so starts at 3, 8
    // and 13 show that the tick runs on its own clock and not from the request. The repeated
    // tile.mp3 is played again, not merged.
    VxDriver::stepFrames(2, kFrame);
    m_pSound->PlaySoundByFile("tile.mp3");
    m_pSound->PlaySoundByFile("lobby_btn.mp3");
    m_pSound->PlaySoundByFile("tile.mp3");
    EXPECT_TRUE(Audio()->records().empty());   // nothing starts in the frame they were asked
    // The first at the next tick (3 frames on), the rest 0.05 s apart, then silence.
    std::vector<std::string> expected = {"3:tile.mp3", "8:lobby_btn.mp3", "13:tile.mp3"};
    EXPECT_EQ(StepAndCollect(30), expected);
}

TEST_F(SoundManageTest, EffectsAskedAcrossTicksKeepTheirOrder) {
    m_pSound->PlaySoundByFile("a.mp3");
    m_pSound->PlaySoundByFile("b.mp3");
    std::vector<std::string> started = StepAndCollect(5);   // one tick: a starts
    m_pSound->PlaySoundByFile("c.mp3");
    std::vector<std::string> rest = StepAndCollect(15);
    started.insert(started.end(), rest.begin(), rest.end());
    // The second call counts from 1 again: overall a starts in frame 5, b in 10 and c in 15, so c
    // waits behind b, which was queued before it.
    std::vector<std::string> expected = {"5:a.mp3", "5:b.mp3", "10:c.mp3"};
    EXPECT_EQ(started, expected);
}

TEST_F(SoundManageTest, SoundOffStopsEffectsDropsTheQueueAndReplaysNothing) {
    m_pSound->PlaySoundByFile("a.mp3");
    m_pSound->PlaySoundByFile("b.mp3");
    m_pSound->PlaySoundByFile("c.mp3");
    VxDriver::stepFrames(5, kFrame);   // a started, b and c wait
    ASSERT_EQ(PlayedEffects(), std::vector<std::string>{"a.mp3"});
    Audio()->clearRecords();

    // Switching off makes one engine call; b and c vanish from the queue without any record of
    // their own.
    m_pSound->SetSoundOpen(false);
    EXPECT_EQ(Ops(), std::vector<std::string>{"stopAllEffects"});
    m_pSound->PlaySoundByFile("d.mp3");   // ignored while off
    EXPECT_TRUE(StepAndCollect(20).empty());

    m_pSound->SetSoundOpen(true);
    EXPECT_TRUE(StepAndCollect(20).empty());   // nothing dropped comes back
    m_pSound->PlaySoundByFile("e.mp3");
    EXPECT_EQ(StepAndCollect(5), std::vector<std::string>{"5:e.mp3"});

    float fMusic, fSound;
    bool bMusic, bSound;
    m_pSound->GetAllAttribute(fMusic, fSound, bMusic, bSound);
    EXPECT_TRUE(bSound);
}

TEST_F(SoundManageTest, StopAllSoundEmptiesTheQueueButKeepsSoundOn) {
    m_pSound->PlaySoundByFile("a.mp3");
    m_pSound->PlaySoundByFile("b.mp3");
    m_pSound->StopAllSound();
    EXPECT_EQ(Ops(), std::vector<std::string>{"stopAllEffects"});
    EXPECT_TRUE(StepAndCollect(15).empty());
    // The sound switch was not touched, so a new request is taken without turning it on again.
    m_pSound->PlaySoundByFile("c.mp3");
    EXPECT_EQ(StepAndCollect(5), std::vector<std::string>{"5:c.mp3"});
}

TEST_F(SoundManageTest, MusicStartsAtOnceAndItsSwitchStopsButNeverRestartsIt) {
    m_pSound->PlayMusicByFile("bg_lobby.mp3", true);
    ASSERT_EQ(Audio()->records().size(), 1u);   // at once, not on a tick
    EXPECT_EQ(Audio()->records()[0].op, "playMusic");
    EXPECT_TRUE(Audio()->records()[0].loop);
    EXPECT_TRUE(Audio()->isBackgroundMusicPlaying());

    m_pSound->SetBackgroundMusicOpen(false);
    EXPECT_FALSE(Audio()->isBackgroundMusicPlaying());
    // The ignored request is not kept either: after the switch is on again and 20 frames have
    // passed, no music plays until the next PlayMusicByFile.
    m_pSound->PlayMusicByFile("bg_game.mp3", false);   // ignored while off
    m_pSound->SetBackgroundMusicOpen(true);
    VxDriver::stepFrames(20, kFrame);
    EXPECT_FALSE(Audio()->isBackgroundMusicPlaying());
    std::vector<std::string> expected = {"playMusic bg_lobby.mp3", "stopMusic bg_lobby.mp3"};
    EXPECT_EQ(Ops(), expected);

    m_pSound->PlayMusicByFile("bg_game.mp3", false);
    EXPECT_TRUE(Audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(Audio()->getBackgroundMusic(), "bg_game.mp3");
    EXPECT_FALSE(Audio()->records().back().loop);

    m_pSound->StopBackgroundMusic();
    EXPECT_FALSE(Audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManageTest, MusicAndSoundSwitchesAreIndependent) {
    m_pSound->PlayMusicByFile("bg.mp3", true);
    m_pSound->SetSoundOpen(false);
    EXPECT_TRUE(Audio()->isBackgroundMusicPlaying());

    m_pSound->SetSoundOpen(true);
    m_pSound->SetBackgroundMusicOpen(false);
    m_pSound->PlaySoundByFile("a.mp3");
    EXPECT_EQ(StepAndCollect(5), std::vector<std::string>{"5:a.mp3"});
}

TEST_F(SoundManageTest, VolumesApplyThroughSetVolumeInfoAndCarryIntoLaterRequests) {
    m_pSound->SetVolumeInfo(0.25f, 0.75f);
    ASSERT_EQ(Audio()->records().size(), 2u);
    EXPECT_EQ(Audio()->records()[0].op, "musicVolume");
    EXPECT_FLOAT_EQ(Audio()->records()[0].volume, 0.25f);
    EXPECT_EQ(Audio()->records()[1].op, "effectsVolume");
    EXPECT_FLOAT_EQ(Audio()->records()[1].volume, 0.75f);

    m_pSound->PlayMusicByFile("bg.mp3", true);
    m_pSound->PlaySoundByFile("a.mp3");
    VxDriver::stepFrames(5, kFrame);
    ASSERT_EQ(Audio()->records().size(), 4u);
    // The stored volumes travel with each request: records 2 and 3 are the music and the effect,
    // after the two volume calls.
    EXPECT_FLOAT_EQ(Audio()->records()[2].volume, 0.25f);
    EXPECT_EQ(Audio()->records()[3].op, "playEffect");
    EXPECT_FLOAT_EQ(Audio()->records()[3].volume, 0.75f);

    float fMusic = 0, fSound = 0;
    bool bMusic = false, bSound = false;
    m_pSound->GetAllAttribute(fMusic, fSound, bMusic, bSound);
    EXPECT_FLOAT_EQ(fMusic, 0.25f);
    EXPECT_FLOAT_EQ(fSound, 0.75f);
}

TEST_F(SoundManageTest, SetAllAttributeAppliesVolumesThenSoundThenMusic) {
    struct Case {
        bool bMusicOpen;
        bool bSoundOpen;
        std::vector<std::string> ops;   // after the two volume requests
    };
    // Sound is switched before music, so the row with both off lists stopAllEffects first; a
    // switch that stays on adds no call.
    const Case cases[] = {
        {true, true, {}},
        {true, false, {"stopAllEffects"}},
        {false, true, {"stopMusic bg.mp3"}},
        {false, false, {"stopAllEffects", "stopMusic bg.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.bMusicOpen ? "on" : "off") + ", sound " + (c.bSoundOpen ? "on" : "off"));
        // Undoes the switches of the row before, since requests made while a switch is off are
        // ignored.
        m_pSound->SetAllAttribute(0.5f, 0.5f, true, true);
        m_pSound->PlayMusicByFile("bg.mp3", true);
        m_pSound->PlaySoundByFile("a.mp3");
        m_pSound->PlaySoundByFile("b.mp3");
        Audio()->clearRecords();

        m_pSound->SetAllAttribute(0.2f, 0.9f, c.bMusicOpen, c.bSoundOpen);
        std::vector<std::string> expected = {"musicVolume", "effectsVolume"};
        expected.insert(expected.end(), c.ops.begin(), c.ops.end());
        EXPECT_EQ(Ops(), expected);
        EXPECT_EQ(Audio()->isBackgroundMusicPlaying(), c.bMusicOpen);

        float fMusic = 0, fSound = 0;
        // Started from the opposite of the expected values, so a getter that writes nothing would
        // fail.
        bool bMusic = !c.bMusicOpen, bSound = !c.bSoundOpen;
        m_pSound->GetAllAttribute(fMusic, fSound, bMusic, bSound);
        EXPECT_FLOAT_EQ(fMusic, 0.2f);
        EXPECT_FLOAT_EQ(fSound, 0.9f);
        EXPECT_EQ(bMusic, c.bMusicOpen);
        EXPECT_EQ(bSound, c.bSoundOpen);

        // The queued effects play only when sound stayed on.
        std::vector<std::string> played = c.bSoundOpen ? std::vector<std::string>{"a.mp3", "b.mp3"}
                                                       : std::vector<std::string>{};
        // 15 frames hold three ticks, enough for the two queued effects, so the queue is empty
        // again for the next row.
        VxDriver::stepFrames(15, kFrame);
        EXPECT_EQ(PlayedEffects(), played);
    }
}

TEST_F(SoundManageTest, ServiceAndItsTickOutliveFramesAndSceneChanges) {
    EXPECT_EQ(SoundManage::shareSoundManage(), m_pSound);
    runScene();
    VxDriver::stepFrames(10, kFrame);
    VxDirector::sharedDirector()->end();
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_EQ(SoundManage::shareSoundManage(), m_pSound);
    // A count of 1 after the drain means one owner is left; a service held by the pool alone would
    // be gone by now.
    EXPECT_EQ(m_pSound->retainCount(), 1u);
    VxScheduler* scheduler = VxScheduler::sharedScheduler();
    EXPECT_TRUE(scheduler->isScheduled(schedule_selector(SoundManage::OnVexoSchedulerTimer), m_pSound));
    EXPECT_FALSE(scheduler->isTargetPaused(m_pSound));
    m_pSound->PlaySoundByFile("a.mp3");
    EXPECT_EQ(StepAndCollect(5), std::vector<std::string>{"5:a.mp3"});
}

// First use, in a process of its own: defaults, the tick scheduled unpaused, no volume applied.
int CheckFirstUse() {
    VxSimpleAudioEngine* audio = VxSimpleAudioEngine::sharedEngine();
    // Counted before this function first asks for the service, so an engine call made by its
    // creation shows up in check 4.
    size_t before = audio->records().size();
    SoundManage* sound = SoundManage::shareSoundManage();
    // Each check returns its own number, which becomes the exit code and tells which one failed.
    if (SoundManage::shareSoundManage() != sound) return 1;
    VxScheduler* scheduler = VxScheduler::sharedScheduler();
    if (!scheduler->isScheduled(schedule_selector(SoundManage::OnVexoSchedulerTimer), sound)) return 2;
    if (scheduler->isTargetPaused(sound)) return 3;
    if (audio->records().size() != before) return 4;
    float fMusic = 0, fSound = 0;
    bool bMusic = false, bSound = false;
    sound->GetAllAttribute(fMusic, fSound, bMusic, bSound);
    if (fMusic != 0.5f || fSound != 0.5f || !bMusic || !bSound) return 5;
    // The volumes in force stay the engine's own until SetVolumeInfo.
    sound->PlaySoundByFile("a.mp3");
    // No fixture has run for this function, so it sets the manual clock and resumes the director
    // itself before stepping frames.
    VxTime::useManualClock();
    VxDirector::sharedDirector()->resume();
    VxDriver::stepFrames(5, kFrame);
    if (audio->records().size() != before + 1 || audio->records().back().op != "playEffect") return 6;
    // The effect carries the engine's volume of 1.0 although the service reports 0.5: the stored
    // defaults are not pushed to the engine by themselves.
    if (audio->records().back().volume != audio->getEffectsVolume() || audio->getEffectsVolume() != 1.0f) return 7;
    return 0;
}

TEST(SoundManageFirstUse, CreatesTheTickAndAppliesNoVolume) {
    // The threadsafe style starts the test binary anew for the child process, so the service has
    // not been created by an earlier test and really is used for the first time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(CheckFirstUse()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
