#include "VirtualDisplay.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 99;
// Xvfb starts in well under a second; a loaded machine gets much longer.
constexpr auto kStartTimeout = std::chrono::seconds(20);

// Whether an X server runs on that display: its lock file names a live process. A
// lock left by a server that was killed is no obstacle, as Xvfb takes it over.
bool displayTaken(int number)
{
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = 0;
    return lock >> pid && pid > 0 && fs::exists("/proc/" + std::to_string(pid));
}

}  // namespace

std::string programOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue;
        const fs::path candidate = fs::path(folder) / name;
        std::error_code error;
        const fs::perms perms = fs::status(candidate, error).permissions();
        if (!error && fs::is_regular_file(candidate, error) && (perms & fs::perms::owner_exec) != fs::perms::none)
            return candidate.string();
    }
    return "";
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb)
{
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        if (!displayTaken(number)) {
            // One try: a server that cannot start on a free display will not elsewhere.
            startOn(xvfb, number);
            return;
        }
    }
    error_ = "no free X display from :90 to :99";
}

VirtualDisplay::~VirtualDisplay()
{
    if (!name_.empty()) {
        server_.requestEnd();
        server_.wait(10.0);
    }
}

void VirtualDisplay::startOn(const std::string& xvfb, int number)
{
    const std::string name = ":" + std::to_string(number);
    // -noreset: the server would otherwise reset when its last client leaves (the
    // readiness check's), refusing connections for that moment.
    if (!server_.start({xvfb, name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, error_))
        return;
    // Ready once a client can connect to it.
    name_ = name;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (run({"xdotool", "getdisplaygeometry"}).exitStatus == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    name_.clear();
    server_.requestEnd();
    server_.wait(5.0);
    error_ = "Xvfb did not answer on " + name;
}

ChildResult VirtualDisplay::run(const std::vector<std::string>& arguments) const
{
    ChildSession session;
    session.environment = {"DISPLAY=" + name_};
    return runChild(arguments, session);
}
