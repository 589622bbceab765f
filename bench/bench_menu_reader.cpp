// The menu file reader against a plain read loop over the same file, in the same run.
// The big file holds 20 ordinary groups and then 256 MiB of lines that belong to no group,
// so the figure shows what reading a file of any length costs beyond reading its bytes. The
// typical menu is read three times: as written for DOS, as a Linux editor saves it (UTF-8, LF)
// and as Notepad's "Unicode" saves it (UTF-16 LE with a byte order mark, CR LF).

#include "menu/menu_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts the leading menu too: writeFile fills the file up to this total, 268,435,456 bytes, not
// by this much on top.
constexpr std::size_t kBigFileSize = std::size_t{256} << 20;
constexpr std::size_t kBufferSize = 64 * 1024; // the same as the reader's

// The four paths stay empty until main sets them. The benchmarks are registered before main runs,
// so they read the paths only when they are called.
std::string g_big_path;
std::string g_typical_path;
std::string g_utf8_path;
std::string g_utf16_path;

// Twenty groups of ten entries, numbered through across the groups: entry 4 of group 3 is (3 - 1)
// * 10 + 4 = 24, the last one 200. It serves both as the typical menu and as the head of the big
// file.
std::string typicalMenu() {
    std::string text;
    for (int g = 1; g <= 20; ++g) {
        text += "#     <<   Programmgruppe " + std::to_string(g) + "   >>\r\n";
        for (int k = 1; k <= 10; ++k) {
            text += "> Programm " + std::to_string((g - 1) * 10 + k) + " mit Beschreibung <\r\n";
        }
    }
    return text;
}

// Umlauts in every label, as a Linux editor writes them.
std::string utf8Menu() {
    std::string text;
    for (int g = 1; g <= 20; ++g) {
        // The literal is closed after \x9C because a hex escape takes every hex digit that
        // follows, and the "b" of the next word is one. The "e" after \x9F below is split off for
        // the same reason.
        text += "#     <<   Men\xC3\xBC-Gruppe " + std::to_string(g) +
                " \xE2\x80\x93 \xC3\x9C"
                "bersicht >>\n";
        for (int k = 1; k <= 10; ++k) {
            text += "> Gr\xC3\xB6\xC3\x9F"
                    "e " +
                    std::to_string((g - 1) * 10 + k) + " f\xC3\xBCr B\xC3\xA4ume <\n";
        }
    }
    return text;
}

// The UTF-8 menu as UTF-16 LE with a byte order mark and CR LF line ends. It holds
// characters of one to three UTF-8 bytes only.
std::string utf16Menu() {
    const std::string utf8 = utf8Menu();
    std::string out = "\xFF\xFE";
    // Appends one 16-bit unit, low byte first: 0x2013 becomes the bytes 13 20.
    const auto put = [&out](unsigned unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    };
    // No step in the loop head: each branch moves i on by the length of the character it has read.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The six payload bits of the k-th continuation byte after the lead byte at i.
        const auto next = [&](std::size_t k) {
            return static_cast<unsigned char>(utf8[i + k]) & 0x3Fu;
        };
        if (b < 0x80) {
            if (b == '\n') {
                put('\r');
            }
            put(b);
            i += 1;
        } else if (b < 0xE0) {
            // Two bytes: C3 BC gives (0x03 << 6) | 0x3C = 0xFC, the letter ü.
            put(((b & 0x1Fu) << 6) | next(1));
            i += 2;
        } else {
            // Three bytes: E2 80 93 gives (0x2 << 12) | (0x00 << 6) | 0x13 = 0x2013, the dash. A
            // lead byte from 0xF0 up would land here as well, so the text must not hold four-byte
            // characters.
            put(((b & 0x0Fu) << 12) | (next(1) << 6) | next(2));
            i += 3;
        }
    }
    return out;
}

// Writes head, then filler lines until the file is total bytes long. With total equal to
// head.size() the loop is never entered and the file is just the head. After a failure the partial
// file stays behind for the caller to remove.
bool writeFile(const std::string& path, const std::string& head, std::size_t total) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    std::string block;
    // One block of a little over 1 MiB is built once and written again and again, so the line
    // numbers start over with each block.
    for (int n = 0; block.size() < (1u << 20); ++n) {
        block += "Zeile " + std::to_string(n) + ", die zu keiner Gruppe mehr geh\x94rt\r\n";
    }
    std::size_t written = head.size();
    while (ok && written < total) {
        // The last block is cut to what is left, so the size is exact even if the final line
        // breaks off in the middle.
        const std::size_t n = std::min(block.size(), total - written);
        ok = std::fwrite(block.data(), 1, n, file) == n;
        written += n;
    }
    // fclose comes first in the condition so that the file is closed even when ok is false. Its
    // result counts because buffered bytes may fail to reach the disk only here.
    return std::fclose(file) == 0 && ok;
}

std::uint64_t fileSize(const std::string& path) {
    std::error_code error;
    return static_cast<std::uint64_t>(std::filesystem::file_size(path, error));
}

// The baseline: the same file through the same kind of buffer, each byte touched once.
std::uint64_t plainRead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    // Without stdio's own buffer the reads go straight into the 64 KiB buffer below. This has to
    // come before the first read.
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::vector<unsigned char> buffer(kBufferSize);
    // 64 bits wide because the sum outgrows 32: 268,435,456 bytes of at most 255 add up to as much
    // as 68 billion.
    std::uint64_t sum = 0;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            sum += buffer[i];
        }
    }
    std::fclose(file);
    return sum;
}

void readWithReader(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        // A fresh model for each iteration, so nothing carries over from the last one; building
        // and destroying it is part of the measured time.
        winkvor::MenuModel model;
        if (!winkvor::readMenuFile(path, model).ok()) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break.
            state.SkipWithError("menu file could not be read");
            break;
        }
        benchmark::DoNotOptimize(model);
    }
    // Turns into the bytes_per_second counter that RatioReporter collects. The size is looked up
    // after the loop, outside the measured time.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize(path)));
}

// Counts the same bytes per iteration as readWithReader, so that the two rates can be divided by
// each other.
void readPlain(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead(path));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize(path)));
}

void BM_BigFilePlainRead(benchmark::State& state) {
    readPlain(state, g_big_path);
}
void BM_BigFileMenuReader(benchmark::State& state) {
    readWithReader(state, g_big_path);
}
void BM_TypicalMenuPlainRead(benchmark::State& state) {
    readPlain(state, g_typical_path);
}
void BM_TypicalMenuReader(benchmark::State& state) {
    readWithReader(state, g_typical_path);
}
void BM_Utf8MenuPlainRead(benchmark::State& state) {
    readPlain(state, g_utf8_path);
}
void BM_Utf8MenuReader(benchmark::State& state) {
    readWithReader(state, g_utf8_path);
}

void BM_Utf16MenuPlainRead(benchmark::State& state) {
    readPlain(state, g_utf16_path);
}
void BM_Utf16MenuReader(benchmark::State& state) {
    readWithReader(state, g_utf16_path);
}

// The repetitions are what makes the library compute a median, which the ratios depend on. Real
// time sets the rate by the wall clock, so waiting for the file counts too.
BENCHMARK(BM_BigFilePlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_BigFileMenuReader)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TypicalMenuPlainRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_TypicalMenuReader)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Utf8MenuPlainRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Utf8MenuReader)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Utf16MenuPlainRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Utf16MenuReader)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// Shows the usual table and keeps the median throughput of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the bare function name, without the suffixes for repetitions and real time that the
    // table shows, so printRatio can look up "BM_BigFilePlainRead" as it stands.
    std::map<std::string, double> median_bytes_per_second;

    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const auto rate = run.counters.find("bytes_per_second");
            // The single repetitions and the other aggregates arrive here as well and are passed
            // over. A run without a rate leaves no entry.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                rate != run.counters.end()) {
                median_bytes_per_second[run.run_name.function_name] = rate->second.value;
            }
        }
    }
};

// Below 1 the reader is slower: 500 MB/s against 2000 MB/s prints 0.250. Nothing is printed when
// either median is missing, for example because a filter on the command line left that benchmark
// out.
void printRatio(const RatioReporter& reporter, const char* what, const std::string& reader,
                const std::string& plain) {
    const auto r = reporter.median_bytes_per_second.find(reader);
    const auto p = reporter.median_bytes_per_second.find(plain);
    if (r != reporter.median_bytes_per_second.end() &&
        p != reporter.median_bytes_per_second.end() && p->second > 0) {
        std::printf("ratio reader/plain, %s (median throughput): %.3f\n", what,
                    r->second / p->second);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps two runs at the same time from overwriting or deleting each other's
    // files.
    const std::string id = std::to_string(::getpid());
    g_big_path = (dir / ("winkvor-bench-big-" + id + ".dat")).string();
    g_typical_path = (dir / ("winkvor-bench-typical-" + id + ".dat")).string();
    g_utf8_path = (dir / ("winkvor-bench-utf8-" + id + ".dat")).string();
    g_utf16_path = (dir / ("winkvor-bench-utf16-" + id + ".dat")).string();
    const std::string menu = typicalMenu();
    const std::string utf8 = utf8Menu();
    const std::string utf16 = utf16Menu();
    // Also fit for a half-finished set: removing a file that was never made just fails, and the
    // result is not looked at.
    const auto remove_all = [] {
        for (const std::string* path :
             {&g_big_path, &g_typical_path, &g_utf8_path, &g_utf16_path}) {
            std::remove(path->c_str());
        }
    };
    if (!writeFile(g_big_path, menu, kBigFileSize) ||
        !writeFile(g_typical_path, menu, menu.size()) ||
        !writeFile(g_utf8_path, utf8, utf8.size()) ||
        !writeFile(g_utf16_path, utf16, utf16.size())) {
        std::fprintf(stderr, "bench_menu_reader: cannot write the files in %s\n",
                     dir.string().c_str());
        remove_all();
        return 2;
    }
    RatioReporter reporter;
    // The files must exist until this returns; the ratios afterwards need only the medians kept in
    // the reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    remove_all();
    // The names must match the benchmark functions letter for letter, or the ratio is silently
    // left out.
    printRatio(reporter, "256 MiB file", "BM_BigFileMenuReader", "BM_BigFilePlainRead");
    printRatio(reporter, "typical menu", "BM_TypicalMenuReader", "BM_TypicalMenuPlainRead");
    printRatio(reporter, "UTF-8 menu, LF", "BM_Utf8MenuReader", "BM_Utf8MenuPlainRead");
    printRatio(reporter, "UTF-16 LE menu, CR LF", "BM_Utf16MenuReader", "BM_Utf16MenuPlainRead");
    benchmark::Shutdown();
    return 0;
}
