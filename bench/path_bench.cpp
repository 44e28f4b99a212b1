// Paths of a project tree: 100 directories of 100 files with long names, a tenth of the paths
// spelled with their short aliases. RemoveAliases, and parsing with a case-insensitive
// comparison, beside std::filesystem::path (parse, normalise, compare) and realpath on the
// same files, in the same run; per path the figures should stay flat from 1,000 to 10,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "qvtest/files.h"
#include "qvtest/reset.h"
#include "win32/files.h"

namespace fs = std::filesystem;

namespace {

// kDirs * kFiles, 10,000 files, is also the largest count a run may ask for; see Pick.
constexpr int kDirs = 100;
constexpr int kFiles = 100;

// The three vectors run in parallel: index d * kFiles + f is the same file in each, so directory
// 2, file 5 is entry 205. The benchmarks rely on this when they use one index for two of them.
struct Project {
    fs::path real;                       // the real root
    std::vector<CString> paths;          // P:\..., every tenth with aliases
    std::vector<CString> otherSpelling;  // the same paths in upper case
    std::vector<std::string> realPaths;  // the same files as real paths
};


// Builds the tree on the first call and hands the same one to every benchmark. The files and the
// drive must stay in place for the whole process, since later runs look the paths up again.
const Project& TheProject() {
    static Project project = [] {
        qvtest::ResetPlatform();
        Project p;
        std::string templ = (fs::temp_directory_path() / "qvbench-paths-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the modifiable string and data() instead
        // of c_str().
        p.real = mkdtemp(templ.data());
        for (int d = 0; d < kDirs; ++d) {
            std::string dir = "Conveyor Section " + std::to_string(d);
            fs::create_directories(p.real / "Plant Projects" / dir);
            // The temporary stream creates an empty file and closes it at the end of the
            // statement, so no handles pile up.
            for (int f = 0; f < kFiles; ++f)
                std::ofstream(p.real / "Plant Projects" / dir / ("Routine Program " + std::to_string(f) + ".L5X"));
        }
        // The drive has to be mapped, and the files created, before the loop below:
        // GetShortPathNameW looks up an existing file through P:.
        qvtest::MapDrive(u'P', p.real.string());
        // Being static, this removes the directory tree at process exit, not when the lambda
        // returns. It holds its own copy of the path, and the error_code overload keeps a failed
        // removal from throwing out of the destructor.
        static const struct Cleanup {
            fs::path dir;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        } cleanup{p.real};
        for (int d = 0; d < kDirs; ++d) {
            for (int f = 0; f < kFiles; ++f) {
                CString path;
                path.Format(u"P:\\Plant Projects\\Conveyor Section %d\\Routine Program %d.L5X", d, f);
                p.realPaths.push_back((p.real / "Plant Projects" / ("Conveyor Section " + std::to_string(d)) /
                                       ("Routine Program " + std::to_string(f) + ".L5X"))
                                          .string());
                if ((d * kFiles + f) % 10 == 0) {
                    WCHAR shortPath[MAX_PATH];
                    // A return of 0 means failure, and the path then keeps its long spelling.
                    if (GetShortPathNameW(path, shortPath, MAX_PATH)) path = shortPath;
                }
                // Copied after the alias step, so the two spellings differ in case alone and
                // comparing them needs no alias lookup.
                CString upper = path;
                upper.MakeUpper();
                p.paths.push_back(path);
                p.otherSpelling.push_back(upper);
            }
        }
        return p;
    }();
    return project;
}

// Spread over the directories, so a smaller run still touches many of them.
std::size_t Pick(int i, int count) { return static_cast<std::size_t>(i) * (kDirs * kFiles / count); }

void RemoveAliases(benchmark::State& state) {
    const Project& p = TheProject();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int resolved = 0;
        for (int i = 0; i < count; ++i) {
            // A fresh object for each path, so every pass starts from the stored spelling; its
            // construction is part of the time.
            AF_CPath path(p.paths[Pick(i, count)]);
            resolved += path.RemoveAliases();
            benchmark::DoNotOptimize(path);
        }
        // The sum reaches count only if each call returns 1, for paths without aliases as well.
        if (resolved != count) state.SkipWithError("a path did not resolve");
    }
    // Counting paths as items gives a rate per path, which makes the two counts directly
    // comparable.
    state.SetItemsProcessed(state.iterations() * count);
}

void Realpath(benchmark::State& state) {
    const Project& p = TheProject();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int resolved = 0;
        for (int i = 0; i < count; ++i) {
            char* r = realpath(p.realPaths[Pick(i, count)].c_str(), nullptr);
            resolved += r != nullptr;
            // With a null second argument realpath allocates the result, which the caller must
            // free; free accepts the null of a failure.
            free(r);
        }
        if (resolved != count) state.SkipWithError("a path did not resolve");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void ParseAndCompare(benchmark::State& state) {
    const Project& p = TheProject();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int equal = 0;
        for (int i = 0; i < count; ++i) {
            std::size_t k = Pick(i, count);
            AF_CPath path(p.paths[k]);
            // The right side is the upper-case twin at the same index, so equality holds only if
            // case is ignored.
            equal += path == p.otherSpelling[k];
            benchmark::DoNotOptimize(path.GetName());
        }
        if (equal != count) state.SkipWithError("a comparison failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void FilesystemParseAndCompare(benchmark::State& state) {
    const Project& p = TheProject();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> same;
    // Both sides have the same case here, because std::filesystem compares paths by their exact
    // characters on POSIX systems. The copies are made before the timed loop.
    for (const std::string& s : p.realPaths) same.push_back(s);
    for (auto _ : state) {
        int equal = 0;
        for (int i = 0; i < count; ++i) {
            std::size_t k = Pick(i, count);
            fs::path a(p.realPaths[k]), b(same[k]);
            // lexically_normal works on the text alone, so this loop never touches the disk,
            // unlike Realpath.
            equal += a.lexically_normal() == b.lexically_normal();
            benchmark::DoNotOptimize(a.filename());
        }
        if (equal != count) state.SkipWithError("a comparison failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(RemoveAliases)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Realpath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndCompare)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilesystemParseAndCompare)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
