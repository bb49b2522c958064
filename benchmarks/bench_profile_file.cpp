// Loading and saving profiles: a normal profile file, one hidden at the end of a 10 MiB file of 20,000 other
// sections, one followed by 40 MiB of notes and one just under the 64 MiB limit; plus raw parses of those files and
// single writes for comparison.
#include "formats/ini_document.h"
#include "platform/atomic_file.h"
#include "platform/private_profile.h"
#include "lang/language_file.h"
#include "quake/flags.h"
#include "quake/memory_profile.h"
#include "quake/profile_file.h"

#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace frv;

using bench::BenchFolder;

BenchFolder& folder()
{
    static BenchFolder instance;
    return instance;
}

MemoryProfile& sampleProfile()
{
    static MemoryProfile profile;
    static bool filled = false;
    if (!filled) {
        SetProfileFields(&profile);
        ResetFlagTable();
        profile.setText(ProfileText::Path, "C:\\Quake2\\quake2.exe");
        profile.setText(ProfileText::Game, "ctf");
        profile.setText(ProfileText::FragLimit, "20");
        profile.setText(ProfileText::PlayerName, "Ranger");
        profile.setChecked(ProfileSwitch::DeathMatch, true);
        for (int k = 0; k < 12; ++k) {
            Flags[static_cast<size_t>(k)].Name = "Flag number " + std::to_string(k);
            Flags[static_cast<size_t>(k)].Value = 1 << k;
        }
        RecountFlags();
        filled = true;
    }
    return profile;
}

std::string normalProfile()
{
    sampleProfile();
    const std::string path = folder().root + "/normal.frv";
    if (!std::filesystem::exists(path))
        SaveProfile(path);
    return path;
}

// 20,000 sections of about 500 bytes each, then the profile's two sections.
std::string largeFile()
{
    const std::string path = folder().root + "/large.frv";
    if (std::filesystem::exists(path))
        return path;
    std::string bytes;
    bytes.reserve(11 << 20);
    for (int s = 0; s < 20000; ++s) {
        bytes += "[Server " + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 12; ++k)
            bytes += "Setting" + std::to_string(k) + "=some value of a server setting " + std::to_string(s) + "\r\n";
    }
    bytes += platform::ReadRegularFile(normalProfile(), platform::NoSizeLimit).bytes;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The profile's two sections, then 40 MiB of notes: more than the cache of parsed files keeps.
std::string hugeFile()
{
    const std::string path = folder().root + "/huge.frv";
    if (std::filesystem::exists(path))
        return path;
    std::ofstream out(path, std::ios::binary);
    out << platform::ReadRegularFile(normalProfile(), platform::NoSizeLimit).bytes << "[Notes]\r\n";
    const std::string line = "; a note that nobody reads, long enough to fill the file quickly\r\n";
    for (size_t written = 0; written < (size_t{40} << 20); written += line.size())
        out << line;
    return path;
}

// The profile's two sections after 63 MiB of notes.
std::string limitFile()
{
    const std::string path = folder().root + "/limit.frv";
    if (std::filesystem::exists(path))
        return path;
    std::ofstream out(path, std::ios::binary);
    out << "[Notes]\r\n";
    const std::string line = "; a note that nobody reads, long enough to fill the file quickly\r\n";
    for (size_t written = 0; written < (size_t{63} << 20); written += line.size())
        out << line;
    out << platform::ReadRegularFile(normalProfile(), platform::NoSizeLimit).bytes;
    return path;
}

// Makes the next read see a changed file, so the parse cache cannot answer.
void touch(const std::string& path)
{
    static long second = 1000000000;
    struct timespec times[2] = {{0, UTIME_OMIT}, {++second, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void loadEach(benchmark::State& state, const std::string& path, bool changedEachTime)
{
    sampleProfile();
    for (auto _ : state) {
        if (changedEachTime) {
            state.PauseTiming();
            touch(path);
            state.ResumeTiming();
        }
        LoadProfile(path);
    }
    if (Flags[11].Value != 1 << 11)
        state.SkipWithError("the profile did not load");
}

void BM_LoadProfile(benchmark::State& state)
{
    loadEach(state, normalProfile(), true);
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMillisecond);

void BM_LoadProfileUnchangedFile(benchmark::State& state)
{
    loadEach(state, normalProfile(), false);
}
BENCHMARK(BM_LoadProfileUnchangedFile)->Unit(benchmark::kMillisecond);

void BM_SaveProfileNewFile(benchmark::State& state)
{
    sampleProfile();
    const std::string path = folder().root + "/saved.frv";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        SaveProfile(path);
    }
}
BENCHMARK(BM_SaveProfileNewFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveProfileUnchanged(benchmark::State& state)
{
    const std::string path = normalProfile();
    for (auto _ : state)
        SaveProfile(path);
}
BENCHMARK(BM_SaveProfileUnchanged)->Unit(benchmark::kMillisecond);

// The most memory this process has held so far: run one benchmark alone to read it as that benchmark's peak.
void reportPeakMemory(benchmark::State& state)
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A save that changes every value, as Save after an edit or `new` over an old profile: the profile alternates
// between two states.
void saveChangedEach(benchmark::State& state, const std::string& path)
{
    MemoryProfile& profile = sampleProfile();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        profile.setText(ProfileText::PlayerName, "Ranger " + std::to_string(++round));
        for (int k = 0; k < MaxFlags; ++k)
            Flags[static_cast<size_t>(k)].Value = (1 << (k % 16)) + round % 2;
        state.ResumeTiming();
        SaveProfile(path);
    }
    reportPeakMemory(state);
}

void BM_SaveProfileLargeFile(benchmark::State& state)
{
    saveChangedEach(state, largeFile());
}
BENCHMARK(BM_SaveProfileLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveProfileLimitFile(benchmark::State& state)
{
    saveChangedEach(state, limitFile());
}
BENCHMARK(BM_SaveProfileLimitFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// One value written, as `fravelon-cli set` writes it: the yardstick of a whole save.
void writeOneEach(benchmark::State& state, const std::string& path)
{
    int round = 0;
    for (auto _ : state)
        platform::WritePrivateProfileString("GAME", "PlayerName", "Ranger " + std::to_string(++round), path);
    reportPeakMemory(state);
}

void BM_WriteOneValueLargeFile(benchmark::State& state)
{
    writeOneEach(state, largeFile());
}
BENCHMARK(BM_WriteOneValueLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteOneValueLimitFile(benchmark::State& state)
{
    writeOneEach(state, limitFile());
}
BENCHMARK(BM_WriteOneValueLimitFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// The codes on offer in the language dialog, from a language file of 100,000 languages (1.4 MB).
void BM_ListLanguageCodes100kSections(benchmark::State& state)
{
    const std::string path = folder().root + "/fravelon/" + LanguageFileName;
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        for (int s = 0; s < 100000; ++s)
            out << "[LANG_c" << s << "]\r\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        touch(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(AvailableLanguageCodes().size());
    }
}
BENCHMARK(BM_ListLanguageCodes100kSections)->Unit(benchmark::kMillisecond);

void BM_LoadProfileLargeFile(benchmark::State& state)
{
    loadEach(state, largeFile(), true);
}
BENCHMARK(BM_LoadProfileLargeFile)->Unit(benchmark::kMillisecond);

// One parse per load, although the cache keeps nothing of this file: compare with BM_ReadAndParseHugeFile.
void BM_LoadProfileHugeFile(benchmark::State& state)
{
    loadEach(state, hugeFile(), true);
}
BENCHMARK(BM_LoadProfileHugeFile)->Unit(benchmark::kMillisecond);

// One whole read and parse of `path`, as a load beyond the parse cache makes it.
void readAndParseEach(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        const formats::IniDocument document =
            formats::IniDocument::Own(platform::ReadRegularFile(path, platform::NoSizeLimit).bytes);
        benchmark::DoNotOptimize(document.SectionCount());
    }
}

void BM_ReadAndParseHugeFile(benchmark::State& state)
{
    readAndParseEach(state, hugeFile());
}
BENCHMARK(BM_ReadAndParseHugeFile)->Unit(benchmark::kMillisecond);

void BM_ParseLargeFile(benchmark::State& state)
{
    const std::string bytes = platform::ReadRegularFile(largeFile(), platform::NoSizeLimit).bytes;
    for (auto _ : state) {
        const formats::IniDocument document = formats::IniDocument::Borrow(bytes);
        benchmark::DoNotOptimize(document.SectionCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseLargeFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndParseLargeFile(benchmark::State& state)
{
    readAndParseEach(state, largeFile());
}
BENCHMARK(BM_ReadAndParseLargeFile)->Unit(benchmark::kMillisecond);

} // namespace
