#ifndef RV_ENC_IMAGE_LOADER_H
#define RV_ENC_IMAGE_LOADER_H

// The image files the system ships are scrambled: a 12-byte head ("vlmr", int32 LE 2000, 4 bytes
// not examined) before the image, whose bytes at offsets 0, 1024, 2048, ... are XORed with the
// scramble table (entry offset mod 256). Other files are passed on whole. Every buffer returned is
// a new[] array the caller frees with delete[].
class RvEncImageLoader {
public:
    // The bytes the engine decodes for an image path, never null: a path beginning with "/" is read
    // from the device, any other from the package; what cannot be read gives the placeholder image.
    static unsigned char* GetImageData(const char* szPath, unsigned long* pSize);
    // Reads and unscrambles a device file; null (size 0) when it cannot be read.
    static unsigned char* GetImageDataFromFile(const char* szPath, unsigned long* pSize);
    // Unscrambles the bytes of a whole file: a scrambled buffer is replaced by a new buffer of its
    // payload (the old one is freed), anything else comes back unchanged.
    static unsigned char* CheckAndroidFile(unsigned char* pBuffer, unsigned long* pSize);

    // Whether the bytes begin with a scrambled head and have a payload.
    static bool IsEncHead(const unsigned char* pData, unsigned long uSize);
    // XORs the payload bytes at offsets 0, 1024, ... (scrambling and unscrambling alike).
    static void ScramblePayload(unsigned char* pData, unsigned long uSize);

    // The built-in 1x1 transparent PNG returned for unreadable images.
    static const unsigned char* GetPlaceholderImage();
    static unsigned long GetPlaceholderSize();

    static const int kEncHeadSize = 12;
    static const int kEncStep = 1024;
};

#endif
