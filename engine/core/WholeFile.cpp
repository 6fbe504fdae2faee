/*
 * Reads a file into a string or a byte vector through one template over the POSIX calls.
 */
#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    size_t expected =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    // One byte more than the size, so the end of the file shows in the same read.
    out.resize(expected + 1);
    size_t filled = 0;
    bool ok = true;
    for (;;) {
        // Reached when the size was unknown or the file grew: a size of 0 starts with 1 byte, then
        // 2, 4 and so on. A steady file of 100 bytes has room for 101, so the final read that
        // returns 0 needs no growth.
        if (filled == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n > 0) {
            filled += static_cast<size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    // Drops the unused room.
    out.resize(ok ? filled : 0);
    return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
    return ReadInto(path, out);
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    return ReadInto(path, out);
}

}  // namespace engine
