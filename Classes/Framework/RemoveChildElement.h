#ifndef REMOVE_CHILD_ELEMENT_H
#define REMOVE_CHILD_ELEMENT_H

#include "VxObject.h"

class VxNode;

// One queued removal: the child and the parent it is to leave (null: its parent at removal time).
// Both nodes are retained until the record is gone, so a removal carried out later never reads a
// node that was freed in the meantime.
class RemoveChildElement : public VxObject {
public:
    static RemoveChildElement* create(VxNode* pChild, VxNode* pParent);   // autoreleased
    ~RemoveChildElement() override;

    VxNode* GetChild() const { return m_pChild; }
    VxNode* GetParent() const { return m_pParent; }

private:
    RemoveChildElement(VxNode* pChild, VxNode* pParent);
    VxNode* m_pParent;
    VxNode* m_pChild;
};

#endif
