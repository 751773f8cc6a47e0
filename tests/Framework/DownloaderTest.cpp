/*
 * Runs the shared file downloader against a local HTTP peer with scripted replies, then checks the
 * layer's events, the files on disk and the requests sent. Transfers go on by themselves, but
 * events reach a layer only while engine frames are stepped, so the tests wait through Until. An
 * event is compared as text with its code first: "2 f.bin 1 1" for a stored file, "3 f.bin 6" for
 * an error. Replies are pushed in the order in which the requests will use them.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "RvFileDowndloader.h"
#include "RvHelpers.h"
#include "VxScheduler.h"
#include "downloader/DownloaderTestFiles.h"
#include "downloader/DownloaderTestLayer.h"
#include "http/HttpTestPeer.h"

namespace {

std::string Md5(const std::string& s) {
    // Room for 32 hex digits and the terminator.
    char sz[33] = {0};
    MakeMD5(s.data(), static_cast<int>(s.size()), sz);
    return sz;
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values, so the character goes through unsigned char first.
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Ok(const std::string& body) {
    return HttpMakeReply("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

// The length counts only the bytes sent now: for "efgh" after a stored "abcd" it is 4, not 8.
std::string Partial(const std::string& body) {
    return HttpMakeReply("206 Partial Content", "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

std::string NotFound() { return HttpMakeReply("404 Not Found", "Content-Length: 0\r\n", ""); }

// Moves the file's access and modification times back, so a test can make a file two hours old
// without waiting.
void SetAge(const std::string& path, long seconds) {
    utimbuf t;
    t.actime = t.modtime = time(nullptr) - seconds;
    utime(path.c_str(), &t);
}

// Matches the header up to its line end, so a range with an upper bound such as "bytes=4-9" does
// not count.
bool HasRange(const std::string& request, int offset) {
    return request.find("Range: bytes=" + std::to_string(offset) + "-\r\n") != std::string::npos;
}

}  // namespace

class DownloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_pDown = RvFileDowndloader::shareFileDownloader();
    }
    // The downloader is shared by the tests, so a request left over here would run on into the
    // next one.
    void TearDown() override {
        // Idle again: nothing queued and the delivery timer asleep.
        EXPECT_TRUE(Until([] { return VxScheduler::sharedScheduler()->isTargetPaused(g_FileDowndloader); }));
        EngineTest::TearDown();
    }
    // Steps frames until the condition holds (at most about 5 s).
    bool Until(const std::function<bool()>& pred) {
        // Each round steps 0.02 s of engine time but sleeps 1 ms of real time, so the engine clock
        // runs well ahead of the wall clock.
        for (int i = 0; i < 5000; ++i) {
            if (pred()) return true;
            VxDriver::stepFrame(0.02f);
            // The transfer does not depend on frames, so it needs real time to move on between
            // checks.
            usleep(1000);
        }
        // Checks once more, because the last step may have made the condition true.
        return pred();
    }
    bool UntilEvents(DownloaderTestLayer& layer, size_t n) {
        // Stops at n events or more, so a surplus event does not hang the wait; the exact
        // comparison of Joined afterwards catches it.
        return Until([&] { return layer.m_vcEvents.size() >= n; });
    }
    // A single-file request for the peer's path into the folder, without unpacking.
    void Single(HttpTestPeer& peer, const std::string& path, const std::string& folder, RvGameLayer* pLayer) {
        m_pDown->SingleFileDownload(const_cast<char*>(Url(peer, path).c_str()), const_cast<char*>(folder.c_str()),
                                    pLayer, false, nullptr);
    }
    std::string Url(HttpTestPeer& peer, const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(peer.Port()) + path;
    }

    RvFileDowndloader* m_pDown = nullptr;
    // The folder and the peer are destroyed after TearDown has waited, so a transfer that is still
    // ending keeps both.
    DownloaderTempDir m_Dir;
    HttpTestPeer m_Peer;
};

TEST_F(DownloaderTest, SingleFileIsStoredUnderNewFoldersAndDeliveredOnTheEngineThread) {
    DownloaderTestLayer layer;
    m_Peer.Push(Ok("hello world"), true);
    std::string folder = m_Dir.Path() + "dl/sub";  // no trailing separator
    EXPECT_EQ(m_pDown->SingleFileDownload(const_cast<char*>(Url(m_Peer, "/files/f.bin").c_str()),
                                          const_cast<char*>(folder.c_str()), &layer, false, nullptr),
              1);
    // Nothing reaches the layer without engine frames.
    ASSERT_TRUE(m_Peer.WaitRequests(1));
    // Gives the transfer time to finish, so an empty event list means that delivery waits for
    // frames and not that the data is late.
    usleep(20000);
    EXPECT_TRUE(layer.m_vcEvents.empty());
    ASSERT_TRUE(UntilEvents(layer, 1));
    EXPECT_EQ(layer.Joined(), "2 f.bin 1 1");
    EXPECT_EQ(DownloaderReadFile(folder + "/f.bin"), "hello world");
    // The data is collected under the .bak name and renamed when complete, so no .bak file may
    // remain.
    EXPECT_FALSE(DownloaderFileExists(folder + "/f.bin.bak"));
    std::string req = m_Peer.Requests()[0];
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(req.rfind("GET /files/f.bin HTTP/1.0\r\n", 0), 0u) << req;
    EXPECT_EQ(req.find("Range:"), std::string::npos);
}

TEST_F(DownloaderTest, ProgressCarriesCountsAndSize) {
    DownloaderTestLayer layer;
    std::string piece(3000, 'p');
    HttpReply reply;
    // The first piece carries the headers and 3000 bytes; with the other two the body reaches the
    // promised 9000.
    reply.pieces = {HttpMakeReply("200 OK", "Content-Length: 9000\r\n", piece), piece, piece};
    reply.close = true;
    m_Peer.Push(reply);
    Single(m_Peer, "/p.bin", m_Dir.Path(), &layer);
    ASSERT_TRUE(UntilEvents(layer, 1));
    EXPECT_EQ(layer.Joined(), "2 p.bin 1 1");
    // How many reports arrive depends on how the network splits the data, so the test checks each
    // report instead of their number.
    ASSERT_FALSE(layer.m_vcProgress.empty());
    int last = 0;
    for (const std::string& p : layer.m_vcProgress) {
        int recv = 0, size = 0, done = -1, count = 0;
        ASSERT_EQ(sscanf(p.c_str(), "1 p.bin %d %d %d %d", &recv, &size, &done, &count), 4) << p;
        // Strictly greater, so a report that repeats the previous count fails.
        EXPECT_GT(recv, last);
        EXPECT_LE(recv, 9000);
        EXPECT_EQ(size, 9000);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(count, 1);
        last = recv;
    }
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "p.bin").size(), 9000u);
}

TEST_F(DownloaderTest, BakFileResumeOutcomes) {
    // A ".bak" of "abcd" aged as given; each request's range flag; the stored file ("" none).
    const struct {
        const char* what;
        long age;
        std::vector<std::string> replies;
        std::vector<bool> ranged;
        const char* events;
        const char* stored;
    } cases[] = {
        {"young: resumed", 1800, {Partial("efgh")}, {true}, "2 f.bin 1 1", "abcdefgh"},
        {"old: fetched whole", 7200, {Ok("abcdefgh")}, {false}, "2 f.bin 1 1", "abcdefgh"},
        {"range ignored: replaced", 0, {Ok("abcdefgh")}, {true}, "2 f.bin 1 1", "abcdefgh"},
        {"refused: restarted once", 0, {NotFound(), Ok("whole")}, {true, false}, "2 f.bin 1 1", "whole"},
        {"refused twice: error 6", 0, {NotFound(), NotFound()}, {true, false}, "3 f.bin 6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, peer and layer, so the .bak file or replies of one cannot
        // affect the next.
        DownloaderTempDir dir;
        HttpTestPeer peer;
        DownloaderTestLayer layer;
        // Four bytes on disk, so a resume has to ask for the rest from offset 4.
        DownloaderWriteFile(dir.Path() + "f.bin.bak", "abcd");
        // The age decides whether the .bak file is used: at 1800 s it is resumed, at 7200 s it is
        // ignored and the file is fetched whole.
        SetAge(dir.Path() + "f.bin.bak", c.age);
        for (const std::string& r : c.replies) peer.Push(r, true);
        Single(peer, "/f.bin", dir.Path(), &layer);
        ASSERT_TRUE(UntilEvents(layer, 1));
        // A 206 reply is appended, "abcd" + "efgh", while a 200 reply to the same ranged request
        // replaces the old bytes. A refusal leads to one more try without a range, and a second
        // refusal to error 6.
        EXPECT_EQ(layer.Joined(), c.events);
        auto reqs = peer.Requests();
        // Must stop the test on a mismatch, since the loop indexes c.ranged by request number.
        ASSERT_EQ(reqs.size(), c.ranged.size());
        for (size_t i = 0; i < reqs.size(); ++i) {
            EXPECT_EQ(HasRange(reqs[i], 4), c.ranged[i]) << i;
            // The check above would miss a range with another offset in a request that should have
            // none; this one finds it.
            EXPECT_EQ(reqs[i].find("Range:") != std::string::npos, c.ranged[i]) << i;
        }
        EXPECT_EQ(DownloaderFileExists(dir.Path() + "f.bin"), c.stored[0] != 0);
        if (c.stored[0]) {
            EXPECT_EQ(DownloaderReadFile(dir.Path() + "f.bin"), c.stored);
        }
    }
}

TEST_F(DownloaderTest, HttpFailureKeepsTheBakFileForALaterResume) {
    DownloaderTestLayer layer;
    // Promises 10 bytes and sends 4, so the transfer ends short and is reported as error 7.
    m_Peer.Push(HttpMakeReply("200 OK", "Content-Length: 10\r\n", "abcd"), true);
    Single(m_Peer, "/f.bin", m_Dir.Path(), &layer);
    ASSERT_TRUE(UntilEvents(layer, 1));
    EXPECT_EQ(layer.Joined(), "3 f.bin 7");
    // The four bytes stay, so a later request can go on from offset 4.
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "f.bin.bak"), "abcd");
    EXPECT_FALSE(DownloaderFileExists(m_Dir.Path() + "f.bin"));
}

TEST_F(DownloaderTest, LocalFailureCodes) {
    // A plain file where a folder is needed, so creating the target folder fails with code 100.
    DownloaderWriteFile(m_Dir.Path() + "blocker", "x");
    // A folder already has the .bak name, so the download file cannot be opened and the code is
    // 101.
    ASSERT_EQ(mkdir((m_Dir.Path() + "b.bin.bak").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_Dir.Path() + "c.bin").c_str(), 0755), 0);
    DownloaderWriteFile(m_Dir.Path() + "c.bin/inside", "x");
    const struct {
        std::string folder;
        const char* path;
        bool served;
        const char* events;
    } cases[] = {
        {m_Dir.Path() + "blocker/", "/a.bin", false, "3 a.bin 100"},
        {m_Dir.Path(), "/b.bin", false, "3 b.bin 101"},
        {m_Dir.Path(), "/c.bin", true, "2 c.bin 1 1"},
        {m_Dir.Path(), "nourl", false, "3 nourl 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        DownloaderTestLayer layer;
        HttpTestPeer peer;
        if (c.served) peer.Push(Ok("data"), true);
        // A path without a leading slash is used as the whole address, which gives a URL that
        // cannot be parsed and error 1.
        std::string url = c.path[0] == '/' ? Url(peer, c.path) : c.path;
        m_pDown->SingleFileDownload(const_cast<char*>(url.c_str()), const_cast<char*>(c.folder.c_str()), &layer,
                                    false, nullptr);
        ASSERT_TRUE(UntilEvents(layer, 1));
        // A rename onto a folder that holds files fails after the download.
        EXPECT_EQ(layer.Joined(), c.served ? "3 c.bin 103" : c.events);
        // The other cases fail before any connection is made, so their peer sees no request.
        EXPECT_EQ(peer.Requests().size(), c.served ? 1u : 0u);
    }
}

TEST_F(DownloaderTest, VersionListFetchesMissingAndDifferingFilesInOrder) {
    DownloaderTestLayer layer;
    DownloaderWriteFile(m_Dir.Path() + "b.txt", "bee");
    DownloaderWriteFile(m_Dir.Path() + "c.txt", "sea");
    // a.txt is missing and b.txt is current. The digest of c.txt fits the local bytes but is in
    // upper case, and the file is fetched all the same, so digests are compared as exact text. The
    // lines end in both styles on purpose of the check: "\r\n" and "\n" must both be accepted.
    std::string list = "sub/a.txt " + Md5("ay") + "\r\nb.txt " + Md5("bee") + "\nc.txt " + Upper(Md5("sea")) + "\n";
    m_Peer.Push(Ok(list), true);
    m_Peer.Push(Ok("ay"), true);
    // Differs from the "sea" on disk, so the last check can tell the replaced file from the old
    // one.
    m_Peer.Push(Ok("sea2"), true);
    std::string url = Url(m_Peer, "/up/ver.txt");
    m_pDown->ResourceUpdate(const_cast<char*>(url.c_str()), const_cast<char*>(m_Dir.Path().c_str()), &layer, false,
                            nullptr);
    ASSERT_TRUE(UntilEvents(layer, 5));
    // The list itself is reported as file 1 of 1. After event 4 the numbering counts the two files
    // to fetch, not the three listed, and event 7 closes the update with the address of the list.
    EXPECT_EQ(layer.Joined(), "2 ver.txt 1 1 | 4 | 2 sub/a.txt 1 2 | 2 c.txt 2 2 | 7 " + url);
    auto reqs = m_Peer.Requests();
    ASSERT_EQ(reqs.size(), 3u);
    // File addresses are built from the folder of the list: /up/ver.txt and sub/a.txt give
    // /up/sub/a.txt.
    EXPECT_EQ(reqs[1].rfind("GET /up/sub/a.txt ", 0), 0u);
    EXPECT_EQ(reqs[2].rfind("GET /up/c.txt ", 0), 0u);
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "sub/a.txt"), "ay");
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "b.txt"), "bee");
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "c.txt"), "sea2");
}

TEST_F(DownloaderTest, VersionListOutcomesWithoutFileDownloads) {
    std::string good = Md5("bee");
    const struct {
        std::string list;
        // What follows the beginning shared by all cases; one bad line rejects the list even when
        // the line before it is valid.
        const char* tail;
    } cases[] = {
        {"b.txt " + good + "\n", "7"},                       // every file current
        {"\r\n\n", "7"},                                     // nothing listed
        {"b.txt " + good + "\nnoblank\n", "3 ver.txt 104"},
        {"x.txt " + good.substr(1) + "\n", "3 ver.txt 104"},  // 31 characters
        {"../x.txt " + good + "\n", "3 ver.txt 104"},         // leaves the folder
        {"/tmp/x.txt " + good + "\n", "3 ver.txt 104"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        DownloaderTempDir dir;
        HttpTestPeer peer;
        DownloaderTestLayer layer;
        // Matches the digest listed for b.txt, so that line alone causes no download.
        DownloaderWriteFile(dir.Path() + "b.txt", "bee");
        peer.Push(Ok(c.list), true);
        std::string url = Url(peer, "/ver.txt");
        m_pDown->ResourceUpdate(const_cast<char*>(url.c_str()), const_cast<char*>(dir.Path().c_str()), &layer,
                                false, nullptr);
        ASSERT_TRUE(UntilEvents(layer, 3));
        // Event 7 ends with the address, which is known only once this case's peer has its port,
        // so it is added here.
        std::string tail = std::string(c.tail) == "7" ? "7 " + url : c.tail;
        EXPECT_EQ(layer.Joined(), "2 ver.txt 1 1 | 4 | " + tail);
        // The list is the only thing requested, in the rejected cases as well.
        EXPECT_EQ(peer.Requests().size(), 1u);
    }
}

TEST_F(DownloaderTest, ArchivesAreUnpackedAndAFailedUnpackDoesNotEndTheUpdate) {
    DownloaderTestLayer layer;
    std::string pack = DownloaderReadFile(DownloaderFixture("pack.zip"));
    // None of the three files exists yet, so any digest of the required 32 characters gets them
    // fetched.
    std::string zero(32, '0');
    // Unpacking is chosen by name, not content: pack.zip.txt is unpacked despite its ending, and
    // bad.zip is tried although it holds no archive.
    std::string list = "pack.zip.txt " + zero + "\nbad.zip " + zero + "\nnext.txt " + zero + "\n";
    m_Peer.Push(Ok(list), true);
    m_Peer.Push(Ok(pack), true);
    m_Peer.Push(Ok("not an archive"), true);
    m_Peer.Push(Ok("next"), true);
    std::string url = Url(m_Peer, "/ver.txt");
    std::string out = m_Dir.Path() + "out";
    m_pDown->ResourceUpdate(const_cast<char*>(url.c_str()), const_cast<char*>(m_Dir.Path().c_str()), &layer, true,
                            const_cast<char*>(out.c_str()));
    ASSERT_TRUE(UntilEvents(layer, 10));
    // Event 5 marks the start of unpacking and 6 its success. bad.zip gets error 105 in place of
    // 6, and next.txt still follows as file 3 of 3.
    EXPECT_EQ(layer.Joined(),
              "2 ver.txt 1 1 | 4 | 2 pack.zip.txt 1 3 | 5 pack.zip.txt | 6 pack.zip.txt | 2 bad.zip 2 3 | "
              "5 bad.zip | 3 bad.zip 105 | 2 next.txt 3 3 | 7 " + url);
    EXPECT_EQ(DownloaderReadFile(out + "/pack/readme.txt"), "packed text");
    // An archive that was unpacked stays in the download folder, while one that failed is removed.
    EXPECT_TRUE(DownloaderFileExists(m_Dir.Path() + "pack.zip.txt"));
    EXPECT_FALSE(DownloaderFileExists(m_Dir.Path() + "bad.zip"));
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "next.txt"), "next");

    // Without the flag an archive is only stored.
    DownloaderTestLayer plain;
    m_Peer.Push(Ok(pack), true);
    Single(m_Peer, "/p.zip", m_Dir.Path(), &plain);
    ASSERT_TRUE(UntilEvents(plain, 1));
    EXPECT_EQ(plain.Joined(), "2 p.zip 1 1");
    EXPECT_FALSE(DownloaderFileExists(m_Dir.Path() + "pack/readme.txt"));
}

TEST_F(DownloaderTest, DestroyedLayersGetNothingAndTheirRequestsEnd) {
    // A second peer for the requests behind the stalled one, so its request list shows whether the
    // queued download was ever sent.
    HttpTestPeer other;
    // Made on the heap so that release can destroy the layers while their requests are still
    // pending.
    DownloaderTestLayer* pRunning = new DownloaderTestLayer();
    DownloaderTestLayer* pQueued = new DownloaderTestLayer();
    HttpReply stall;
    // Promises 100 bytes, sends 10 and then goes silent, which keeps this request running for as
    // long as the test needs.
    stall.pieces = {HttpMakeReply("200 OK", "Content-Length: 100\r\n", "0123456789")};
    stall.stall = true;
    m_Peer.Push(stall);
    Single(m_Peer, "/run.bin", m_Dir.Path(), pRunning);
    Single(other, "/queued.bin", m_Dir.Path(), pQueued);
    // Ten bytes in the .bak file prove that the first request is under way, so the second is still
    // waiting behind it.
    ASSERT_TRUE(Until([&] { return DownloaderReadFile(m_Dir.Path() + "run.bin.bak").size() == 10; }));
    EXPECT_TRUE(pQueued->GetDownloadLayer());  // marked by its request
    // The queued layer goes first; ending the running request earlier could let the queued one
    // start while its layer still exists.
    pQueued->release();
    pRunning->release();

    DownloaderTestLayer after;
    other.Push(Ok("later"), true);
    Single(other, "/after.bin", m_Dir.Path(), &after);
    // The stalled peer never completes its reply, so this event can arrive only if the running
    // request was ended with its layer.
    ASSERT_TRUE(UntilEvents(after, 1));
    EXPECT_EQ(after.Joined(), "2 after.bin 1 1");
    // A single request on this peer means that /queued.bin was dropped without being sent.
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(other.Requests()[0].rfind("GET /after.bin ", 0), 0u);
    EXPECT_FALSE(DownloaderFileExists(m_Dir.Path() + "run.bin"));
    // The bytes received before the stop are kept in the .bak file, as after a failed transfer.
    EXPECT_EQ(DownloaderReadFile(m_Dir.Path() + "run.bin.bak"), "0123456789");
}
