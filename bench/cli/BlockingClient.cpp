// The plainest client the board can have: blocking write of a request, blocking read of its answer, no
// reader thread and no ring. The CLI's speed over a pseudo-terminal is measured against it.
// Usage: fenro-blocking-client PORT SIZE OUT   (reads SIZE bytes of an AT28C64 from address 0 into OUT)
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

bool Exchange(int fd, const unsigned char* request, size_t n, unsigned char& answer) {
    if (write(fd, request, n) != static_cast<ssize_t>(n)) {
        return false;
    }
    return read(fd, &answer, 1) == 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PORT SIZE OUT\n", argv[0]);
        return 64;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY);
    termios tio{};
    if (fd < 0 || tcgetattr(fd, &tio) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    tcflush(fd, TCIOFLUSH);

    const unsigned char hello = 0x60;
    unsigned char answer = 0;
    if (!Exchange(fd, &hello, 1, answer) || answer != 0x5A) {
        std::fprintf(stderr, "no board\n");
        return 2;
    }
    const long size = std::strtol(argv[2], nullptr, 10);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    for (long address = 0; address < size; ++address) {
        const unsigned char request[3] = {0x39, static_cast<unsigned char>(address & 0xFF),
                                          static_cast<unsigned char>(address >> 8)};
        if (!Exchange(fd, request, sizeof request, bytes[static_cast<size_t>(address)])) {
            std::fprintf(stderr, "no answer at %04lX\n", address);
            return 2;
        }
    }
    FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[3]);
        return 74;
    }
    close(fd);
    return 0;
}
