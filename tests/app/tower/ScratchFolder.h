/*
 * Gives a test an empty folder under the system's temporary directory, named after the test and
 * the process id so that parallel processes stay apart.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tower::testing {

// A folder of its own for one test's saves, analytics and screenshots, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("tower-" + name + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw for a failed removal; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& child) const { return (_path / child).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace tower::testing
