#ifndef RV_FILE_DOWNDLOADER_H
#define RV_FILE_DOWNDLOADER_H

#include <stdio.h>

#include <deque>
#include <list>
#include <map>
#include <string>

#include "DownloadReqInfo.h"
#include "IFileDownloader.h"
#include "IRvGameLayerQueue.h"
#include "RvMutexLock.h"
#include "RvThread.h"
#include "VxObject.h"

class RvHttpClient;
class RvGameLayer;

// Background file downloader: a worker thread fetches requested files over HTTP with resume
// through a ".bak" file beside each file, optionally unpacks ".zip" archives, and reports to the
// requesting layer on the engine thread. Requests, detaching and delivery happen on the engine
// thread; downloads and the sink run on the worker. The engine object comes first so that the
// scheduler's member calls need no pointer adjustment.
class RvFileDowndloader : public VxObject, public RvThread, public IFileDownloader, public IRvGameLayerQueue {
public:
    enum {
        REQ_SINGLE_FILE = 0,
        REQ_RESOURCE_UPDATE = 1,
    };
    // Result of one file: 0, an RvHttpClient code (1 to 11), or one of these.
    enum {
        DOWN_OK = 0,
        DOWN_DIR_FAIL = 100,
        DOWN_BAK_OPEN_FAIL = 101,
        DOWN_BAK_DELETE_FAIL = 102,
        DOWN_BAK_RENAME_FAIL = 103,
        DOWN_VER_FILE_FAIL = 104,
        DOWN_UNZIP_FAIL = 105,
    };
    enum {
        CB_REQ_END = 0,
        CB_PROCESS_SIZE = 1,
        CB_FILE_DONE = 2,
        CB_ERROR = 3,
        CB_VER_FILE_DONE = 4,
        CB_UNZIP_BEGIN = 5,
        CB_UNZIP_OK = 6,
        CB_VER_ALL_OK = 7,
    };
    enum {
        BAK_MAX_AGE_SEC = 3600,
        PROGRESS_GAP_MS = 50,
        MD5_LEN = 32,
    };

    // The singleton; the first call (on the engine thread) creates it and starts the worker.
    static RvFileDowndloader* shareFileDownloader();

    // Queue a request; both return 1. A null unzip folder is stored as empty. The layer is marked
    // as a download layer (SetDownloadLayer).
    int SingleFileDownload(const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer, bool bUnZip,
                           const char* szUnZipDir);
    int ResourceUpdate(const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer, bool bUnZip,
                       const char* szUnZipDir);
    // Nothing more reaches the layer; its running download ends with RvHttpClient::HTTP_STOPPED.
    void AsyncRvGameLayerDestory(RvGameLayer* pLayer) override;

    void CallBackFileSize(int iSize) override;
    void CallBackFileData(const char* pData, int iLen) override;

    void Run() override;
    // Delivery of one queued callback per frame; paused while both queues are empty.
    void OnVexoSchedulerTimer(float dt);

    static DownloadReqInfo* m_pNowDownloadInfo;
    static std::deque<CallBackInfo> m_vcCallBackInfo;
    static RvMutexLock m_AsyncCallBackLock;

protected:
    RvFileDowndloader();
    ~RvFileDowndloader() override;

    int AddRequest(int iType, const char* szUrl, const char* szLocalDir, RvGameLayer* pLayer, bool bUnZip,
                   const char* szUnZipDir);
    // False when the URL holds no separator and thus names no file.
    bool ParseDownloadReqInfo(DownloadReqInfo& req);
    void DoRequest(DownloadReqInfo& req);
    int DownloadFileInner(const std::string& szUrl, const std::string& szName);
    int CheckLocalBakFile(const std::string& szBakPath);
    bool ParseVerFileInfo(const std::string& szPath);
    void AddCallBackInfo(int iType, const std::string& szName, int iValue1 = 0, int iValue2 = 0, int iValue3 = 0,
                         int iValue4 = 0);
    bool NowHasLayer();
    bool RequestQueueEmpty();
    void DeliverCallBack(const CallBackInfo& info);

    RvHttpClient* m_pHttpClient;
    std::list<DownloadReqInfo> m_lstDownloadReq;   // nodes stay in place while others are added
    RvMutexLock m_DownloadReqLock;
    FILE* m_pBakFile;
    int m_iResumeOffset;                           // of the download in progress
    unsigned int m_uNextReqID;                     // engine thread
    std::map<unsigned int, RvGameLayer*> m_mapReqLayer;   // engine thread: layers of live requests
};

extern RvFileDowndloader* g_FileDowndloader;

#endif
