// The XML writer building the control-state document of a 100,000-node tree, against libxml2's
// text writer producing the same document (in UTF-8) in the same run. Texts and numbers are
// prepared beforehand, so both sides measure only the writing.
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>

#include <string>
#include <vector>

#include "foundation/xml_writer.h"

namespace {

struct Node {
    AF_GString text, number, level;
    std::string text8, number8, level8;
};

AF_GString Wide(const std::string& ascii) {
    AF_GString s;
    for (char c : ascii) s.push_back(static_cast<unsigned short>(static_cast<unsigned char>(c)));
    return s;
}

const std::vector<Node>& Nodes() {
    static const std::vector<Node> nodes = [] {
        std::vector<Node> v;
        v.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            Node n;
            n.text8 = "Program_" + std::to_string(i / 50) + "/Tag_" + std::to_string(i) + " & <DINT>";
            n.number8 = std::to_string(i);
            n.level8 = std::to_string(i % 50 == 0 ? 0 : 1);
            n.text = Wide(n.text8);
            n.number = Wide(n.number8);
            n.level = Wide(n.level8);
            v.push_back(std::move(n));
        }
        return v;
    }();
    return nodes;
}

void BM_QvXmlWriter(benchmark::State& state) {
    const auto& nodes = Nodes();
    AF_GString tree = Wide("TrkTreeList"), node = Wide("TrkListNode"), text = Wide("Text");
    AF_GString number = Wide("number"), level = Wide("level");
    std::size_t size = 0;
    for (auto _ : state) {
        QV_CXmlWriter writer;
        writer.WriteXMLDeclaration();
        writer.WriteStartElement(tree);
        for (const Node& n : nodes) {
            writer.WriteStartElement(node);
            AF_GString numberValue = n.number, levelValue = n.level;
            writer.WriteAttributeString(&number, &numberValue);
            writer.WriteAttributeString(&level, &levelValue);
            writer.CloseOpenedElement();
            writer.WriteStartElement(text);
            writer.WriteElementString(n.text);
            writer.WriteEndElement();
            writer.WriteEndElement();
        }
        writer.Close();
        size = writer.ToString().size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["units"] = static_cast<double>(size);
}
BENCHMARK(BM_QvXmlWriter)->Unit(benchmark::kMillisecond);

void BM_Libxml2TextWriter(benchmark::State& state) {
    const auto& nodes = Nodes();
    std::size_t size = 0;
    for (auto _ : state) {
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
        xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
        xmlTextWriterStartElement(writer, BAD_CAST "TrkTreeList");
        for (const Node& n : nodes) {
            xmlTextWriterStartElement(writer, BAD_CAST "TrkListNode");
            xmlTextWriterWriteAttribute(writer, BAD_CAST "number", BAD_CAST n.number8.c_str());
            xmlTextWriterWriteAttribute(writer, BAD_CAST "level", BAD_CAST n.level8.c_str());
            xmlTextWriterWriteElement(writer, BAD_CAST "Text", BAD_CAST n.text8.c_str());
            xmlTextWriterEndElement(writer);
        }
        xmlTextWriterEndDocument(writer);
        xmlFreeTextWriter(writer);
        size = static_cast<std::size_t>(xmlBufferLength(buffer));
        xmlBufferFree(buffer);
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Libxml2TextWriter)->Unit(benchmark::kMillisecond);

}  // namespace
