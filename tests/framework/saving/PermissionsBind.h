#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace tests {

// While alive, file permissions bind this thread even when it runs as the superuser, as they bind
// every player: the superuser's overrides of read, write and search permissions leave the
// effective set and come back afterwards. A test of an unreadable file or a read-only folder
// then checks the same thing on a developer's machine and on a CI machine that runs as root.
class PermissionsBind {
public:
    PermissionsBind() {
        if (::geteuid() != 0) return;
        if (!Get()) throw std::runtime_error("capget failed");
        _saved = _data[0].effective;
        _data[0].effective &= ~kOverrides;
        if (!Set()) throw std::runtime_error("capset failed");
        _lowered = true;
    }
    ~PermissionsBind() {
        if (!_lowered) return;
        _data[0].effective = _saved;
        Set();
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    static constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

    bool Get() { return ::syscall(SYS_capget, &_header, _data) == 0; }
    bool Set() { return ::syscall(SYS_capset, &_header, _data) == 0; }

    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _data[_LINUX_CAPABILITY_U32S_3]{};
    unsigned _saved = 0;
    bool _lowered = false;
};

}  // namespace tests
