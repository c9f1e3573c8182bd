// An open file descriptor that is closed when it goes out of scope, so no
// early return of a reader or writer leaks one.
#pragma once

#include <unistd.h>

namespace hp9100 {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace hp9100
