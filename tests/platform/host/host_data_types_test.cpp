// The controller's data types through the host services: collection, enumerator and their
// reference counting, and the failures a caller must handle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/collections_test_support.h"
#include "qvtest/host.h"
#include "qvtest/reset.h"
#include "support/platform_test.h"

namespace {

using qvtest::host::CountedKind;
using qvtest::host::LiveObjects;
using qvtest::host::ReferenceCount;

// Gives each test a controller with three data types, of which LREAL is unsupported. The pointers
// kept here are borrowed: the model holds the one reference to each object, so a test does not
// release them, and takes its own reference if it needs an object after its removal or a platform
// reset.
class HostDataTypesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        controller = qvtest::host::AddController(u"Line_3");
        dint = qvtest::host::AddDataType(controller, u"DINT");
        qvtest::host::AddDataType(controller, u"LREAL", false);
        qvtest::host::AddDataType(controller, u"TIMER");
    }

    struct Listed {
        CString name;
        BOOL supported;
        bool operator==(const Listed&) const = default;
    };

    // Walks the types the way a caller does, releasing everything it takes.
    std::vector<Listed> ListTypes() {
        std::vector<Listed> listed;
        JmDataTypeCollection* collection = nullptr;
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // macros.
        EXPECT_EQ(controller->GetCollection(&collection), S_OK);
        JmDataTypeEnumerator* enumerator = nullptr;
        EXPECT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
        JmDataType* type = nullptr;
        // Next answers S_FALSE at the end, which SUCCEEDED would accept as success, so the loop
        // compares with S_OK.
        while (enumerator->Next(&type) == S_OK) {
            CString name;
            EXPECT_EQ(type->GetName(&name), S_OK);
            listed.push_back({name, type->IsSupported()});
            type->Release();
        }
        // Next clears its output at the end; otherwise type would still point at the last object,
        // already released.
        EXPECT_EQ(type, nullptr);
        enumerator->Release();
        collection->Release();
        return listed;
    }

    JmController* controller = nullptr;
    JmDataType* dint = nullptr;
};

TEST_F(HostDataTypesTest, EnumeratorGivesEveryTypeInOrderWithItsSupportedFlag) {
    std::vector<Listed> expected{{u"DINT", TRUE}, {u"LREAL", FALSE}, {u"TIMER", TRUE}};
    EXPECT_EQ(ListTypes(), expected);
    // Everything taken was given back.
    EXPECT_EQ(LiveObjects(CountedKind::Collection), 0);
    EXPECT_EQ(LiveObjects(CountedKind::Enumerator), 0);
    // The one reference is the model's own, so a higher count would mean that the walk leaked one.
    EXPECT_EQ(ReferenceCount(controller), 1u);
    EXPECT_EQ(ReferenceCount(dint), 1u);
}

TEST_F(HostDataTypesTest, EnumeratorStaysAtItsEndAndResetsToTheStart) {
    JmDataTypeCollection* collection = nullptr;
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    EXPECT_EQ(collection->GetCount(), 3);
    JmDataTypeEnumerator* enumerator = nullptr;
    ASSERT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
    JmDataType* type = nullptr;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(enumerator->Next(&type), S_OK);
        type->Release();
    }
    EXPECT_EQ(enumerator->Next(&type), S_FALSE);
    // Asking again past the end neither wraps around nor turns into an error.
    EXPECT_EQ(enumerator->Next(&type), S_FALSE);
    EXPECT_EQ(enumerator->Reset(), S_OK);
    ASSERT_EQ(enumerator->Next(&type), S_OK);
    EXPECT_EQ(type, dint);
    EXPECT_EQ(ReferenceCount(dint), 2u);  // the model's and ours
    type->Release();
    enumerator->Release();
    collection->Release();
}

TEST_F(HostDataTypesTest, AddRefAndReleaseCountEnumerators) {
    JmDataTypeCollection* collection = nullptr;
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    JmDataTypeEnumerator* enumerator = nullptr;
    ASSERT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
    collection->Release();  // the enumerator does not need its collection
    EXPECT_EQ(LiveObjects(CountedKind::Collection), 0);
    // Creation gave the first reference, so AddRef makes two and the object lives until the second
    // Release returns 0.
    EXPECT_EQ(enumerator->AddRef(), 2u);
    EXPECT_EQ(enumerator->Release(), 1u);
    EXPECT_EQ(LiveObjects(CountedKind::Enumerator), 1);
    EXPECT_EQ(enumerator->Release(), 0u);
    EXPECT_EQ(LiveObjects(CountedKind::Enumerator), 0);
}

TEST_F(HostDataTypesTest, AnEnumeratorKeepsItsControllerAliveAfterTheModelIsReset) {
    JmDataTypeCollection* collection = nullptr;
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    JmDataTypeEnumerator* enumerator = nullptr;
    ASSERT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
    collection->Release();
    // From here on the fixture's controller and dint are not used; the enumerator's reference is
    // what keeps the controller and its types alive.
    qvtest::ResetPlatform();
    JmDataType* type = nullptr;
    ASSERT_EQ(enumerator->Next(&type), S_OK);
    CString name;
    EXPECT_EQ(type->GetName(&name), S_OK);
    EXPECT_EQ(name, CString(u"DINT"));
    type->Release();
    enumerator->Release();
    // Releasing the enumerator lets the controller and its types go too.
    EXPECT_EQ(LiveObjects(CountedKind::Object), 0);
}

TEST_F(HostDataTypesTest, InjectedFailuresAreReturnedAndLeaveNoObject) {
    qvtest::host::SetCollectionFailure(controller, E_OUTOFMEMORY);
    // A non-null start value proves that the failing call itself clears the output.
    JmDataTypeCollection* collection = reinterpret_cast<JmDataTypeCollection*>(1);
    EXPECT_EQ(controller->GetCollection(&collection), E_OUTOFMEMORY);
    EXPECT_EQ(collection, nullptr);

    // S_OK withdraws the first failure. That has to happen before the next check, since an
    // enumerator is obtained through a collection.
    qvtest::host::SetCollectionFailure(controller, S_OK);
    qvtest::host::SetEnumeratorFailure(controller, E_FAIL);
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    JmDataTypeEnumerator* enumerator = reinterpret_cast<JmDataTypeEnumerator*>(1);
    EXPECT_EQ(collection->CreateEnumerator(&enumerator), E_FAIL);
    EXPECT_EQ(enumerator, nullptr);
    // A failed CreateEnumerator leaves the caller's reference to the collection in place, so it is
    // still released.
    collection->Release();
    EXPECT_EQ(LiveObjects(CountedKind::Enumerator), 0);
}

// Unlike the calls that return objects, a failing GetName does not clear its output, so a caller
// must check the result before using the text.
TEST_F(HostDataTypesTest, AnUnreadableNameFailsAndLeavesTheTextAlone) {
    qvtest::host::SetNameFailure(dint, E_FAIL);
    CString name(u"previous");
    EXPECT_EQ(dint->GetName(&name), E_FAIL);
    EXPECT_EQ(name, CString(u"previous"));
    qvtest::host::SetNameFailure(dint, S_OK);
    EXPECT_EQ(dint->GetName(&name), S_OK);
    EXPECT_EQ(name, CString(u"DINT"));
}

TEST_F(HostDataTypesTest, NullOutputsAreRefused) {
    EXPECT_EQ(controller->GetCollection(nullptr), E_POINTER);
    EXPECT_EQ(dint->GetName(nullptr), E_POINTER);
    EXPECT_EQ(dint->GetController(nullptr), E_POINTER);
    JmDataTypeCollection* collection = nullptr;
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    EXPECT_EQ(collection->CreateEnumerator(nullptr), E_POINTER);
    JmDataTypeEnumerator* enumerator = nullptr;
    ASSERT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
    EXPECT_EQ(enumerator->Next(nullptr), E_POINTER);
    enumerator->Release();
    collection->Release();
}

TEST_F(HostDataTypesTest, TenThousandTypesEnumerateInOrder) {
    JmController* big = qvtest::host::AddController(u"Big");
    for (int i = 0; i < 10000; ++i) {
        CString name;
        name.Format(u"UDT_%05d", i);
        // Types whose index is a multiple of 7 are unsupported, so index 0 is listed with FALSE
        // and 9999, with remainder 3, with TRUE.
        qvtest::host::AddDataType(big, name, i % 7 != 0);
    }
    // ListTypes reads the fixture's controller, so that is pointed at the large one.
    controller = big;
    std::vector<Listed> listed = ListTypes();
    ASSERT_EQ(listed.size(), 10000u);
    EXPECT_EQ(listed[0], (Listed{u"UDT_00000", FALSE}));
    EXPECT_EQ(listed[9999], (Listed{u"UDT_09999", TRUE}));
}

// ---- objects and their controller --------------------------------------------------

TEST_F(HostDataTypesTest, ObjectsAnswerTheirControllerWithAReference) {
    JmComponent* tag = qvtest::host::AddComponent(controller, u"Motor_Run");
    JmObject* plain = qvtest::host::AddPlainObject(controller);
    for (JmObject* object : {static_cast<JmObject*>(tag), plain, static_cast<JmObject*>(controller),
                             static_cast<JmObject*>(dint)}) {
        JmController* owner = nullptr;
        EXPECT_EQ(object->GetController(&owner), S_OK);
        EXPECT_EQ(owner, controller);
        // One reference is the model's and one was just added by GetController. Releasing it
        // inside the loop brings the count back to 1 for the next object; the controller answers
        // with itself and is counted the same way.
        EXPECT_EQ(ReferenceCount(controller), 2u);
        owner->Release();
    }
    EXPECT_EQ(dynamic_cast<JmComponent*>(plain), nullptr);
    EXPECT_NE(dynamic_cast<JmComponent*>(static_cast<JmObject*>(tag)), nullptr);
}

TEST_F(HostDataTypesTest, AnObjectThatLeftItsControllerHasNone) {
    JmComponent* tag = qvtest::host::AddComponent(controller, u"Valve");
    // RemoveObject drops the model's reference, so the test takes its own to keep the tag usable.
    tag->AddRef();
    qvtest::host::RemoveObject(tag);
    // Starts non-null so that the check below shows the failing call clearing it.
    JmController* owner = controller;
    EXPECT_EQ(tag->GetController(&owner), E_FAIL);
    EXPECT_EQ(owner, nullptr);

    // A removed data type is no longer enumerated.
    qvtest::host::RemoveObject(dint);
    EXPECT_EQ(ListTypes(), (std::vector<Listed>{{u"LREAL", FALSE}, {u"TIMER", TRUE}}));

    // An object held past the reset outlives its controller and knows it.
    JmComponent* held = qvtest::host::AddComponent(controller, u"Pump");
    held->AddRef();
    qvtest::ResetPlatform();
    EXPECT_EQ(held->GetController(&owner), E_FAIL);
    held->Release();
    tag->Release();
    // The test's own references kept tag and held alive through removal and reset, so both
    // releases come before this count.
    EXPECT_EQ(LiveObjects(CountedKind::Object), 0);
}

}  // namespace
