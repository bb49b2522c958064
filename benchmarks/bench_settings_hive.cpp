// Start-up's reads of the settings store: a hive as the program writes it, and one of 1 MiB of comments, the
// largest that is read.
#include "settings/settings_store.h"

#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace frv;

using bench::BenchFolder;

void writeHive(const BenchFolder& folder, size_t commentBytes)
{
    std::ofstream out(folder.root + "/fravelon/registry.reg", std::ios::binary | std::ios::trunc);
    out << "Windows Registry Editor Version 5.00\n\n";
    const std::string comment = "; a comment line of a hive edited by hand\n";
    for (size_t written = 0; written + comment.size() <= commentBytes; written += comment.size())
        out << comment;
    out << "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon]\n\"Lang\"=\"fr\"\n\n"
        << "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\Window]\n\"FormState\"=\"0\"\n\"FormTop\"=\"182\"\n"
        << "\"FormLeft\"=\"40\"\n\"FormWidth\"=\"640\"\n\"FormHeight\"=\"480\"\n\n"
        << "[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\LastQuake]\n\"file\"=\"/home/me/ctf.frv\"\n";
}

// What the window reads at start-up: the placement, the last profile and the language. With `changedEachTime`,
// the hive is read afresh as in a new process; otherwise the hive read before answers.
void startUpReads(benchmark::State& state, size_t commentBytes, bool changedEachTime)
{
    const BenchFolder folder;
    writeHive(folder, commentBytes);
    const std::string hive = folder.root + "/fravelon/registry.reg";
    long second = 1000000000;
    for (auto _ : state) {
        if (changedEachTime) {
            state.PauseTiming();
            const struct timespec times[2] = {{0, UTIME_OMIT}, {++second, 0}};
            ::utimensat(AT_FDCWD, hive.c_str(), times, 0);
            state.ResumeTiming();
        }
        const TRegIniFile store;
        int32_t sum = store.ReadInteger("Window", "FormState", 0);
        for (const char* name : {"FormTop", "FormLeft", "FormWidth", "FormHeight"})
            sum += store.ReadInteger("Window", name, 0);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(store.ReadString("LastQuake", "file", ""));
        benchmark::DoNotOptimize(store.ReadString("", "Lang", ""));
    }
    if (TRegIniFile().ReadInteger("Window", "FormTop", 0) != 182)
        state.SkipWithError("the hive was not read");
}

void BM_StartUpReads(benchmark::State& state)
{
    startUpReads(state, 0, true);
}
BENCHMARK(BM_StartUpReads)->Unit(benchmark::kMicrosecond);

void BM_StartUpReadsOfA1MiBHive(benchmark::State& state)
{
    startUpReads(state, (size_t{1} << 20) - 1024, true);
}
BENCHMARK(BM_StartUpReadsOfA1MiBHive)->Unit(benchmark::kMicrosecond);

void BM_StartUpReadsOfA1MiBHiveReadBefore(benchmark::State& state)
{
    startUpReads(state, (size_t{1} << 20) - 1024, false);
}
BENCHMARK(BM_StartUpReadsOfA1MiBHiveReadBefore)->Unit(benchmark::kMicrosecond);

} // namespace
