#ifndef RV_REMOVE_CHILD_MANAGE_H
#define RV_REMOVE_CHILD_MANAGE_H

class VxArray;
class VxNode;

// Deferred child removal: removals queued during a frame are carried out after it is drawn, in
// queue order, never inside the handler or tick that asked for them.
class RvRemoveChildManage {
public:
    static RvRemoveChildManage* sharedRemoveChildManage();

    // Queues the removal of pChild from pParent (null: from its parent at removal time).
    void RemoveChild(VxNode* pChild, VxNode* pParent);
    // Carries out the queue: a child whose parent is no longer the expected one is left alone.
    void RemoveAllChild();
    unsigned int GetQueuedCount() const;

private:
    RvRemoveChildManage();
    VxArray* m_pRemoveArray;
};

#endif
