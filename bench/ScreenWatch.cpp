// Watches the screen of an Xvfb started with -fbdir, from outside the programs on it:
// Xvfb keeps its screen in that file as an XWD image and writes every pixel there as it
// draws, so a poll of the file sees a frame the moment the server has it.
//
//   orvelt_bench_screen SCREENFILE first-frame PIXELS -- PROGRAM [ARGUMENT...]
//       Starts the program, prints "pid N", then "first-frame MS" once at least PIXELS
//       pixels of the screen differ from what it showed before the start (-1 after 20 s
//       without), then waits for the program and ends as it ended.
//   orvelt_bench_screen SCREENFILE changes X Y WIDTH HEIGHT MS
//       Prints "changing" when that rectangle of the screen changes within MS ms, else "still".

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto PollPeriod = 1ms;
constexpr auto FirstFrameTimeout = 20s;

class Screen
{
public:
    explicit Screen(const char *path)
    {
        const int fd = ::open(path, O_RDONLY);
        struct stat info{};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            fail("cannot open the screen file");
        m_size = size_t(info.st_size);
        void *mapped = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (mapped == MAP_FAILED)
            fail("cannot map the screen file");
        m_data = static_cast<const unsigned char *>(mapped);

        // The header's fields are big-endian 32-bit words.
        const auto field = [this](int index) {
            const unsigned char *p = m_data + 4 * index;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
        };
        m_width = int(field(4));
        m_height = int(field(5));
        m_bytesPerLine = field(12);
        const uint32_t bitsPerPixel = field(11);
        m_pixels = m_data + field(0) + 12 * size_t(field(19));
        if (bitsPerPixel != 32 || m_pixels + size_t(m_bytesPerLine) * m_height > m_data + m_size)
            fail("the screen is not 32 bits a pixel");
    }

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The pixels of a rectangle, row by row, as the server holds them.
    std::vector<uint32_t> grab(int x, int y, int width, int height) const
    {
        x = std::clamp(x, 0, m_width);
        y = std::clamp(y, 0, m_height);
        width = std::clamp(width, 0, m_width - x);
        height = std::clamp(height, 0, m_height - y);
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (int row = 0; row < height; ++row)
            std::memcpy(&pixels[size_t(row) * width], m_pixels + size_t(y + row) * m_bytesPerLine + 4 * size_t(x),
                        4 * size_t(width));
        return pixels;
    }

    std::vector<uint32_t> grabAll() const { return grab(0, 0, m_width, m_height); }

    [[noreturn]] static void fail(const char *why)
    {
        std::fprintf(stderr, "orvelt_bench_screen: %s\n", why);
        std::exit(2);
    }

private:
    const unsigned char *m_data = nullptr;
    size_t m_size = 0;
    const unsigned char *m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_bytesPerLine = 0;
};

long countDifferences(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    long differences = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differences += a[i] != b[i];
    return differences;
}

int firstFrame(const Screen &screen, long pixels, char **program)
{
    const std::vector<uint32_t> before = screen.grabAll();
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        Screen::fail("cannot start the program");
    if (pid == 0) {
        ::execvp(program[0], program);
        std::perror(program[0]);
        std::_Exit(127);
    }
    std::printf("pid %d\n", int(pid));
    std::fflush(stdout);

    double ms = -1;
    int status = 0;
    bool ended = false;
    while (Clock::now() - start < FirstFrameTimeout) {
        if (countDifferences(before, screen.grabAll()) >= pixels) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(PollPeriod);
    }
    std::printf("first-frame %.1f\n", ms);
    std::fflush(stdout);

    if (!ended)
        ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int changes(const Screen &screen, int x, int y, int width, int height, int ms)
{
    const std::vector<uint32_t> before = screen.grab(x, y, width, height);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    bool changing = false;
    while (!changing && Clock::now() < end) {
        std::this_thread::sleep_for(PollPeriod);
        changing = countDifferences(before, screen.grab(x, y, width, height)) > 0;
    }
    std::puts(changing ? "changing" : "still");
    return 0;
}

int usage()
{
    std::fputs("usage: orvelt_bench_screen SCREENFILE first-frame PIXELS -- PROGRAM [ARGUMENT...]\n"
               "       orvelt_bench_screen SCREENFILE changes X Y WIDTH HEIGHT MS\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return usage();
    const Screen screen(argv[1]);
    const std::string mode = argv[2];
    if (mode == "first-frame" && argc >= 6 && std::strcmp(argv[4], "--") == 0)
        return firstFrame(screen, std::atol(argv[3]), argv + 5);
    if (mode == "changes" && argc == 8)
        return changes(screen, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::atoi(argv[6]), std::atoi(argv[7]));
    return usage();
}
