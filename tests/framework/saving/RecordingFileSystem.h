#pragma once
// A file system for tests of the save path: every operation goes to the disk as usual and is
// recorded in order, and any one of them can be made to fail instead.
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "framework/saving/FileSystem.h"

namespace saving_test {

using tarnwick::Runtime::GameData::Saving::FileSystem;

class RecordingFileSystem final : public FileSystem {
public:
    enum class Op { Create, Write, Flush, Close, Rename, Remove, FlushFolder, MakeFolder, Read };

    struct Record {
        Op op;
        // The file (by the path it was created at), the folder, or the rename's source.
        std::string path;
        // A rename's target.
        std::string to;
        std::vector<std::uint8_t> bytes;
        // Whether it was made to fail.
        bool failed = false;
    };

    // Installs itself for its lifetime.
    RecordingFileSystem() : _previous(FileSystem::Use(this)) {}
    ~RecordingFileSystem() override { FileSystem::Use(_previous); }

    // The `nth` operation of the kind (from 1) from now on fails with `error` without touching
    // the disk; 0 fails every one.
    void Fail(Op op, int nth = 1, int error = EIO) { _failing[op] = {nth, error}; }
    void Heal() { _failing.clear(); }

    const std::vector<Record>& Records() const { return _records; }
    void Clear() { _records.clear(); }
    // The records of the given kinds only, in order.
    std::vector<Record> Only(std::initializer_list<Op> ops) const {
        std::vector<Record> kept;
        for (const Record& r : _records)
            for (Op op : ops)
                if (r.op == op) kept.push_back(r);
        return kept;
    }

    Handle Create(const std::string& path) override {
        Check({Op::Create, path, {}, {}, false});
        const Handle handle = FileSystem::Create(path);
        _paths[handle] = path;
        return handle;
    }
    void Write(Handle file, std::span<const std::uint8_t> bytes) override {
        Check({Op::Write, _paths[file], {}, {bytes.begin(), bytes.end()}, false});
        FileSystem::Write(file, bytes);
    }
    void Flush(Handle file) override {
        Check({Op::Flush, _paths[file], {}, {}, false});
        FileSystem::Flush(file);
    }
    void Close(Handle file) override {
        const std::string path = _paths[file];
        _paths.erase(file);
        try {
            Check({Op::Close, path, {}, {}, false});
        } catch (...) {
            FileSystem::Close(file);
            throw;
        }
        FileSystem::Close(file);
    }
    void Rename(const std::string& from, const std::string& to) override {
        Check({Op::Rename, from, to, {}, false});
        FileSystem::Rename(from, to);
    }
    bool Remove(const std::string& path) override {
        Check({Op::Remove, path, {}, {}, false});
        return FileSystem::Remove(path);
    }
    void FlushFolder(const std::string& folder) override {
        Check({Op::FlushFolder, folder, {}, {}, false});
        FileSystem::FlushFolder(folder);
    }
    bool MakeFolder(const std::string& path) override {
        Check({Op::MakeFolder, path, {}, {}, false});
        return FileSystem::MakeFolder(path);
    }
    std::vector<std::uint8_t> ReadWhole(const std::string& path, std::int64_t maxBytes) override {
        Check({Op::Read, path, {}, {}, false});
        return FileSystem::ReadWhole(path, maxBytes);
    }

private:
    struct Failing {
        int nth;
        int error;
    };

    void Check(Record record) {
        const auto found = _failing.find(record.op);
        bool fails = false;
        int error = 0;
        if (found != _failing.end()) {
            error = found->second.error;
            if (found->second.nth == 0) {
                fails = true;
            } else if (--found->second.nth == 0) {
                fails = true;
                _failing.erase(found);
            }
        }
        record.failed = fails;
        _records.push_back(std::move(record));
        if (fails) {
            throw engine::FileError("cannot do it to " + _records.back().path + ": " +
                                    std::generic_category().message(error));
        }
    }

    FileSystem* _previous;
    std::map<Op, Failing> _failing;
    std::map<Handle, std::string> _paths;
    std::vector<Record> _records;
};

}  // namespace saving_test
