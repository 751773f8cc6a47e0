/*
 * Checks how image files become the bytes the engine decodes: a file with a recognised 12-byte
 * head and a payload comes out without the head and with some bytes XORed back, others pass
 * through unchanged, and unreadable ones are replaced by a small built-in PNG. The fixture points
 * the shared file utilities at the image folder, so a bare name is read from the package and a
 * full path from the device. The last test needs no fixture and parses the built-in PNG itself.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RvEncImageLoader.h"
#include "VxCommon.h"
#include "VxFileUtils.h"

namespace {

const std::string kImageDir = std::string(MJ_FIXTURES_DIR) + "/image/";

std::vector<unsigned char> ReadFile(const std::string& szPath) {
    std::ifstream in(szPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The package is the fixture folder; the engine log and boxes start empty.
class EncImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxRecord::setLogEcho(false);
        VxRecord::clear();
        m_szOldRoot = VxFileUtils::sharedFileUtils()->getPackageRoot();
        VxFileUtils::sharedFileUtils()->setPackageRoot(kImageDir);
        VxFileUtils::sharedFileUtils()->setPopupNotify(true);
    }
    void TearDown() override { VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot); }

    // Takes over the array from the loader and releases it with delete[], in the placeholder cases
    // too, so the loader has to return a heap array there as well and not the pointer that
    // GetPlaceholderImage gives.
    static std::vector<unsigned char> Load(const std::string& szPath) {
        // An odd start value: if the loader left the size unwritten, the vector would get a wrong
        // length and the comparison would fail.
        unsigned long uSize = 12345;
        unsigned char* pData = RvEncImageLoader::GetImageData(szPath.c_str(), &uSize);
        std::vector<unsigned char> vcData(pData, pData + uSize);
        delete[] pData;
        return vcData;
    }
    static std::vector<unsigned char> Placeholder() {
        const unsigned char* p = RvEncImageLoader::GetPlaceholderImage();
        return std::vector<unsigned char>(p, p + RvEncImageLoader::GetPlaceholderSize());
    }
    std::string m_szOldRoot;
};

struct LoadCase {
    const char* szFile;
    const char* szExpected;   // file with the bytes the engine must get
};

TEST_F(EncImageLoaderTest, PackageAndDeviceReadsUnscrambleOnlyMarkedFiles) {
    const LoadCase cases[] = {
        {"head12.bin", "head12.bin"},           // head alone: passed on whole
        {"enc13.bin", "enc13.plain"},           // one payload byte, XORed
        {"enc1025.bin", "enc1025.plain"},       // bytes 0 and 1024 XORed
        {"enc2049.bin", "enc2049.plain"},       // and 2048
        {"enc_picture.png", "enc_picture.plain"},
        {"nomark.bin", "nomark.bin"},
        {"version2001.bin", "version2001.bin"},
        {"plain_picture.png", "plain_picture.png"},
    };
    for (const LoadCase& c : cases) {
        std::vector<unsigned char> vcExpected = ReadFile(kImageDir + c.szExpected);
        ASSERT_FALSE(vcExpected.empty()) << c.szExpected;
        EXPECT_EQ(Load(c.szFile), vcExpected) << "package " << c.szFile;
        EXPECT_EQ(Load(kImageDir + c.szFile), vcExpected) << "device " << c.szFile;
    }
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
    // the key really is applied at both ends of the 1024 step
    std::vector<unsigned char> vcRaw = ReadFile(kImageDir + "enc1025.bin");
    std::vector<unsigned char> vcPlain = Load("enc1025.bin");
    // Payload byte n sits at file offset 12 + n, so byte 1024 is read at offset 1036. Bytes 0 and
    // 1024 must differ from the file while byte 1 between them stays the same; a file passed on as
    // it is, or a key applied to each byte, would fail here.
    EXPECT_NE(vcRaw[12], vcPlain[0]);
    EXPECT_EQ(vcRaw[12 + 1], vcPlain[1]);
    EXPECT_NE(vcRaw[12 + 1024], vcPlain[1024]);
}

TEST_F(EncImageLoaderTest, ScramblingIsItsOwnInverse) {
    std::vector<unsigned char> vcPlain = ReadFile(kImageDir + "enc2049.plain");
    std::vector<unsigned char> vcData = vcPlain;
    // The call works in place on the payload without its head. Applied to the plain bytes it must
    // give the file content from offset 12 on, and applied a second time the plain bytes again, as
    // XOR with the same key cancels out.
    RvEncImageLoader::ScramblePayload(vcData.data(), vcData.size());
    std::vector<unsigned char> vcFile = ReadFile(kImageDir + "enc2049.bin");
    EXPECT_EQ(vcData, std::vector<unsigned char>(vcFile.begin() + 12, vcFile.end()));
    RvEncImageLoader::ScramblePayload(vcData.data(), vcData.size());
    EXPECT_EQ(vcData, vcPlain);
}

TEST_F(EncImageLoaderTest, UnreadableImagesGiveThePlaceholder) {
    EXPECT_EQ(Load("missing.png"), Placeholder());
    EXPECT_EQ(Load("empty.png"), Placeholder());
    EXPECT_TRUE(VxRecord::messageBoxes().empty());   // no box from the loader for the package

    std::string szDevice = kImageDir + "missing.png";
    EXPECT_EQ(Load(szDevice), Placeholder());
    ASSERT_EQ(VxRecord::messageBoxes().size(), 1u);
    EXPECT_EQ(VxRecord::messageBoxes()[0].text, "Get data from file(" + szDevice + ") failed!");
    EXPECT_EQ(VxRecord::messageBoxes()[0].title, "Notification");

    EXPECT_EQ(Load(kImageDir + "empty.png"), Placeholder());
    EXPECT_EQ(VxRecord::messageBoxes().size(), 2u);

    VxFileUtils::sharedFileUtils()->setPopupNotify(false);
    // With notification off the failure still gives the placeholder, but the count of boxes stays
    // at 2.
    EXPECT_EQ(Load(kImageDir), Placeholder());   // a directory cannot be read as a file
    EXPECT_EQ(VxRecord::messageBoxes().size(), 2u);
    EXPECT_EQ(Load(""), Placeholder());
}

TEST_F(EncImageLoaderTest, CheckAndroidFileReplacesOnlyScrambledBuffers) {
    std::vector<unsigned char> vcFile = ReadFile(kImageDir + "enc13.bin");
    unsigned long uSize = vcFile.size();
    unsigned char* pBuffer = new unsigned char[uSize];
    memcpy(pBuffer, vcFile.data(), uSize);
    unsigned char* pOut = RvEncImageLoader::CheckAndroidFile(pBuffer, &uSize);   // frees pBuffer
    ASSERT_EQ(uSize, 1u);
    EXPECT_EQ(pOut[0], ReadFile(kImageDir + "enc13.plain")[0]);
    unsigned long uSame = uSize;
    // The buffer is now plain, so the same pointer and size come back and nothing is freed; the
    // array still belongs to the caller, who deletes it below.
    EXPECT_EQ(RvEncImageLoader::CheckAndroidFile(pOut, &uSame), pOut);
    EXPECT_EQ(uSame, 1u);
    delete[] pOut;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Walks the PNG with zlib alone: signature, chunk CRCs, header, inflated pixel row.
TEST(EncImagePlaceholder, IsA154ByteTransparentPngAnIndependentReaderDecodes) {
    const unsigned char* p = RvEncImageLoader::GetPlaceholderImage();
    const size_t uSize = RvEncImageLoader::GetPlaceholderSize();
    ASSERT_EQ(uSize, 154u);
    const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_EQ(memcmp(p, kSignature, 8), 0);
    std::vector<std::string> vcKinds;
    std::vector<unsigned char> vcIdat;
    size_t uPos = 8;
    // A chunk is 4 bytes of length, 4 of kind, the body and 4 of CRC, so at least 12 bytes must
    // remain. IHDR with its 13-byte body starts at 8 and moves the position to 33.
    while (uPos + 12 <= uSize) {
        uint32_t uLen = BigEndian32(p + uPos);
        // Checked before the body is touched, since a wrong length would make the CRC and the copy
        // read past the image.
        ASSERT_LE(uPos + 12 + uLen, uSize);
        std::string szKind(reinterpret_cast<const char*>(p + uPos + 4), 4);
        uint32_t uCrc = static_cast<uint32_t>(crc32(0L, p + uPos + 4, 4 + uLen));
        EXPECT_EQ(uCrc, BigEndian32(p + uPos + 8 + uLen)) << szKind;
        const unsigned char* pBody = p + uPos + 8;
        if (szKind == "IHDR") {
            ASSERT_EQ(uLen, 13u);
            EXPECT_EQ(BigEndian32(pBody), 1u);       // width
            EXPECT_EQ(BigEndian32(pBody + 4), 1u);   // height
            EXPECT_EQ(pBody[8], 8);                  // bit depth
            EXPECT_EQ(pBody[9], 6);                  // RGBA
            EXPECT_EQ(pBody[12], 0);                 // not interlaced
        }
        if (szKind == "IDAT") vcIdat.insert(vcIdat.end(), pBody, pBody + uLen);
        vcKinds.push_back(szKind);
        uPos += 12 + uLen;
    }
    EXPECT_EQ(uPos, uSize);
    ASSERT_FALSE(vcKinds.empty());
    EXPECT_EQ(vcKinds.front(), "IHDR");
    EXPECT_EQ(vcKinds.back(), "IEND");
    unsigned char szRow[16];
    // Going in it is the room in szRow, coming out the bytes unpacked. One RGBA pixel gives 5: a
    // filter byte and 4 channels.
    uLongf uRowLen = sizeof(szRow);
    ASSERT_EQ(uncompress(szRow, &uRowLen, vcIdat.data(), vcIdat.size()), Z_OK);
    const unsigned char kRow[5] = {0x00, 0xff, 0xff, 0xff, 0x00};   // filter none, white, alpha 0
    ASSERT_EQ(uRowLen, 5u);
    EXPECT_EQ(memcmp(szRow, kRow, 5), 0);
}

}  // namespace
