/*
 * Works out the two folders on first request and caches them behind a mutex. An empty string means
 * not known yet, so a reset only has to clear both, and the next getter asks SDL again. Getters
 * return copies, which stay valid when another thread changes a path.
 */
#include "engine/services/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>

namespace engine {

namespace {
struct Folders {
    std::mutex mutex;
    std::string persistent;
    std::string data;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// An empty path stays empty instead of turning into the root folder, so setting an empty override
// has the same effect as a reset.
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string SdlPrefPath() {
    char* pref = SDL_GetPrefPath("tarnwick", "tower");
    // With no preference folder, a temporary folder of /tmp gives /tmp/tower/.
    if (pref == nullptr)
        return WithSlash(std::filesystem::temp_directory_path().string()) + "tower/";
    std::string path = pref;
    // The string belongs to the caller and must be released with SDL's own function, after it has
    // been copied.
    SDL_free(pref);
    return WithSlash(path);
}

std::string SdlBasePath() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return WithSlash(std::filesystem::current_path().string()) + "data/";
    std::string path = base;
    SDL_free(base);
    return WithSlash(path) + "data/";
}
}  // namespace

std::string Paths::PersistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.persistent.empty()) s.persistent = SdlPrefPath();
    return s.persistent;
}

std::string Paths::DataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.data.empty()) s.data = SdlBasePath();
    return s.data;
}

void Paths::SetPersistentDataPath(std::string path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.persistent = WithSlash(std::move(path));
}

void Paths::SetDataPath(std::string path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data = WithSlash(std::move(path));
}

void Paths::ResetOverrides() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.persistent.clear();
    s.data.clear();
}

}  // namespace engine
