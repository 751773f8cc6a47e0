/*
 * Stands in for audio output by appending one entry per request to a list that grows until
 * clearRecords(). The music calls also keep a file name and two flags, from which the playing
 * query is answered. Effects have no state beyond the id counter and a shared volume, so calls on
 * an effect id just log that id.
 */
#include "VxSimpleAudioEngine.h"

#include <algorithm>

VxSimpleAudioEngine* VxSimpleAudioEngine::sharedEngine() {
    static VxSimpleAudioEngine* s_engine = new VxSimpleAudioEngine();
    return s_engine;
}

void VxSimpleAudioEngine::record(const char* op, const char* file, unsigned int id, bool loop, float volume) {
    // A null file becomes an empty string, so calls without a file can pass nullptr.
    m_vcRecords.push_back({op, file ? file : "", id, loop, volume});
}

void VxSimpleAudioEngine::preloadBackgroundMusic(const char* file) {
    record("preloadMusic", file, 0, false, m_fMusicVolume);
}

void VxSimpleAudioEngine::playBackgroundMusic(const char* file, bool loop) {
    m_szMusic = file ? file : "";
    m_bMusicPlaying = true;
    // New music starts unpaused even if the previous piece was paused.
    m_bMusicPaused = false;
    record("playMusic", file, 0, loop, m_fMusicVolume);
}

void VxSimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_bMusicPlaying = false;
    m_bMusicPaused = false;
    // Logged before the name is cleared, so the entry still tells which music was stopped.
    record("stopMusic", m_szMusic.c_str(), 0, false, m_fMusicVolume);
    if (releaseData) m_szMusic.clear();
}

void VxSimpleAudioEngine::pauseBackgroundMusic() {
    // Without playing music the flag stays as it is, but the request is logged all the same.
    if (m_bMusicPlaying) m_bMusicPaused = true;
    record("pauseMusic", m_szMusic.c_str(), 0, false, m_fMusicVolume);
}

void VxSimpleAudioEngine::resumeBackgroundMusic() {
    // Lifts a pause only; music that was stopped stays stopped.
    m_bMusicPaused = false;
    record("resumeMusic", m_szMusic.c_str(), 0, false, m_fMusicVolume);
}

void VxSimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped and stored before logging, so the entry holds the new volume: 1.5 is logged as 1.
    m_fMusicVolume = std::min(1.0f, std::max(0.0f, volume));
    record("musicVolume", nullptr, 0, false, m_fMusicVolume);
}

unsigned int VxSimpleAudioEngine::playEffect(const char* file, bool loop) {
    // Incremented before use, so the first id is 1 and 0 stays free for requests without an
    // effect.
    unsigned int id = ++m_uNextEffectID;
    record("playEffect", file, id, loop, m_fEffectsVolume);
    return id;
}

void VxSimpleAudioEngine::stopEffect(unsigned int id) { record("stopEffect", nullptr, id, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::pauseEffect(unsigned int id) { record("pauseEffect", nullptr, id, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::resumeEffect(unsigned int id) { record("resumeEffect", nullptr, id, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::pauseAllEffects() { record("pauseAllEffects", nullptr, 0, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::resumeAllEffects() { record("resumeAllEffects", nullptr, 0, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::stopAllEffects() { record("stopAllEffects", nullptr, 0, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::preloadEffect(const char* file) { record("preloadEffect", file, 0, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::unloadEffect(const char* file) { record("unloadEffect", file, 0, false, m_fEffectsVolume); }

void VxSimpleAudioEngine::setEffectsVolume(float volume) {
    m_fEffectsVolume = std::min(1.0f, std::max(0.0f, volume));
    record("effectsVolume", nullptr, 0, false, m_fEffectsVolume);
}
