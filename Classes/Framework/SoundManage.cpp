/*
 * Passes music straight to the engine's audio and sends effects through a queue that a repeating
 * timer empties. The switches are tested when a sound is asked for, not at the tick, so switching
 * sound off also has to empty the queue. The volumes and switches kept here are what
 * GetAllAttribute reports.
 */
#include "SoundManage.h"

#include "VxScheduler.h"
#include "VxSimpleAudioEngine.h"

namespace {
const float kSoundTickInterval = 0.05f;
}

SoundManage* SoundManage::s_pSoundManage = nullptr;

SoundManage* SoundManage::shareSoundManage() {
    if (!s_pSoundManage) {
        s_pSoundManage = new SoundManage();
        VxScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SoundManage::OnVexoSchedulerTimer),
                                                         s_pSoundManage, kSoundTickInterval, false);
    }
    return s_pSoundManage;
}

SoundManage::SoundManage() : m_fMusicVolume(0.5f), m_fSoundVolume(0.5f), m_bMusicOpen(true), m_bSoundOpen(true) {}

// Three effects asked for together start on three successive ticks, the last about 0.1 s after the
// first.
void SoundManage::PlaySoundByFile(const char* szFile) {
    if (!m_bSoundOpen || !szFile) return;
    m_lsSoundFile.push_back(szFile);
}

// A request made while music is off is not remembered; after switching on, the caller has to ask
// again.
void SoundManage::PlayMusicByFile(const char* szFile, bool bLoop) {
    if (!m_bMusicOpen || !szFile) return;
    VxSimpleAudioEngine::sharedEngine()->playBackgroundMusic(szFile, bLoop);
}

void SoundManage::StopAllSound() {
    VxSimpleAudioEngine::sharedEngine()->stopAllEffects();
    // Without this, the next ticks would start the effects still waiting.
    m_lsSoundFile.clear();
}

void SoundManage::StopBackgroundMusic() { VxSimpleAudioEngine::sharedEngine()->stopBackgroundMusic(); }

void SoundManage::SetBackgroundMusicOpen(bool bOpen) {
    m_bMusicOpen = bOpen;
    if (!bOpen) StopBackgroundMusic();
}

void SoundManage::SetSoundOpen(bool bOpen) {
    m_bSoundOpen = bOpen;
    if (!bOpen) StopAllSound();
}

void SoundManage::SetVolumeInfo(float fMusicVolume, float fSoundVolume) {
    m_fMusicVolume = fMusicVolume;
    m_fSoundVolume = fSoundVolume;
    VxSimpleAudioEngine* audio = VxSimpleAudioEngine::sharedEngine();
    audio->setBackgroundMusicVolume(m_fMusicVolume);
    audio->setEffectsVolume(m_fSoundVolume);
}

void SoundManage::SetAllAttribute(float fMusicVolume, float fSoundVolume, bool bMusicOpen, bool bSoundOpen) {
    SetVolumeInfo(fMusicVolume, fSoundVolume);
    SetSoundOpen(bSoundOpen);
    SetBackgroundMusicOpen(bMusicOpen);
}

void SoundManage::GetAllAttribute(float& fMusicVolume, float& fSoundVolume, bool& bMusicOpen, bool& bSoundOpen) {
    fMusicVolume = m_fMusicVolume;
    fSoundVolume = m_fSoundVolume;
    bMusicOpen = m_bMusicOpen;
    bSoundOpen = m_bSoundOpen;
}

void SoundManage::OnVexoSchedulerTimer(float dt) {
    (void)dt;
    if (m_lsSoundFile.empty()) return;
    // Copied because pop_front destroys the stored string before the engine gets the name.
    std::string szFile = m_lsSoundFile.front();
    m_lsSoundFile.pop_front();
    VxSimpleAudioEngine::sharedEngine()->playEffect(szFile.c_str(), false);
}
