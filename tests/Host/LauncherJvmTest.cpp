/*
 * Starts the Java launcher in a child process and judges it by exit status and printed text. Each
 * test builds an argument list, runLauncher quotes it into a shell command and collects the
 * output, and expectInOrder or a plain search checks the messages. As the launcher has its own
 * process, its crash shows up as a failed check and does not end the test run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct RunResult {
    // Stays -1 when popen fails or the command does not exit normally, which no real exit code (0
    // to 255) can equal.
    int status = -1;
    std::string output;
};

// Wraps an argument in single quotes for the shell. A quote inside closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs the launcher as run.sh does, with the given extra arguments; output is stdout and stderr.
RunResult runLauncher(const std::vector<std::string>& extra, const std::string& lib = MJ_BINARY_DIR "/lib/libmjgame.so") {
    std::string cmd = quote(MJ_JAVA) + " -Djava.library.path=" + quote(MJ_BINARY_DIR "/lib") + " -cp " +
                      quote(MJ_HOST_JAR) + " com.velmora.common.Launcher --lib " + quote(lib) + " --resources " +
                      quote(MJ_RESOURCES_DIR) + " --writable " + quote(MJ_BINARY_DIR "/launcher-writable");
    for (const std::string& arg : extra) cmd += " " + quote(arg);
    cmd += " 2>&1";
    RunResult result;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return result;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), pipe)) > 0) result.output.append(buf, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it is unpacked here.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Every needle appears, in the given order.
void expectInOrder(const std::string& output, const std::vector<std::string>& needles) {
    // Start of the text still to be searched. It moves past each match, so one message cannot
    // satisfy two needles.
    size_t at = 0;
    for (const std::string& needle : needles) {
        size_t found = output.find(needle, at);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << needle << "\n" << output;
        at = found + needle.size();
    }
}

}  // namespace

TEST(LauncherJvm, RunsTheLibraryThroughItsPhases) {
    // Frames count from 0, so 6 frames allow events up to frame 5. The summary adds up as 6 x
    // 0.016667 = 0.100 s, down, move and up as 3 touches, and the first surface plus the one
    // created again as 2.
    RunResult run = runLauncher({"--size", "800x480", "--frames", "6", "--answer", "GetOsVersion=5.0",
                                 "--script", "1:down 3 10 20; 2:move 3 15 25; 3:up 3 15 25; 4:back; 5:surface"});
    EXPECT_EQ(run.status, 0) << run.output;
    expectInOrder(run.output, {
        "Launcher: load library " MJ_BINARY_DIR "/lib/libmjgame.so",
        "VxJniHelper setJavaVM",
        "GetOsVersion=5.0",
        "Launcher: paths: resources " MJ_RESOURCES_DIR,
        "Launcher: renderer init 800x480",
        "nativeInit first surface: set frame size [800,480]",
        "Launcher: frames: 6 at dt 0.016667 s on thread GLThread",
        "Launcher: frame 1: touch down 3 (10.0, 20.0)",
        "Launcher: frame 2: touch move 3 (15.0, 25.0)",
        "Launcher: frame 3: touch up 3 (15.0, 25.0)",
        "Launcher: frame 4: back key",
        "Launcher: frame 5: surface lost",
        "Launcher: renderer init 800x480 (surface created again)",
        "nativeInit drawing context recreated [800,480]",
        "Launcher: done: 6 frames, 0.100 s simulated, 2 surface(s), 3 touch event(s), 1 back key(s), 0 host call(s)",
    });
}

TEST(LauncherJvm, BadArgumentsAndAMissingLibraryGiveAClearResult) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--size", "960"}, 2, "bad --size '960'"},
        {{"--frames", "many"}, 2, "bad --frames 'many'"},
        {{"--dt", "0"}, 2, "bad --dt '0'"},
        {{"--script", "1:jump"}, 2, "unknown script command 'jump'"},
        {{"--script", "2:down 1 5"}, 2, "want down ID X Y"},
        {{"--frames", "5", "--script", "5:back"}, 2, "script event at frame 5 is past the last frame 4"},
        {{"--answer", "=x"}, 2, "bad --answer '=x'"},
        {{"--bogus", "1"}, 2, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        RunResult run = runLauncher(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Bad options are refused before the library load is announced.
        EXPECT_EQ(run.output.find("load library"), std::string::npos) << run.output;
    }
    // Here the options are valid, so the run gets as far as the load and ends with 1 instead of 2.
    RunResult missing = runLauncher({"--frames", "1"}, MJ_BINARY_DIR "/lib/no-such-lib.so");
    EXPECT_EQ(missing.status, 1) << missing.output;
    expectInOrder(missing.output, {"Launcher: load library", "Launcher: cannot load the library"});
}
