// Paths over any text. Input: UTF-16 units (see unit_reader.h); the first half is the path,
// the rest a second text for the setters.
//
// Nothing reads past a text; rebuilding a parsed path and parsing it again settles within a
// few rounds (each round may only drop what the parts do not keep: a stray trailing dot or
// separator, a root's dot read as an extension's), never growing, never losing the drive or
// the network form, and at the end the parts rebuild to the text; the level walk yields growing
// prefixes of its path and ends; a copied walk goes on as the original does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/path.h"
#include "unit_reader.h"

namespace {

class Probe : public AF_CPath {
public:
    using AF_CPath::AF_CPath;
    using AF_CPath::BuildPath;
    using AF_CPath::SetPath;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

// The full path rebuilt from the parts of a text.
CString Rebuilt(const CString& text) {
    Probe p;
    p.SetPath(text);
    p.BuildPath();
    return p.GetFullPath();
}

void CheckSettles(const CString& text) {
    CString current = Rebuilt(text);
    const int rounds = current.GetLength() + 2;  // each round that changes the text shortens it
    for (int round = 0;; ++round) {
        Check(round <= rounds);
        CString next = Rebuilt(current);
        Check(next.GetLength() <= current.GetLength());
        if (next == current) break;
        // The drive and whether the path is a network path survive every round.
        Probe before(current), after(next);
        Check(before.GetDrive() == after.GetDrive());
        Check(AF_CPath::IsPathUNC(current) == AF_CPath::IsPathUNC(next));
        current = next;
    }
}

void CheckWalk(const CString& text) {
    AF_CPathIterator it(text);
    CString path = text;
    if (path.IsEmpty() || path[path.GetLength() - 1] != u'\\') path += u"\\";
    if (text.IsEmpty() || text.GetLength() > 260) {
        Check(it.Done() && it.Current().IsEmpty());
        return;
    }
    int steps = 0;
    int last = it.Current().GetLength();
    Check(path.Left(last) == it.Current());
    AF_CPathIterator copy;
    while (!it.Done()) {
        if (steps == 1) copy = it;
        CString level = it++;
        if (level.IsEmpty()) break;
        Check(level.GetLength() >= last);
        Check(path.Left(level.GetLength()) == level);
        last = level.GetLength();
        Check(++steps <= path.GetLength() + 1);
    }
    Check(it.Done());
    if (steps > 1) {
        AF_CPathIterator again(text);
        for (int i = 0; i < 1; ++i) again++;
        for (;;) {
            CString a = copy++, b = again++;
            Check(a == b);
            if (a.IsEmpty()) break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    FuzzUnitReader reader(data, size);
    AF_GString units = reader.Units(size);
    std::u16string all;
    for (auto u : units) all.push_back(static_cast<char16_t>(u ? u : u'x'));  // texts end at a NUL
    std::size_t half = all.size() / 2;
    CString text(all.substr(0, half).c_str());
    CString other(all.substr(half).c_str());

    AF_CPath path(text);
    // Parse, rebuild, reparse: a rebuilt path says what its parts say, and rebuilding again
    // settles, each round only dropping what the parts do not keep (a stray trailing dot or
    // separator), so within a few rounds the parts and the text no longer change.
    CheckSettles(text);
    Check(path == AF_CPath(path.GetFullPath()));
    (void)path.GetName();
    (void)path.GetDriveDir();
    (void)AF_CPath::IsMachineName(text);
    (void)AF_CPath::IsShareName(text);
    (void)AF_CPath::IsPathUNC(text);

    AF_CPath edited = path;
    edited.SetName(other);
    edited.SetDriveDir(other);
    edited.SetRoot(other);
    edited.SetExt(other);
    edited.SetDir(other);
    edited.SetDrive(other);
    CheckSettles(edited.GetFullPath());

    CheckWalk(text);
    CheckWalk(other);
    return 0;
}
