/*
 * Tests the OLE data-transfer pieces beneath drag and drop: the standard format enumerator, the
 * release of storage media, and the test data object that stands in for a provider. The formats
 * passed around are built by one helper, so a case spells out just the field it varies. Ownership
 * is checked through reference counts and through whether a global memory block is still valid
 * after a release.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qvtest/drag_drop.h"
#include "support/platform_test.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"
#include "win32/ole_data.h"

namespace {

class OleData : public PlatformTest {};

// The defaults describe the usual request: whole content (lindex -1) in a global memory block. The
// target device is null.
FORMATETC Format(UINT cf, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT, LONG lindex = -1) {
    return FORMATETC{static_cast<CLIPFORMAT>(cf), nullptr, aspect, lindex, tymed};
}

TEST_F(OleData, TheStandardEnumeratorWalksSkipsResetsAndClones) {
    const FORMATETC formats[] = {Format(CF_TEXT), Format(CF_UNICODETEXT), Format(RegisterClipboardFormatW(u"QvTab"))};
    IEnumFORMATETC* e = nullptr;
    ASSERT_EQ(SHCreateStdEnumFmtEtc(3, formats, &e), S_OK);
    FORMATETC got[4]{};
    ULONG fetched = 0;
    EXPECT_EQ(e->Next(2, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[1].cfFormat, CF_UNICODETEXT);
    IEnumFORMATETC* clone = nullptr;
    // Two of the three formats have been read, so the clone starts at the third and must stay
    // there while the original moves on.
    ASSERT_EQ(e->Clone(&clone), S_OK);
    EXPECT_EQ(e->Next(4, got, &fetched), S_FALSE);  // only one was left
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(got[0].cfFormat, formats[2].cfFormat);
    EXPECT_EQ(e->Next(2, got, nullptr), E_INVALIDARG);  // more than one without a count
    // The clone kept its own position.
    EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(got[0].cfFormat, formats[2].cfFormat);
    EXPECT_EQ(e->Reset(), S_OK);
    EXPECT_EQ(e->Skip(2), S_OK);
    // After the reset and the first skip one format is left, so skipping two more runs past the
    // end.
    EXPECT_EQ(e->Skip(2), S_FALSE);
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_EQ(SHCreateStdEnumFmtEtc(1, nullptr, &e), E_INVALIDARG);
    EXPECT_EQ(SHCreateStdEnumFmtEtc(0, nullptr, nullptr), E_INVALIDARG);
}

// Counts references without deleting itself, so it can live on the stack and be inspected after
// its last release.
class Holder final : public IUnknown {
public:
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void** o) override {
        *o = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
};

TEST_F(OleData, ReleasingAMediumFreesItsBlockUnlessAHolderKeepsIt) {
    STGMEDIUM owned{};
    owned.tymed = TYMED_HGLOBAL;
    owned.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL block = owned.hGlobal;
    ReleaseStgMedium(&owned);
    // The handle value was saved beforehand, and asking for its flags shows that the block is
    // gone.
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
    EXPECT_EQ(owned.tymed, static_cast<DWORD>(TYMED_NULL));

    Holder holder;
    STGMEDIUM lent{};
    lent.tymed = TYMED_HGLOBAL;
    lent.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 8);
    lent.pUnkForRelease = &holder;
    block = lent.hGlobal;
    ReleaseStgMedium(&lent);
    EXPECT_EQ(holder.refs, 0u);
    // With a holder set, the medium's release goes to the holder and the block survives. This
    // holder does not free it, so the test does.
    EXPECT_NE(GlobalFlags(block), GMEM_INVALID_HANDLE);
    GlobalFree(block);
    ReleaseStgMedium(nullptr);
}

TEST_F(OleData, ATestDataObjectAnswersLikeAProvider) {
    UINT cf = RegisterClipboardFormatW(u"QvTab");
    qvtest::TestDataObject* d = qvtest::TestDataObject::Create();
    const BYTE bytes[] = {9, 8, 7};
    d->SetGlobal(cf, bytes);
    d->OfferBroken(CF_TEXT);

    struct Case {
        FORMATETC format;
        HRESULT query;
    };
    // The rows change one field of a good request at a time, and each kind of mismatch has its own
    // error code. CF_TEXT was offered as broken: the query accepts it, and GetData fails further
    // down.
    const Case cases[] = {
        {Format(cf), S_OK},
        {Format(cf, TYMED_HGLOBAL | TYMED_ISTREAM), S_OK},
        {Format(cf, TYMED_ISTREAM), DV_E_TYMED},
        {Format(cf, TYMED_HGLOBAL, DVASPECT_ICON), DV_E_DVASPECT},
        {Format(cf, TYMED_HGLOBAL, DVASPECT_CONTENT, 0), DV_E_LINDEX},
        {Format(CF_UNICODETEXT), DV_E_FORMATETC},
        {Format(CF_TEXT), S_OK},
    };
    for (const Case& c : cases) {
        FORMATETC f = c.format;
        EXPECT_EQ(d->QueryGetData(&f), c.query) << f.cfFormat << " " << f.tymed;
    }

    FORMATETC f = Format(cf);
    STGMEDIUM m{};
    ASSERT_EQ(d->GetData(&f, &m), S_OK);
    ASSERT_EQ(m.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    // A null holder means that the caller owns the block, so ReleaseStgMedium frees it.
    EXPECT_EQ(m.pUnkForRelease, nullptr);
    ASSERT_EQ(GlobalSize(m.hGlobal), 3u);
    EXPECT_EQ(std::memcmp(GlobalLock(m.hGlobal), bytes, 3), 0);
    GlobalUnlock(m.hGlobal);
    ReleaseStgMedium(&m);
    FORMATETC broken = Format(CF_TEXT);
    EXPECT_EQ(d->GetData(&broken, &m), E_FAIL);

    IEnumFORMATETC* e = nullptr;
    ASSERT_EQ(d->EnumFormatEtc(DATADIR_GET, &e), S_OK);
    FORMATETC listed[3]{};
    ULONG n = 0;
    // Three are requested and two exist, hence S_FALSE. The broken format is listed too.
    EXPECT_EQ(e->Next(3, listed, &n), S_FALSE);
    EXPECT_EQ(n, 2u);
    e->Release();
    EXPECT_EQ(d->EnumFormatEtc(DATADIR_SET, &e), E_NOTIMPL);
    EXPECT_EQ(d->Release(), 0u);
}

}  // namespace
