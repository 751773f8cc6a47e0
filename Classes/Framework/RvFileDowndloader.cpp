/*
 * Downloads files one request at a time on a worker thread and reports to the requesting layer on
 * the engine thread. AddRequest queues a request; Run takes the front one, and DoRequest fetches
 * its file and, for a resource update, the outdated files its list names. Reports wait as records
 * in m_vcCallBackInfo until the scheduler timer delivers them, one per tick, finding the layer by
 * request number in m_mapReqLayer. That map has no lock, so requests and layer destruction must
 * come from the thread that runs the timer; the two locks guard the request queue and the records.
 */
#include "RvFileDowndloader.h"

#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "RvFileTools.h"
#include "RvGameLayer.h"
#include "RvHelpers.h"
#include "RvHttpClient.h"
#include "RvUnZip.h"
#include "VxScheduler.h"

RvFileDowndloader* g_FileDowndloader = nullptr;
// The front request of the queue while Run works on it, null between requests.
DownloadReqInfo* RvFileDowndloader::m_pNowDownloadInfo = nullptr;
std::deque<CallBackInfo> RvFileDowndloader::m_vcCallBackInfo;
RvMutexLock RvFileDowndloader::m_AsyncCallBackLock;

namespace {

// The HTTP client of the downloads, which also tells whether a reply is a partial one.
class RvDownloadHttpClient : public RvHttpClient {
public:
    // A 206 reply carries only the rest of the file, so its data may follow the bytes already
    // kept.
    bool IsPartialReply() const { return strstr(m_szHeader, "206 Partial Content") != nullptr; }
};

// Shared by all downloads, so the gap between progress reports runs on from one file to the next.
unsigned int g_uLastProgressTime = 0;
bool g_bProgressTimeSet = false;

bool FileExists(const std::string& szPath) {
    struct stat st;
    return stat(szPath.c_str(), &st) == 0;
}

}  // namespace

RvFileDowndloader* RvFileDowndloader::shareFileDownloader() {
    if (!g_FileDowndloader) {
        g_FileDowndloader = new RvFileDowndloader();
        g_FileDowndloader->Start();
    }
    return g_FileDowndloader;
}

RvFileDowndloader::RvFileDowndloader()
    : m_pHttpClient(new RvDownloadHttpClient()), m_pBakFile(nullptr), m_iResumeOffset(0), m_uNextReqID(0) {
    // Run resumes this timer when a request starts, and OnVexoSchedulerTimer pauses it once both
    // queues are empty.
    VxScheduler::sharedScheduler()->scheduleSelector(schedule_selector(RvFileDowndloader::OnVexoSchedulerTimer), this,
                                                     0.0f, true);
    RvGameLayer::SetDownloaderQueue(this);
}

RvFileDowndloader::~RvFileDowndloader() {
    VxScheduler::sharedScheduler()->unscheduleAllForTarget(this);
    RvGameLayer::SetDownloaderQueue(nullptr);
    g_FileDowndloader = nullptr;
    delete m_pHttpClient;
}

int RvFileDowndloader::SingleFileDownload(const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer, bool bUnZip,
                                          const char* szUnZipDir) {
    return AddRequest(REQ_SINGLE_FILE, szUrl, szLocalDir, pLayer, bUnZip, szUnZipDir);
}

int RvFileDowndloader::ResourceUpdate(const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer, bool bUnZip,
                                      const char* szUnZipDir) {
    return AddRequest(REQ_RESOURCE_UPDATE, szUrl, szLocalDir, pLayer, bUnZip, szUnZipDir);
}

int RvFileDowndloader::AddRequest(int iType, const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer,
                                  bool bUnZip, const char* szUnZipDir) {
    DownloadReqInfo req;
    req.m_iType = iType;
    req.m_szUrl = szUrl ? szUrl : "";
    req.m_szLocalDir = szLocalDir ? szLocalDir : "";
    req.m_pLayer = pLayer;
    req.m_bUnZip = bUnZip;
    req.m_szUnZipDir = szUnZipDir ? szUnZipDir : "";
    // Records carry this number instead of the layer pointer, so a record that outlives its layer
    // points at nothing destroyed.
    req.m_uReqID = ++m_uNextReqID;
    // A request without a layer is still queued, but Run drops it without fetching anything.
    if (pLayer) {
        // Its destruction then detaches it, so nothing reaches a destroyed layer.
        pLayer->SetDownloadLayer(true);
        m_mapReqLayer[req.m_uReqID] = pLayer;
    }
    m_DownloadReqLock.Lock();
    m_lstDownloadReq.push_back(req);
    m_DownloadReqLock.UnLock();
    // Means queued, not downloaded; failures arrive later through CallBackDownloadError.
    return 1;
}

void RvFileDowndloader::AsyncRvGameLayerDestory(RvGameLayer* pLayer) {
    if (!pLayer) return;
    m_DownloadReqLock.Lock();
    // Only the running request has a transfer to stop. The loop below also clears its layer, since
    // it stays in the queue while it runs, and from then on NowHasLayer returns false.
    if (m_pNowDownloadInfo && m_pNowDownloadInfo->m_pLayer == pLayer) m_pHttpClient->Stop();
    for (DownloadReqInfo& req : m_lstDownloadReq)
        if (req.m_pLayer == pLayer) req.m_pLayer = nullptr;
    m_DownloadReqLock.UnLock();
    // Records already queued, or queued later, for this layer's requests find no layer.
    for (auto it = m_mapReqLayer.begin(); it != m_mapReqLayer.end();) {
        if (it->second == pLayer)
            it = m_mapReqLayer.erase(it);
        else
            ++it;
    }
}

// The worker asks this before each listed file, for each block of data and before queuing a
// record, which is how it notices that the layer has gone.
bool RvFileDowndloader::NowHasLayer() {
    m_DownloadReqLock.Lock();
    bool bHas = m_pNowDownloadInfo && m_pNowDownloadInfo->m_pLayer;
    m_DownloadReqLock.UnLock();
    return bHas;
}

bool RvFileDowndloader::RequestQueueEmpty() {
    m_DownloadReqLock.Lock();
    bool bEmpty = m_lstDownloadReq.empty();
    m_DownloadReqLock.UnLock();
    return bEmpty;
}

void RvFileDowndloader::Run() {
    for (;;) {
        m_DownloadReqLock.Lock();
        if (m_lstDownloadReq.empty()) {
            m_DownloadReqLock.UnLock();
            // Sleeps after releasing the lock, so other threads can add requests meanwhile.
            usleep(1000);
            continue;
        }
        if (!m_lstDownloadReq.front().m_pLayer) {
            m_lstDownloadReq.pop_front();
            m_DownloadReqLock.UnLock();
            continue;
        }
        // Stays in the queue until it is finished, so RequestQueueEmpty is false and the timer
        // does not pause while records may still come.
        DownloadReqInfo* pReq = &m_lstDownloadReq.front();
        m_pNowDownloadInfo = pReq;
        m_DownloadReqLock.UnLock();

        // Posted because the timer belongs to the engine thread, and before DoRequest so that
        // progress is delivered while the download runs.
        VxScheduler::sharedScheduler()->postToEngineThread([this] { VxScheduler::sharedScheduler()->resumeTarget(this); });
        DoRequest(*pReq);
        // Must be the request's last record, because its delivery forgets the layer, and must be
        // queued while m_pNowDownloadInfo is set, because the request number is read from there.
        AddCallBackInfo(CB_REQ_END, "");

        m_DownloadReqLock.Lock();
        m_pNowDownloadInfo = nullptr;
        m_lstDownloadReq.pop_front();
        m_DownloadReqLock.UnLock();
        usleep(1000);
    }
}

// Splits the URL after its last separator: "a/b/list.txt" gives the base "a/b/" and the name
// "list.txt". The base later prefixes the names read from a list file. False when there is no
// separator.
bool RvFileDowndloader::ParseDownloadReqInfo(DownloadReqInfo& req) {
    if (req.m_szLocalDir.empty() || (req.m_szLocalDir.back() != '\\' && req.m_szLocalDir.back() != '/'))
        req.m_szLocalDir += "/";
    size_t at = req.m_szUrl.rfind('\\');
    // "/" counts only when the URL holds no "\" at all.
    if (at == std::string::npos) at = req.m_szUrl.rfind('/');
    req.m_vcFiles.clear();
    req.m_iDoneCount = 0;
    req.m_iFileCount = 1;
    req.m_iCurFile = 0;
    SingleDownInfo file;
    file.m_szUrl = req.m_szUrl;
    if (at == std::string::npos) {
        file.m_szName = req.m_szUrl;
        req.m_vcFiles.push_back(file);
        return false;
    }
    file.m_szName = req.m_szUrl.substr(at + 1);
    req.m_vcFiles.push_back(file);
    req.m_szBaseUrl = req.m_szUrl.substr(0, at + 1);
    return true;
}

void RvFileDowndloader::DoRequest(DownloadReqInfo& req) {
    if (!ParseDownloadReqInfo(req)) {
        // No separator: the URL names no file and cannot be an HTTP URL.
        AddCallBackInfo(CB_ERROR, req.m_szUrl, RvHttpClient::HTTP_NO_HTTP);
        return;
    }
    // Copied because ParseVerFileInfo clears m_vcFiles, and the name is needed after that.
    std::string szListName = req.m_vcFiles[0].m_szName;
    int iResult = DownloadFileInner(req.m_vcFiles[0].m_szUrl, szListName);
    // A single file is finished here, and a failure has already been reported by
    // DownloadFileInner.
    if (req.m_iType != REQ_RESOURCE_UPDATE || iResult != DOWN_OK) return;

    AddCallBackInfo(CB_VER_FILE_DONE, "");
    std::string szListPath = req.m_szLocalDir + szListName;
    ReplaceStringGap(szListPath);
    if (!ParseVerFileInfo(szListPath)) {
        AddCallBackInfo(CB_ERROR, szListName, DOWN_VER_FILE_FAIL);
        return;
    }
    // The list now holds only files that need fetching. When all are up to date it is empty, and
    // CB_VER_ALL_OK follows at once.
    for (size_t i = 0; i < req.m_vcFiles.size(); ++i) {
        req.m_iCurFile = static_cast<int>(i);
        // A detached request whose stop arrived between two files ends here.
        if (!NowHasLayer()) return;
        // One failed file ends the update. Files already in place match their digest at the next
        // update and are not fetched again.
        if (DownloadFileInner(req.m_vcFiles[i].m_szUrl, req.m_vcFiles[i].m_szName) != DOWN_OK) return;
    }
    AddCallBackInfo(CB_VER_ALL_OK, req.m_szUrl);
}

// Keeps a partial file for resuming until BAK_MAX_AGE_SEC after its last write, then deletes it so
// the download starts afresh. A missing file is no error.
int RvFileDowndloader::CheckLocalBakFile(const std::string& szBakPath) {
    struct stat st;
    if (stat(szBakPath.c_str(), &st) != 0) return DOWN_OK;
    unsigned int uAge = static_cast<unsigned int>(time(nullptr) - st.st_mtime);
    if (uAge > BAK_MAX_AGE_SEC && remove(szBakPath.c_str()) != 0) return DOWN_BAK_DELETE_FAIL;
    return DOWN_OK;
}

// Collects the data in a ".bak" file beside the target and renames it once complete, so a partial
// download does not appear under the final name. Failures are reported here, so callers only need
// to stop.
int RvFileDowndloader::DownloadFileInner(const std::string& szUrl, const std::string& szName) {
    DownloadReqInfo& req = *m_pNowDownloadInfo;
    std::string szLocal = req.m_szLocalDir + szName;
    ReplaceStringGap(szLocal);
    std::string szBak = szLocal + ".bak";

    int iResult = DOWN_OK;
    if (!CheckLocalDir(szBak)) iResult = DOWN_DIR_FAIL;
    if (iResult == DOWN_OK) iResult = CheckLocalBakFile(szBak);
    if (iResult == DOWN_OK) {
        // Append mode creates a missing file and keeps an existing one, with new data going to its
        // end.
        m_pBakFile = fopen(szBak.c_str(), "ab+");
        if (!m_pBakFile) iResult = DOWN_BAK_OPEN_FAIL;
    }
    if (iResult != DOWN_OK) {
        AddCallBackInfo(CB_ERROR, szName, iResult);
        return iResult;
    }

    fseek(m_pBakFile, 0, SEEK_END);
    // The bytes already kept are the resume offset: with 5000 bytes in the file the request
    // continues at 5000, and an empty file asks for everything.
    m_iResumeOffset = static_cast<int>(ftell(m_pBakFile));
    SingleDownInfo& file = req.m_vcFiles[req.m_iCurFile];
    file.m_iRecvSize = 0;
    file.m_iFileSize = 0;
    std::string szFetch = szUrl;
    ReplaceStringGap(szFetch);
    iResult = m_pHttpClient->GetDownloadFile(szFetch.c_str(), this, m_iResumeOffset);
    // Closed before the file is removed or renamed below.
    fclose(m_pBakFile);
    m_pBakFile = nullptr;
    int iOffset = m_iResumeOffset;
    m_iResumeOffset = 0;

    // The server may have refused the offset, so the partial file is deleted and the download
    // starts over. The second run begins with an empty file and offset 0, so it cannot come back
    // to this branch.
    if (iResult == RvHttpClient::HTTP_BAD_STATUS && iOffset > 0) {
        if (remove(szBak.c_str()) != 0) {
            AddCallBackInfo(CB_ERROR, szName, DOWN_BAK_DELETE_FAIL);
            return DOWN_BAK_DELETE_FAIL;
        }
        return DownloadFileInner(szUrl, szName);
    }
    // The partial file is left in place here, so a later attempt can resume it.
    if (iResult != DOWN_OK) {
        AddCallBackInfo(CB_ERROR, szName, iResult);
        return iResult;
    }

    // The old copy goes only now that its replacement is complete.
    if (FileExists(szLocal)) remove(szLocal.c_str());
    if (rename(szBak.c_str(), szLocal.c_str()) != 0) {
        AddCallBackInfo(CB_ERROR, szName, DOWN_BAK_RENAME_FAIL);
        return DOWN_BAK_RENAME_FAIL;
    }
    ++req.m_iDoneCount;
    AddCallBackInfo(CB_FILE_DONE, szName, req.m_iDoneCount, req.m_iFileCount);
    if (req.m_bUnZip && szName.find(".zip") != std::string::npos) {
        AddCallBackInfo(CB_UNZIP_BEGIN, szName);
        if (RvUnZip::UnZip(szLocal.c_str(), req.m_szUnZipDir.c_str()) != RvUnZip::UNZIP_OK) {
            AddCallBackInfo(CB_ERROR, szName, DOWN_UNZIP_FAIL);
            // With the archive gone, a later update finds no local file for it and downloads it
            // again.
            remove(szLocal.c_str());
        } else {
            AddCallBackInfo(CB_UNZIP_OK, szName);
        }
    }
    return DOWN_OK;
}

// Rebuilds m_vcFiles from lines of a name, a space and a digest, keeping the files that are
// missing locally or whose digest differs. With three files listed and one unchanged, two remain
// and m_iFileCount is 2. One malformed line fails the whole list.
bool RvFileDowndloader::ParseVerFileInfo(const std::string& szPath) {
    DownloadReqInfo& req = *m_pNowDownloadInfo;
    req.m_vcFiles.clear();
    RvFileTools reader(szPath.c_str(), true);
    if (!reader.IsFileOpen()) return false;
    std::string szLine;
    while (reader.GetLine(szLine)) {
        // The first space ends the name, so a name containing a space leaves a digest of the wrong
        // length and is refused.
        size_t at = szLine.find(' ');
        if (at == std::string::npos) return false;
        std::string szName = szLine.substr(0, at);
        std::string szDigest = szLine.substr(at + 1);
        // A listed name must stay below the local folder and the base URL.
        if (szDigest.size() != MD5_LEN || !RvUnZip::IsSafeEntryName(szName)) return false;
        std::string szLocal = req.m_szLocalDir + szName;
        ReplaceStringGap(szLocal);
        bool bNeed = true;
        RvFileTools local(nullptr, true);
        // A file that cannot be opened leaves bNeed true and is downloaded.
        if (local.OpenFileExternal(szLocal.c_str())) {
            char szMd5[MD5_LEN + 1] = {0};
            MakeMD5(local.GetFileBuffer(), local.GetFileSize(), szMd5);
            bNeed = szDigest != szMd5;
        }
        if (bNeed) {
            SingleDownInfo file;
            file.m_szUrl = req.m_szBaseUrl + szName;
            file.m_szName = szName;
            req.m_vcFiles.push_back(file);
        }
    }
    req.m_iFileCount = static_cast<int>(req.m_vcFiles.size());
    req.m_iDoneCount = 0;
    return true;
}

// Has to run before the reply's first data block, because the truncation would discard what was
// already written.
void RvFileDowndloader::CallBackFileSize(int iSize) {
    DownloadReqInfo& req = *m_pNowDownloadInfo;
    req.m_vcFiles[req.m_iCurFile].m_iFileSize = iSize;
    // A full reply to a resumed request replaces the partial file instead of following it.
    if (m_iResumeOffset > 0 && m_pBakFile && !static_cast<RvDownloadHttpClient*>(m_pHttpClient)->IsPartialReply()) {
        fflush(m_pBakFile);
        // With 5000 bytes kept and a full reply of 8000, the file ends up with 8000 bytes instead
        // of 13000. If the old bytes cannot be dropped, the transfer is stopped.
        if (ftruncate(fileno(m_pBakFile), 0) != 0) m_pHttpClient->Stop();
        fseek(m_pBakFile, 0, SEEK_SET);
    }
}

void RvFileDowndloader::CallBackFileData(const char* pData, int iLen) {
    DownloadReqInfo& req = *m_pNowDownloadInfo;
    SingleDownInfo& file = req.m_vcFiles[req.m_iCurFile];
    if (m_pBakFile && iLen > 0) {
        fwrite(pData, 1, static_cast<size_t>(iLen), m_pBakFile);
        // Flushed block by block, so what has arrived is in the file for a later resume even if
        // the process ends.
        fflush(m_pBakFile);
    }
    file.m_iRecvSize += iLen;
    unsigned int uNow = GetTime();
    // The very first block only starts the clock, so it gives no progress report.
    if (!g_bProgressTimeSet) {
        g_bProgressTimeSet = true;
        g_uLastProgressTime = uNow;
    }
    bool bHasLayer = NowHasLayer();
    // A stop that came before this download started was cleared by it: stop again.
    if (!bHasLayer) m_pHttpClient->Stop();
    // The unsigned difference stays right when the clock wraps: from 4294967290 to 10 it is 16.
    if (static_cast<unsigned int>(uNow - g_uLastProgressTime) > PROGRESS_GAP_MS && bHasLayer) {
        g_uLastProgressTime = uNow;
        AddCallBackInfo(CB_PROCESS_SIZE, file.m_szName, file.m_iRecvSize, file.m_iFileSize, req.m_iDoneCount,
                        req.m_iFileCount);
    }
}

void RvFileDowndloader::AddCallBackInfo(int iType, const std::string& szName, int iValue1, int iValue2, int iValue3,
                                        int iValue4) {
    // A layer destroyed just after this check is handled on delivery, where the request number no
    // longer finds it.
    if (!NowHasLayer()) return;
    CallBackInfo info;
    info.m_iType = iType;
    info.m_szName = szName;
    info.m_iValue[0] = iValue1;
    info.m_iValue[1] = iValue2;
    info.m_iValue[2] = iValue3;
    info.m_iValue[3] = iValue4;
    info.m_uReqID = m_pNowDownloadInfo->m_uReqID;
    // NowHasLayer has released the request lock by now; the two locks are not held together, so
    // they cannot block each other.
    m_AsyncCallBackLock.Lock();
    m_vcCallBackInfo.push_back(info);
    m_AsyncCallBackLock.UnLock();
}

void RvFileDowndloader::OnVexoSchedulerTimer(float dt) {
    (void)dt;
    m_AsyncCallBackLock.Lock();
    bool bHave = !m_vcCallBackInfo.empty();
    CallBackInfo info;
    if (bHave) {
        // Copied out so that the layer is called without the lock; the worker can go on queuing
        // records during a slow callback.
        info = m_vcCallBackInfo.front();
        m_vcCallBackInfo.pop_front();
    }
    m_AsyncCallBackLock.UnLock();
    if (bHave) DeliverCallBack(info);

    // The request queue first: once it is empty no callback can be queued until the next request,
    // whose start wakes the timer again.
    if (!RequestQueueEmpty()) return;
    m_AsyncCallBackLock.Lock();
    bool bEmpty = m_vcCallBackInfo.empty();
    m_AsyncCallBackLock.UnLock();
    // Waiting records keep the timer running, one tick for each.
    if (bEmpty) VxScheduler::sharedScheduler()->pauseTarget(this);
}

void RvFileDowndloader::DeliverCallBack(const CallBackInfo& info) {
    auto it = m_mapReqLayer.find(info.m_uReqID);
    if (it == m_mapReqLayer.end()) return;
    RvGameLayer* pLayer = it->second;
    // The layer gets a writable copy that lives only for this call, so it must copy the name to
    // keep it.
    std::string szCopy = info.m_szName;
    char* szName = &szCopy[0];
    const int* v = info.m_iValue;
    switch (info.m_iType) {
    case CB_REQ_END:
        // Forgets the finished request, so the map does not grow with every download.
        m_mapReqLayer.erase(it);
        break;
    case CB_PROCESS_SIZE:
        pLayer->CallBackDownloadProcessSize(szName, v[0], v[1], v[2], v[3]);
        break;
    case CB_FILE_DONE:
        pLayer->CallBackDownloadFileDone(szName, v[0], v[1]);
        break;
    case CB_ERROR:
        pLayer->CallBackDownloadError(szName, v[0]);
        break;
    case CB_VER_FILE_DONE:
        pLayer->CallBackDownloadVerFileDone();
        break;
    case CB_UNZIP_BEGIN:
        pLayer->CallBackDownloadUnZipBegin(szName);
        break;
    case CB_UNZIP_OK:
        pLayer->CallBackDownloadUnZipOK(szName);
        break;
    case CB_VER_ALL_OK:
        pLayer->CallBackVerAllDownOK(szName);
        break;
    default:
        break;
    }
}
