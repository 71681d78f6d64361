#pragma once
// A component that writes every callback it receives into a shared journal, so tests can compare
// the order of callbacks across several components with one list.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}

    // Runs inside OnFrame after the journal line, once per frame.
    std::function<void(Probe&)> onFrame;

    void OnCreate() override { Write("create"); }
    void OnActivate() override { Write("enable"); }
    void OnDeactivate() override { Write("disable"); }
    void OnStart() override { Write("start"); }
    void OnFrame(float) override {
        Write("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame(float) override { Write("late"); }
    void OnDestruction() override { Write("destroy"); }

    const std::string& Tag() const { return _tag; }

private:
    void Write(const char* what) { _journal->push_back(_tag + "." + what); }
    Journal* _journal;
    std::string _tag;
};

}  // namespace enginetest
