/*
 * Checks the services around the engine: the settings store, audio requests, notifications,
 * application callbacks and package file access. The store tests work in a temporary folder and
 * imitate a restart by purging the shared instance, so that the next access reads the file again.
 * The other tests call shared objects and compare their records, or an EventLog filled by
 * callbacks, with the expected sequence. As these objects outlive a test, changed settings and
 * registered observers are put back or removed.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "EngineTestSupport.h"
#include "VxApplication.h"
#include "VxFileUtils.h"
#include "VxNotificationCenter.h"
#include "VxSimpleAudioEngine.h"
#include "VxString.h"
#include "VxUserDefault.h"

namespace {
class StoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must be a writable array, because mkdtemp replaces the X characters in place with the
        // name it has made.
        char tmpl[] = "/tmp/vx-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        VxFileUtils::sharedFileUtils()->setWritablePath(dir);
        // Drops an instance that may be bound to another path; the next access opens the store in
        // the new folder.
        VxUserDefault::purgeSharedUserDefault();
    }
    void TearDown() override {
        VxUserDefault::purgeSharedUserDefault();
        // The file goes first, as rmdir removes empty directories only.
        remove((dir + "/UserDefault.xml").c_str());
        rmdir(dir.c_str());
        EngineTest::TearDown();
    }
    std::string dir;
};

struct Observer : VxObject {
    EventLog* m_pLog = nullptr;
    std::string m_szName;
    std::function<void()> onNote;
    void note(VxObject* obj) {
        // The cast yields null both for a missing object and for one that is not a string; either
        // is logged as "-".
        VxString* s = dynamic_cast<VxString*>(obj);
        m_pLog->add(m_szName + ":" + (s ? s->getCString() : "-"));
        // Runs after the log entry, so a test can change the registrations while a post is under
        // way.
        if (onNote) onNote();
    }
};

struct App : VxApplication {
    EventLog* m_pLog;
    bool m_bLaunchOk = true;
    explicit App(EventLog* log) : m_pLog(log) {}
    bool applicationDidFinishLaunching() override {
        m_pLog->add("launch");
        // Changes the shared director, so the test that runs this application sets the interval
        // back at its end.
        setAnimationInterval(1.0 / 30);
        return m_bLaunchOk;
    }
    void applicationDidEnterBackground() override { m_pLog->add("background"); }
    void applicationWillEnterForeground() override { m_pLog->add("foreground"); }
};
}  // namespace

TEST_F(StoreTest, StoredSettingsSurviveARestart) {
    VxUserDefault* ud = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(ud->getStringForKey("key_str_username", "none"), "none");
    EXPECT_EQ(ud->getIntegerForKey("PLAYER_HEAD_IMAGE_INDEX", 7), 7);
    // The value mixes XML special characters with bytes beyond ASCII; it has to come back
    // unchanged through escaping and parsing.
    ud->setStringForKey("key_str_username", "ma <&\"'> \xE9\xBA\xBB");
    ud->setIntegerForKey("PLAYER_HEAD_IMAGE_INDEX", -3);
    ud->setBoolForKey("key_bool_rememberPwd", true);
    ASSERT_TRUE(ud->flush());
    // Set after the flush and not written: purging discards it, which shows that a purge does not
    // save.
    ud->setIntegerForKey("unflushed", 1);
    VxUserDefault::purgeSharedUserDefault();   // restart

    ud = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(ud->getFilePath(), dir + "/UserDefault.xml");
    EXPECT_EQ(ud->getStringForKey("key_str_username"), "ma <&\"'> \xE9\xBA\xBB");
    EXPECT_EQ(ud->getIntegerForKey("PLAYER_HEAD_IMAGE_INDEX"), -3);
    EXPECT_TRUE(ud->getBoolForKey("key_bool_rememberPwd"));
    EXPECT_FALSE(ud->hasKey("unflushed"));
    EXPECT_FALSE(ud->getBoolForKey("missing", false));
}

TEST_F(StoreTest, StoreFileGoesToAWritablePathMadeOnFirstUse) {
    const std::string nested = dir + "/new/dir";
    // Two directory levels are missing here, so a store that made just the last one would fail.
    VxFileUtils::sharedFileUtils()->setWritablePath(nested);
    VxUserDefault::purgeSharedUserDefault();
    VxUserDefault* ud = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(ud->getFilePath(), nested + "/UserDefault.xml");
    ud->setIntegerForKey("k", 5);
    EXPECT_TRUE(ud->flush());
    EXPECT_TRUE(std::ifstream(nested + "/UserDefault.xml").good());
    // Removed from the inside out, since TearDown clears nothing but the store file and folder at
    // the top.
    remove((nested + "/UserDefault.xml").c_str());
    rmdir(nested.c_str());
    rmdir((dir + "/new").c_str());

    // A writable path that cannot be a directory: flush reports the failure.
    std::ofstream(dir + "/UserDefault.xml") << "";
    // The writable path now names a regular file, so no store file can be created beneath it.
    VxFileUtils::sharedFileUtils()->setWritablePath(dir + "/UserDefault.xml");
    VxUserDefault::purgeSharedUserDefault();
    ud = VxUserDefault::sharedUserDefault();
    ud->setIntegerForKey("k", 5);
    EXPECT_FALSE(ud->flush());
    // Drops the instance bound to the unusable path before the path is set back to the temporary
    // folder.
    VxUserDefault::purgeSharedUserDefault();
    VxFileUtils::sharedFileUtils()->setWritablePath(dir);
}

TEST_F(StoreTest, DamagedStoreFileStartsEmpty) {
    // The closing tag is cut short. The item before it must not be half accepted, and a later
    // flush has to replace the damaged text with a file that can be read again.
    std::ofstream(dir + "/UserDefault.xml") << "<userDefaultRoot><item key=\"a\">1</item";
    VxUserDefault* ud = VxUserDefault::sharedUserDefault();
    EXPECT_FALSE(ud->hasKey("a"));
    ud->setIntegerForKey("b", 2);
    EXPECT_TRUE(ud->flush());
    VxUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(VxUserDefault::sharedUserDefault()->getIntegerForKey("b"), 2);
}

TEST_F(EngineTest, AudioRecordsRequestsAndMusicState) {
    VxSimpleAudioEngine* audio = VxSimpleAudioEngine::sharedEngine();
    // The engine is shared, so records from earlier use would shift the indices checked below.
    audio->clearRecords();
    audio->setBackgroundMusicVolume(1.5f);
    audio->playBackgroundMusic("lobby_bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setEffectsVolume(0.25f);
    unsigned int id = audio->playEffect("lobby_btn.mp3");
    audio->stopEffect(id);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    std::vector<std::string> ops;
    // Requests without a file leave a trailing space, as in "musicVolume ".
    for (const VxAudioRecord& r : audio->records()) ops.push_back(r.op + " " + r.file);
    EXPECT_EQ(ops, (std::vector<std::string>{"musicVolume ", "playMusic lobby_bg.mp3", "pauseMusic lobby_bg.mp3",
                                             "resumeMusic lobby_bg.mp3", "effectsVolume ", "playEffect lobby_btn.mp3",
                                             "stopEffect ", "stopMusic lobby_bg.mp3"}));
    EXPECT_FLOAT_EQ(audio->records()[0].volume, 1.0f);   // clamped
    EXPECT_TRUE(audio->records()[1].loop);
    // Record 5 is the effect: it carries the effects volume in force when it was played.
    EXPECT_FLOAT_EQ(audio->records()[5].volume, 0.25f);
    EXPECT_EQ(audio->records()[6].id, id);
}

TEST_F(EngineTest, NotificationsReachObserversSafelyDuringAPost) {
    VxNotificationCenter* nc = VxNotificationCenter::sharedNotificationCenter();
    EventLog log;
    Observer a, b;
    // On the heap, unlike a and b, so that the test can delete it while it is still registered.
    Observer* c = new Observer();
    a.m_pLog = b.m_pLog = c->m_pLog = &log;
    a.m_szName = "a";
    b.m_szName = "b";
    c->m_szName = "c";
    VxString* fixed = VxString::create("reg");
    nc->addObserver(&a, callfuncO_selector(Observer::note), "event_come_to_foreground");
    nc->addObserver(&a, callfuncO_selector(Observer::note), "event_come_to_foreground");   // kept once
    // An object given at registration is what this observer receives: b gets "reg" even when a
    // post carries no object.
    nc->addObserver(&b, callfuncO_selector(Observer::note), "event_come_to_foreground", fixed);
    nc->addObserver(c, callfuncO_selector(Observer::note), "other");
    // While a is being notified, b is still waiting for its turn. Its removal must take effect
    // within the same post, so one observer is reached and "b:" does not appear.
    a.onNote = [nc, &b] { nc->removeObserver(&b, "event_come_to_foreground"); };
    EXPECT_EQ(nc->postNotification("event_come_to_foreground", VxString::create("posted")), 1);
    EXPECT_EQ(log.joined(), "a:posted");
    a.onNote = nullptr;
    nc->addObserver(&b, callfuncO_selector(Observer::note), "event_come_to_foreground", fixed);
    log.clear();
    // No object is posted, so a logs "-". Observer b, registered again after a, comes second.
    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(log.joined(), "a:- b:reg");
    delete c;   // its observer goes with it
    EXPECT_EQ(nc->postNotification("other"), 0);
    // Both are locals, so the shared centre must let go of them before they are destroyed.
    nc->removeAllObservers(&a);
    nc->removeAllObservers(&b);
    EXPECT_EQ(nc->postNotification("event_come_to_foreground"), 0);
}

TEST_F(EngineTest, ApplicationLaunchAndBackgroundHandlers) {
    EventLog log;
    {
        // The scope ends the application's life before the check that the shared pointer is null
        // again.
        App app(&log);
        EXPECT_EQ(VxApplication::sharedApplication(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_DOUBLE_EQ(VxDirector::sharedDirector()->getAnimationInterval(), 1.0 / 30);
        VxDriver::enterBackground();
        VxDriver::enterForeground();
        app.m_bLaunchOk = false;
        // A refused launch makes run return 1 instead of 0; the callback has still run, hence the
        // second "launch".
        EXPECT_EQ(app.run(), 1);
    }
    EXPECT_EQ(VxApplication::sharedApplication(), nullptr);
    VxDriver::enterBackground();   // no application: nothing
    EXPECT_EQ(log.joined(), "launch background foreground launch");
    VxDirector::sharedDirector()->setAnimationInterval(1.0 / 60);
}

TEST_F(EngineTest, MissingPackageFileGivesNullAndLogs) {
    VxFileUtils* fu = VxFileUtils::sharedFileUtils();
    fu->setPackageRoot(MJ_FIXTURES_DIR "/engine");
    // Starts at a non-zero value so that the 0 expected after the failed read shows it was
    // written.
    unsigned long size = 5;
    EXPECT_EQ(fu->getFileData("nothing/here.conf", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(fu->getFileData(nullptr, "rb", &size), nullptr);
    // On Linux a directory can be opened for reading and fails later, at the read, so it needs a
    // case of its own.
    EXPECT_EQ(fu->getFileData(MJ_FIXTURES_DIR "/engine", "rb", &size), nullptr);   // a directory
    ASSERT_FALSE(VxRecord::logLines().empty());
    EXPECT_EQ(VxRecord::logLines().front(), "Get data from file(nothing/here.conf) failed!");
    unsigned char* data = fu->getFileData("single.png", "rb", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 80u);
    // The caller owns the buffer, which is an array and needs the array form of delete.
    delete[] data;
}
