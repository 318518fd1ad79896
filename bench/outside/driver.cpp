// Times the real program from outside, as a user meets it: from the start of
// the process to an idle main window, from the choice of an account in the
// account chooser to an idle list, and from the window's close to the end of
// the process; and the memory it holds then (its peak resident size, VmHWM,
// with the chosen account listed). Runs the program several times and prints
// the medians.
//
//   outside_driver [--runs N] [--open X,Y] [--pick KEYS] PROGRAM [PROGRAM...]
//
// Several programs (a build before a change and one after it) are run in
// turn, round by round, on the same data: their figures then share the
// machine's load.
//
// "Idle" is read from outside: the program's main thread has used less than
// 20% of a processor over every 10 ms for 300 ms (its CPU time comes from
// /proc/<pid>/task/<pid>/schedstat); the moment is the last time it was
// busy. Keys go through the XTEST extension to the window given the input
// focus, as a window manager would give it; the close is the window
// manager's WM_DELETE_WINDOW. --open clicks the "Accounts" button at X,Y of
// the screen to open the account chooser; --pick is a list of key names
// ("Tab", "shift+Tab", "Down", "Return", "space") separated by blanks that
// selects the account in it; Return then chooses it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A "kB" line of /proc/<pid>/status in bytes, 0 when it cannot be read.
double StatusBytes(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::atof(line.c_str() + key.size() + 1) * 1024;
    return 0;
}

// Seconds the thread has run, -1 once it is gone.
double ThreadCpu(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!(in >> ns))
        return -1;
    return static_cast<double>(ns) / 1e9;
}

struct Program
{
    pid_t pid = 0;
    bool exited = false;
    double exitTime = 0;

    bool Alive()
    {
        if (exited)
            return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            exited = true;
            exitTime = Now();
        }
        return !exited;
    }
};

// A window that went away between a look and a request is no reason to stop.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class Display_
{
public:
    Display_() : display(XOpenDisplay(nullptr))
    {
        XSetErrorHandler(IgnoreXError);
        if (!display)
        {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    }
    ~Display_() { XCloseDisplay(display); }

    // The viewable top-level windows of the process, largest first.
    std::vector<Window> WindowsOf(pid_t pid)
    {
        std::vector<std::pair<long, Window>> found;
        Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, root, &root, &parent, &children, &count))
            return {};
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data)
            {
                const long owner = *reinterpret_cast<long*>(data);
                XFree(data);
                if (items == 1 && owner == pid)
                    found.push_back({-static_cast<long>(attributes.width) * attributes.height, children[i]});
            }
        }
        if (children)
            XFree(children);
        std::sort(found.begin(), found.end());
        std::vector<Window> windows;
        for (const auto& entry : found)
            windows.push_back(entry.second);
        return windows;
    }

    void Focus(Window window)
    {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XFlush(display);
    }

    void Keys(const std::string& keys)
    {
        std::istringstream words(keys);
        std::string word;
        while (words >> word)
        {
            std::vector<KeyCode> held;
            size_t plus;
            while ((plus = word.find('+')) != std::string::npos && plus + 1 < word.size())
            {
                const std::string modifier = word.substr(0, plus);
                held.push_back(XKeysymToKeycode(display, XStringToKeysym(modifier == "shift"   ? "Shift_L"
                                                                         : modifier == "ctrl" ? "Control_L"
                                                                         : modifier == "alt"  ? "Alt_L"
                                                                                              : modifier.c_str())));
                word = word.substr(plus + 1);
            }
            const KeySym symbol = XStringToKeysym(word.c_str());
            if (symbol == NoSymbol)
            {
                std::fprintf(stderr, "unknown key %s\n", word.c_str());
                std::exit(2);
            }
            for (KeyCode code : held)
                XTestFakeKeyEvent(display, code, True, 0);
            const KeyCode code = XKeysymToKeycode(display, symbol);
            XTestFakeKeyEvent(display, code, True, 0);
            XTestFakeKeyEvent(display, code, False, 0);
            for (auto it = held.rbegin(); it != held.rend(); ++it)
                XTestFakeKeyEvent(display, *it, False, 0);
            XFlush(display);
            Pause(0.03);
        }
    }

    void Click(int x, int y)
    {
        XTestFakeMotionEvent(display, -1, x, y, 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
    }

    void Close(Window window)
    {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

private:
    Display* display;
    Atom pidAtom, protocols, deleteWindow;
};

// Waits until ready() holds and the main thread has then been quiet for
// quietSeconds; answers the last moment it was busy (0 on failure).
bool trace = false;

double WaitIdle(Program& program, const std::function<bool()>& ready, double quietSeconds = 0.3,
                double limitSeconds = 120)
{
    const double window = 0.010, busyShare = 0.2;
    std::deque<std::pair<double, double>> samples;
    const double begin = Now();
    double lastBusy = begin, lastAdvance = begin, lastCpu = -1;
    bool readySeen = false;
    while (program.Alive())
    {
        const double t = Now();
        const double cpu = ThreadCpu(program.pid);
        if (cpu < 0)
            return 0;
        if (cpu > lastCpu)
        {
            if (lastCpu >= 0)
                lastAdvance = t;
            lastCpu = cpu;
        }
        samples.push_back({t, cpu});
        while (samples.size() > 2 && samples[1].first <= t - window)
            samples.pop_front();
        if (cpu - samples.front().second > busyShare * window)
        {
            if (trace && lastBusy < t - 0.05)
                std::fprintf(stderr, "  busy again after %.0f ms quiet, at +%.0f ms\n", (t - lastBusy) * 1000,
                             (t - begin) * 1000);
            lastBusy = lastAdvance;
        }
        if (!readySeen)
            readySeen = ready();
        if (readySeen && t - lastBusy >= quietSeconds)
            return lastBusy;
        if (t - begin > limitSeconds)
            return 0;
        Pause(0.002);
    }
    return 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Run
{
    double start = 0, startCpu = 0, chooser = 0, chooserCpu = 0, close = 0;
    double peakBytes = 0; // VmHWM before the close
    bool ok = false;
};

// Ends a run that went wrong, saying why.
Run Abort(Program& program, const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    kill(program.pid, SIGKILL);
    waitpid(program.pid, nullptr, 0);
    return Run();
}

Run RunOnce(Display_& x, const char* programPath, const std::string& openAt, const std::string& pickKeys)
{
    Run run;
    Program program;
    const double t0 = Now();
    program.pid = fork();
    if (program.pid == 0)
    {
        execl(programPath, programPath, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window main = 0;
    const double started = WaitIdle(program, [&] {
        const std::vector<Window> windows = x.WindowsOf(program.pid);
        if (windows.empty())
            return false;
        main = windows[0];
        return true;
    });
    if (started == 0)
        return Abort(program, "the program did not reach an idle main window");
    run.start = started - t0;
    run.startCpu = ThreadCpu(program.pid);

    if (!openAt.empty())
    {
        int clickX = 0, clickY = 0;
        std::sscanf(openAt.c_str(), "%d,%d", &clickX, &clickY);
        x.Focus(main);
        x.Click(clickX, clickY);
        Window dialog = 0;
        if (WaitIdle(program, [&] {
                for (Window w : x.WindowsOf(program.pid))
                    if (w != main)
                        dialog = w;
                return dialog != 0;
            }) == 0)
            return Abort(program, "the account chooser did not open");
        x.Focus(dialog);
        x.Keys(pickKeys);
        WaitIdle(program, [] { return true; }, 0.2);
        const double cpuBefore = ThreadCpu(program.pid);
        const double t1 = Now();
        x.Keys("Return");
        const double shown = WaitIdle(program, [&] { return x.WindowsOf(program.pid).size() == 1; });
        if (shown == 0)
            return Abort(program, "the chosen account did not show");
        run.chooser = shown - t1;
        run.chooserCpu = ThreadCpu(program.pid) - cpuBefore;
    }

    run.peakBytes = StatusBytes(program.pid, "VmHWM");
    const double t2 = Now();
    x.Close(main);
    while (program.Alive() && Now() - t2 < 60)
        Pause(0.001);
    if (program.Alive())
        return Abort(program, "the program did not end within 60 s of its close");
    run.close = program.exitTime - t2;
    run.ok = true;
    return run;
}

} // namespace

struct Figures
{
    std::vector<double> start, startCpu, chooser, chooserCpu, close, peak;
};

int main(int argc, char** argv)
{
    int runs = 5;
    std::string openAt, pickKeys;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--open" && i + 1 < argc)
            openAt = argv[++i];
        else if (arg == "--trace")
            trace = true;
        else if (arg == "--pick" && i + 1 < argc)
            pickKeys = argv[++i];
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty() || runs < 1)
    {
        std::fprintf(stderr, "usage: %s [--runs N] [--open X,Y] [--pick KEYS] PROGRAM [PROGRAM...]\n", argv[0]);
        return 2;
    }
    Display_ x;
    std::vector<Figures> figures(programs.size());
    // One start of each before the measured ones: the files in the page
    // cache and the monthly work of a first start of the month done, as on a
    // user's day.
    for (const char* program : programs)
    {
        std::fprintf(stderr, "warm-up run of %s\n", program);
        RunOnce(x, program, openAt, pickKeys);
    }
    for (int i = 0; i < runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p)
        {
            const Run run = RunOnce(x, programs[p], openAt, pickKeys);
            if (!run.ok)
                return 1;
            std::fprintf(stderr,
                         "run %d%s%s: start %.0f ms (main thread %.0f ms CPU), chooser %.0f ms (%.0f ms CPU), "
                         "close %.0f ms, peak %.0f MB\n",
                         i + 1, programs.size() > 1 ? " of " : "", programs.size() > 1 ? programs[p] : "",
                         run.start * 1000, run.startCpu * 1000, run.chooser * 1000, run.chooserCpu * 1000,
                         run.close * 1000, run.peakBytes / 1e6);
            Figures& f = figures[p];
            f.start.push_back(run.start);
            f.startCpu.push_back(run.startCpu);
            f.chooser.push_back(run.chooser);
            f.chooserCpu.push_back(run.chooserCpu);
            f.close.push_back(run.close);
            f.peak.push_back(run.peakBytes);
        }
    for (std::size_t p = 0; p < programs.size(); ++p)
    {
        const Figures& f = figures[p];
        if (programs.size() > 1)
            std::printf("-- %s\n", programs[p]);
        std::printf("start to idle main window  %6.0f ms  (main thread CPU %4.0f ms)\n", Median(f.start) * 1000,
                    Median(f.startCpu) * 1000);
        if (!openAt.empty())
            std::printf("chooser to idle list       %6.0f ms  (main thread CPU %4.0f ms)\n", Median(f.chooser) * 1000,
                        Median(f.chooserCpu) * 1000);
        std::printf("close to end of process    %6.0f ms\n", Median(f.close) * 1000);
        std::printf("peak memory (VmHWM)        %6.1f MB\n", Median(f.peak) / 1e6);
    }
    return 0;
}
