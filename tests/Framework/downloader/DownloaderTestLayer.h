/*
 * Turns download callbacks into text that a test can compare as one string. The overrides put
 * their arguments behind a fixed digit; all but the size progress go through Add into m_vcEvents,
 * so the order of the lines is the order of the calls.
 */
#ifndef DOWNLOADER_TEST_LAYER_H
#define DOWNLOADER_TEST_LAYER_H

#include <string>
#include <vector>

#include "RvGameLayer.h"

// Records every download callback as a line "<kind> <arguments...>"; progress lines apart.
class DownloaderTestLayer : public RvGameLayer {
public:
    std::vector<std::string> m_vcEvents;
    std::vector<std::string> m_vcProgress;

    void CallBackDownloadProcessSize(char* szFile, int iValue1, int iValue2, int iValue3, int iValue4) override {
        // Kept out of m_vcEvents so that Joined() does not depend on how many progress calls
        // arrive.
        m_vcProgress.push_back("1 " + std::string(szFile) + " " + std::to_string(iValue1) + " " +
                               std::to_string(iValue2) + " " + std::to_string(iValue3) + " " + std::to_string(iValue4));
    }
    void CallBackDownloadFileDone(char* szFile, int iValue1, int iValue2) override {
        Add("2 " + std::string(szFile) + " " + std::to_string(iValue1) + " " + std::to_string(iValue2));
    }
    void CallBackDownloadError(char* szFile, int iError) override {
        Add("3 " + std::string(szFile) + " " + std::to_string(iError));
    }
    void CallBackDownloadVerFileDone() override { Add("4"); }
    void CallBackDownloadUnZipBegin(char* szFile) override { Add("5 " + std::string(szFile)); }
    void CallBackDownloadUnZipOK(char* szFile) override { Add("6 " + std::string(szFile)); }
    void CallBackVerAllDownOK(char* szFile) override { Add("7 " + std::string(szFile)); }

    std::string Joined() const {
        std::string s;
        // The separator goes in only once s has text: events "4" and "7 a.zip" give "4 | 7 a.zip".
        for (const auto& e : m_vcEvents) s += (s.empty() ? "" : " | ") + e;
        return s;
    }

private:
    void Add(const std::string& e) { m_vcEvents.push_back(e); }
};

#endif
