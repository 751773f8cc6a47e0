#ifndef AES_CIPHER_H
#define AES_CIPHER_H

#include <stdint.h>

#include <openssl/evp.h>

// Game message cipher: AES-128 with a head block E(0), CBC over the full blocks and ciphertext
// stealing for the tail. The ciphertext is always 16 bytes longer than the plaintext.

// Stored key text (12 characters, zero-filled), loaded from "net_cipher.conf". Read-only.
extern char g_szKey[20];

// The format over an expanded schedule (an AES-128-ECB context without padding, set up for
// encryption or decryption). Both return 0 and store the output length.
int encbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen);
int decbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen);

// The key text's content is not read. keyLen < 16 selects the key built from g_szKey over the
// fill byte, keyLen >= 16 the first 16 bytes of the g_szKey field. Return 0, or -1 when the key
// cannot be built or expanded (aes_dec_r also for an input shorter than 16 bytes).
// out must hold inLen + 16 bytes (enciphering) or inLen - 16 bytes (deciphering).
int aes_enc_r(const char* in, int inLen, const char* keyText, int keyLen, char* out, int32_t* outLen);
int aes_dec_r(const char* in, int inLen, const char* keyText, int keyLen, char* out, int32_t* outLen);

// The same with an output buffer allocated here (new[]; the caller deletes it). On failure
// *out is null.
int aes_enc(const char* in, int inLen, const char* keyText, int keyLen, char** out, int32_t* outLen);
int aes_dec(const char* in, int inLen, const char* keyText, int keyLen, char** out, int32_t* outLen);

#endif
