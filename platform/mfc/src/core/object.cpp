#include "mfc/object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::vector<CRuntimeClass*>& ClassList() {
    static std::vector<CRuntimeClass*> classes;
    return classes;
}
std::mutex& ClassListMutex() {
    static std::mutex m;
    return m;
}

// Class names are ASCII identifiers; a wide name matches when every unit equals its byte.
bool SameName(LPCSTR a, LPCWSTR b) {
    for (; *a && *b; ++a, ++b)
        if (static_cast<unsigned char>(*a) != *b) return false;
    return *a == 0 && *b == 0;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static AFX_CLASSINIT s_initCObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) {
    std::lock_guard lock(ClassListMutex());
    ClassList().push_back(newClass);
}

CRuntimeClass* CObject::GetThisClass() { return &classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    if (!base) return FALSE;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) return nullptr;
    std::lock_guard lock(ClassListMutex());
    for (CRuntimeClass* c : ClassList())
        if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
    if (!className) return nullptr;
    std::lock_guard lock(ClassListMutex());
    for (CRuntimeClass* c : ClassList())
        if (SameName(c->m_lpszClassName, className)) return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}
