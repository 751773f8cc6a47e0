/*
 * Starts the built program as a separate process through the Java launcher and judges it only by
 * its exit status and its printed text. The helper puts a shell command together from build-time
 * paths and returns everything the process wrote. The test then walks through that text looking
 * for the start-up messages in order, and for two messages that must not appear.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The main job as run.sh starts it: the Java launcher loads the library and runs its frames.
std::string RunMainJob(const std::string& szArgs) {
    std::string szCmd = std::string(MJ_JAVA_HOME "/bin/java -Djava.library.path=") + MJ_BINARY_DIR "/lib -cp " +
                        MJ_BINARY_DIR "/lib/vxhost.jar com.velmora.common.Launcher --lib " MJ_BINARY_DIR
                        "/lib/libmjgame.so --resources " MJ_RESOURCES_DIR " --writable " MJ_BINARY_DIR
                        "/startup-writable " + szArgs + " 2>&1";
    std::string szOut;
    FILE* pPipe = popen(szCmd.c_str(), "r");
    if (!pPipe) return szOut;
    char szBuf[4096];
    size_t n;
    while ((n = fread(szBuf, 1, sizeof(szBuf), pPipe)) > 0) szOut.append(szBuf, n);
    // The loop above has read up to end of file, so the child isn't cut off by a closed pipe.
    // pclose waits for it and gives its wait status: a non-zero exit or a death by signal fails
    // here.
    EXPECT_EQ(pclose(pPipe), 0) << szOut;
    return szOut;
}

}  // namespace

TEST(StartUpJvm, MainJobShowsEveryPhaseAndTheLogoForFourSeconds) {
    const std::string szOut = RunMainJob("--size 1136x640 --frames 260");
    const std::vector<std::string> vcPhases = {
        "JNI_OnLoad interface version 1.4",
        "nativeInit first surface: set frame size [1136,640]",
        "AppDelegate applicationDidFinishLaunching",
        "RvGameScene hook object registered",
        "GameSceneBase frame interval 1/60 s",
        "GameSceneBase layout file [pt_base_ip5.conf]",
        "GameSceneBase design resolution [1136,640] show all",
        "--try set scene scale win[1136.000000,640.000000] con[1136,640],ContentScaleFactor 1.000000",
        "GameSceneBase IniWebClient game_id[19]",
        "GameSceneBase onEnter lobby view behind the logo screen",
        "LogoLayer onEnter shown, minimum time 4000 ms",
        "LobbyView CallBackLoadResource [0]",
        "LogoLayer PlayPhoneAni phone slides in",
        "LogoLayer PlayPhoneAni animation done",
        "LogoLayer onExit after ",
        "LobbyView CallBackLoadingEnd show the login screen",
        "Launcher: done: 260 frames",
    };
    // Each search begins behind the previous match, so a phase printed too early counts as
    // missing.
    size_t uAt = 0;
    for (const std::string& szPhase : vcPhases) {
        const size_t uFound = szOut.find(szPhase, uAt);
        ASSERT_NE(uFound, std::string::npos) << "missing: " << szPhase << "\n" << szOut;
        uAt = uFound + szPhase.size();
        if (szPhase == "LogoLayer onExit after ") {
            // The phrase ends just before the number, so uAt stands on its first digit and atoi
            // stops at the first non-digit.
            EXPECT_GE(atoi(szOut.c_str() + uAt), 4000) << szOut;
        }
    }
    EXPECT_EQ(szOut.find("VxMessageBox"), std::string::npos) << szOut;
    EXPECT_EQ(szOut.find("cannot load image"), std::string::npos) << szOut;
}
