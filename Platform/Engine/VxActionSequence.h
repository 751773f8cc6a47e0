#ifndef VX_ACTION_SEQUENCE_H
#define VX_ACTION_SEQUENCE_H

#include <cstddef>
#include <vector>

#include "VxActionInterval.h"

// Runs its parts one after the other on the same node (timing rules 4 to 6 in VxActionInterval.h).
// The parts are retained; its duration is the sum of theirs.
class VxSequence : public VxActionInterval {
public:
    ~VxSequence() override;
    // The parts in order; the list ends with a null. Autoreleased.
    static VxSequence* create(VxActionInterval* first, ...);
    static VxSequence* createWithActions(const std::vector<VxActionInterval*>& actions);   // nulls skipped

    void startWithTarget(VxNode* target) override;
    void update(float t) override { advanceToProgress(t); }
    double advance(double dt) override;

private:
    explicit VxSequence(const std::vector<VxActionInterval*>& actions);
    static float totalDuration(const std::vector<VxActionInterval*>& actions);

    std::vector<VxActionInterval*> m_vcActions;
    std::size_t m_uCurrent = 0;
};

#endif
