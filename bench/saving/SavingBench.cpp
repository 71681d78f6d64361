// Save-all and load-all of the game's saves as the game makes them (the progress and the
// settings, two files; a file whose bytes did not change is not written), written crash-safely
// with their fsyncs to a folder on this machine's disk
// (the temporary folder unless TOWER_BENCH_DIR names another). Two more pairs measure one generic
// save of four values, and one with 200 object slots.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/saving/GameSaves.h"
#include "content/shared/GameAssets.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SaveSystem.h"

namespace {

namespace fs = std::filesystem;
using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// A data folder of its own on the disk under test.
std::string MakeFolder() {
    engine::Log::SetConsoleEnabled(false);
    const char* base = std::getenv("TOWER_BENCH_DIR");
    std::string pattern = (fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
                           "tower-bench-XXXXXX")
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Paths::SetPersistentDataPath(pattern);
    return pattern;
}

class Setup {
public:
    explicit Setup(int sceneEntries) {
        _folder = MakeFolder();
        _runtime = std::make_unique<engine::Runtime>();
        auto& progress = _runtime->Assets().Create<GenericSave>("progress");
        progress._saveID.useGUID = false;
        progress._saveID._saveID = "progress";
        progress._ints = {{VariableRef<std::int32_t>(0), VariableRef<std::int32_t>(7)},
                          {VariableRef<std::int32_t>(0), VariableRef<std::int32_t>(6)}};
        progress._bools = {{VariableRef<bool>(true), VariableRef<bool>(true)},
                           {VariableRef<bool>(true), VariableRef<bool>(false)}};
        progress.LoadDefault();
        for (int i = 0; i < sceneEntries; ++i) {
            progress.SetObject(i, engine::Vector3(1.0f * i, 2, 3));
        }
        this->progress = &progress;
        system = &_runtime->Assets().Create<SaveSystem>("save_system");
        system->_saves = {&progress};
        system->_logEvents = false;
        progress.Register(*system);
        system->SaveAll();
    }
    ~Setup() {
        _runtime.reset();
        engine::Paths::ResetOverrides();
        fs::remove_all(_folder);
    }

    SaveSystem* system = nullptr;
    GenericSave* progress = nullptr;

private:
    std::string _folder;
    std::unique_ptr<engine::Runtime> _runtime;
};

// The game's own saves, over its shared values, after one save-all so that files exist.
class GameSetup {
public:
    GameSetup() : _folder(MakeFolder()), _runtime(std::make_unique<engine::Runtime>()) {
        system = &content::GameSaves();
        system->_logEvents = false;
        system->Initialize();
        system->SaveAll();
    }
    ~GameSetup() {
        _runtime.reset();
        engine::Paths::ResetOverrides();
        fs::remove_all(_folder);
    }

    SaveSystem* system = nullptr;

private:
    std::string _folder;
    std::unique_ptr<engine::Runtime> _runtime;
};

// Arg 2: both files change every time (level won and a switch flipped), 1: only the progress
// changes (a level won, the usual case), 0: nothing changes (a timed save in the middle of play).
void BM_SaveAllGame(benchmark::State& state) {
    GameSetup setup;
    const content::GameAssets game = content::GameAssets::Get();
    const auto changed = state.range(0);
    for (auto _ : state) {
        if (changed >= 1) game.levelsCompleted->SetValue(game.levelsCompleted->Value() + 1);
        if (changed >= 2) game.soundOn->SetValue(!game.soundOn->Value());
        setup.system->SaveAll();
    }
}
BENCHMARK(BM_SaveAllGame)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_LoadAllGame(benchmark::State& state) {
    GameSetup setup;
    for (auto _ : state) setup.system->LoadAll();
}
BENCHMARK(BM_LoadAllGame)->Unit(benchmark::kMicrosecond);

void BM_SaveAllProgress(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    GenericSave& progress = *setup.progress;
    for (auto _ : state) {
        progress.SetInt(progress.GetInt(0) + 1, 0);  // a file that changes is written
        setup.system->SaveAll();
    }
}
BENCHMARK(BM_SaveAllProgress)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LoadAllProgress(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    for (auto _ : state) setup.system->LoadAll();
}
BENCHMARK(BM_LoadAllProgress)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
