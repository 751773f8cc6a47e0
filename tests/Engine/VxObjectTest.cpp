/*
 * Checks reference counting, the autorelease pool, and the array and string classes built on them.
 * Tracked objects log their destruction, so a joined log of one "delete" entry proves that an
 * object died exactly once and at the expected moment. The tests drain the shared pool directly or
 * step a frame, which drains it at its end.
 */
#include "EngineTestSupport.h"
#include "VxArray.h"
#include "VxString.h"

namespace {
struct Tracked : VxObject {
    explicit Tracked(EventLog* log, const char* name) : m_pLog(log), m_szName(name) {}
    ~Tracked() override { m_pLog->add(std::string("delete ") + m_szName); }
    EventLog* m_pLog;
    std::string m_szName;
};

// Deletes another pending object from its destructor.
struct Owner : VxObject {
    VxObject* m_pOther = nullptr;
    // Deletes without a release, which requires that the other object's count is one. The null
    // default makes this a no-op when no object is set.
    ~Owner() override { delete m_pOther; }
};
}  // namespace

TEST_F(EngineTest, RetainReleaseAndAutoreleaseAtTheDrain) {
    EventLog log;
    Tracked* a = new Tracked(&log, "a");
    EXPECT_EQ(a->retainCount(), 1u);
    // Count 2, then two pending entries for the same object. The drain releases it twice, 2 to 1
    // to 0, and it is deleted once.
    a->retain();
    a->autorelease();
    a->autorelease();
    EXPECT_EQ(a->autoreleaseCount(), 2u);
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_EQ(log.joined(), "delete a");
}

TEST_F(EngineTest, AutoreleasedObjectSurvivesUntilTheEndOfTheFrame) {
    EventLog log;
    (new Tracked(&log, "x"))->autorelease();
    EXPECT_TRUE(log.events.empty());
    VxDriver::stepFrame(0.016f);
    EXPECT_EQ(log.joined(), "delete x");
}

TEST_F(EngineTest, PlainDeleteAtCountOneDropsThePendingAutorelease) {
    EventLog log;
    Tracked* a = new Tracked(&log, "a");
    a->retain();
    a->autorelease();   // the pool's reference
    // Brings the count from 2 to 1 while the pool's entry is still pending; the delete has to
    // withdraw that entry.
    a->release();
    delete a;           // count 1 again, owner deletes it
    VxAutoreleasePool::sharedPool()->drain();   // must not touch a
    EXPECT_EQ(log.joined(), "delete a");
}

TEST_F(EngineTest, ObjectDeletedByAnotherDuringTheDrainIsSkipped) {
    EventLog log;
    Owner* owner = new Owner();
    owner->autorelease();
    Tracked* other = new Tracked(&log, "other");
    other->autorelease();   // the pool holds its one reference; the owner deletes it plainly
    owner->m_pOther = other;
    // owner comes first: its destructor deletes other, whose entry must be dropped.
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_EQ(log.joined(), "delete other");
    EXPECT_EQ(VxAutoreleasePool::sharedPool()->pendingCount(), 0u);
}

TEST_F(EngineTest, ArrayRetainsItsElements) {
    EventLog log;
    VxArray* arr = new VxArray();
    Tracked* a = new Tracked(&log, "a");
    arr->addObject(a);
    a->release();
    EXPECT_EQ(a->retainCount(), 1u);
    // Inserting at 0 moves a to index 1. The string's creating reference is dropped through the
    // array, as no pointer to it was kept.
    arr->insertObject(new VxString("s"), 0);
    static_cast<VxString*>(arr->objectAtIndex(0))->release();
    EXPECT_EQ(arr->count(), 2u);
    EXPECT_EQ(arr->indexOfObject(a), 1u);
    EXPECT_EQ(arr->objectAtIndex(7), nullptr);
    arr->removeObjectAtIndex(9);   // out of range: nothing
    arr->removeObject(a);
    EXPECT_EQ(log.joined(), "delete a");
    EXPECT_STREQ(static_cast<VxString*>(arr->objectAtIndex(0))->getCString(), "s");
    arr->release();
}

TEST_F(EngineTest, StringCreateAndFormat) {
    VxString* s = VxString::createWithFormat("%s-%d", "tile", 13);
    EXPECT_STREQ(s->getCString(), "tile-13");
    EXPECT_TRUE(s->isEqual("tile-13"));
    EXPECT_EQ(VxString::create("42")->intValue(), 42);
    // A null C string yields an empty string object, not a null pointer.
    EXPECT_EQ(VxString::create(nullptr)->length(), 0u);
}
