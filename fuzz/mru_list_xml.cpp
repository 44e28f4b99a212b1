// Arbitrary stored paths and "SampleMru.txt" bytes through the recent-file list's
// "mruList.xml": the file is written, keeps its fixed head, tail and line ends, parses with
// libxml2, and every slot's three attributes read back as the split of its path (or sample),
// characters XML cannot hold shown as U+FFFD.
//
// Input: one byte of slot count (1 to 8), the sample file's bytes up to a 0xFF 0xFE pair, then
// UTF-16LE paths separated by zero units, one per slot.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frames/dialogs/recent_file_list.h"
#include "mfc/afxwin.h"
#include "mfc/file.h"
#include "qvtest/reset.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr std::size_t kMaxInput = 1 << 13;
constexpr LPCWSTR kSection = u"Recent File List";

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// What a reader sees of the text: UTF-8, with U+FFFD for what XML cannot hold.
std::string Expected(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFF;
        }
        PutUtf8(out, IsXmlChar(c) ? c : 0xFFFD);
    }
    return out;
}

struct Parts {
    std::u16string name, extension, folder;
};

Parts Split(const std::u16string& path) {
    Parts p;
    const std::size_t slash = path.rfind(u'\\');
    const std::size_t fileStart = slash == std::u16string::npos ? 0 : slash + 1;
    p.folder = path.substr(0, fileStart);
    const std::u16string file = path.substr(fileStart);
    const std::size_t dot = file.rfind(u'.');
    if (dot == std::u16string::npos) {
        p.extension = file;
    } else {
        p.name = file.substr(0, dot);
        p.extension = file.substr(dot + 1);
    }
    for (char16_t& c : p.extension)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return p;
}

std::string Attribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    Check(value != nullptr);
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    static std::unique_ptr<CWinApp> app;
    static int runs = 0;
    if (++runs % 512 == 1) {
        app.reset();
        qvtest::ResetPlatform();
        app = std::make_unique<CWinApp>(u"Fuzz");
        app->SetRegistryKey(u"QvFuzz");
        CreateDirectoryW(u"C:\\Start", nullptr);
    }
    const int slots = 1 + data[0] % 8;
    std::size_t at = 1;
    std::string sample;
    for (; at < size; ++at) {
        if (data[at] == 0xFF && at + 1 < size && data[at + 1] == 0xFE) {
            at += 2;
            break;
        }
        sample.push_back(static_cast<char>(data[at]));
    }
    {
        CFile f(u"C:\\Start\\SampleMru.txt", CFile::modeCreate | CFile::modeWrite);
        f.Write(sample.data(), static_cast<UINT>(sample.size()));
    }
    std::vector<std::u16string> stored(static_cast<std::size_t>(slots));
    std::size_t slot = 0;
    for (; at + 1 < size && slot < stored.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(data[at] | data[at + 1] << 8);
        if (unit == 0) {
            ++slot;
        } else {
            stored[slot].push_back(unit);
        }
    }
    app->WriteProfileString(kSection, nullptr, nullptr);
    for (int i = 0; i < slots; ++i) {
        CString entry;
        entry.Format(u"File%d", i + 1);
        if (!stored[static_cast<std::size_t>(i)].empty())
            app->WriteProfileString(kSection, entry, stored[static_cast<std::size_t>(i)].c_str());
    }

    AF_CRecentFileList list(0xE110, kSection, u"File%d", slots, 30, CString(u"C:\\Start\\"), CString(u"C:\\S\\"));
    std::unique_ptr<CString[]> samples(list.GetStartPageSampleMrus());
    Check(list.WriteXmlMruList() == TRUE);

    std::string xml;
    {
        CFile f(u"C:\\Start\\mruList.xml", CFile::modeRead);
        xml.resize(static_cast<std::size_t>(f.GetLength()));
        f.Read(xml.data(), static_cast<UINT>(xml.size()));
    }
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\r<mruList>\n\r";
    Check(xml.compare(0, head.size(), head) == 0);
    Check(xml.size() >= 10 && xml.compare(xml.size() - 10, 10, "</mruList>") == 0);

    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    Check(doc != nullptr);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    Check(root && std::string(reinterpret_cast<const char*>(root->name)) == "mruList");
    int nextSample = 0;
    int seen = 0;
    for (xmlNodePtr node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        Check(seen < slots);
        std::u16string path = stored[static_cast<std::size_t>(seen)];
        if (path.empty()) path = Text(samples[nextSample++]);
        const Parts parts = Split(path);
        Check(Attribute(node, "name") == Expected(parts.name));
        Check(Attribute(node, "extension") == Expected(parts.extension));
        Check(Attribute(node, "path") == Expected(parts.folder));
        ++seen;
    }
    Check(seen == slots);
    return 0;
}
