/*
 * Works around a single pending screen name. Changed, called by the screen controller's event,
 * records the name and restarts the wait; Step decides on each frame whether Take may write the
 * picture. A failed write ends the listening and leaves a flag that outlasts Stop. FolderProblem
 * only inspects, while PrepareFolder calls it and then creates and probes the folder, so it
 * belongs before Begin.
 */
#include "app/HeadlessCapture.h"

#include "app/SimulatedWait.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/query/Readiness.h"
#include "foundation/Event.h"
#include "platform/capture/ScreenCapture.h"
#include "ui/framework/controller/UIScreenController.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct State {
    bool active = false;
    fs::path folder;
    Connection changed;
    std::string pending; // the screen whose picture waits; empty: none
    SimulatedWait pendingWait;
    std::string last; // the screen of the last picture
    int pictures = 0;
    bool failed = false;
};

State& S() {
    static State state;
    return state;
}

void Changed(const std::string& name) {
    State& s = S();
    // A repeat of the waiting name must not restart its wait, and the screen just pictured is not
    // taken twice in a row. With A pictured and B waiting, a return to A does replace B, and A
    // gets a second picture.
    if (name.empty() || name == s.pending || (s.pending.empty() && name == s.last)) return;
    s.pending = name;
    s.pendingWait.Reset();
}

void Take() {
    State& s = S();
    // The name is taken out before any return, so a missing camera drops this picture instead of
    // trying again every frame. The clear() is needed because a moved-from string has no specified
    // content.
    const std::string screen = std::move(s.pending);
    s.pending.clear();
    UIScreenController* controller = UIScreenController::Instance();
    engine::Camera* camera = controller ? controller->Camera2DNormal.get() : nullptr;
    if (!camera) return;
    const std::string name = HeadlessCapture::FileName(s.pictures + 1, screen);
    try {
        Tessal::Common::Capture::ScreenCapture capture(s.folder, engine::Screen::width(), engine::Screen::height(),
                                                       {camera}, 1);
        capture.SaveScreenshot(name);
        capture.Cleanup();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runner: --capture: %s; no more pictures\n", error.what());
        s.failed = true;
        s.active = false;
        s.changed.Disconnect();
        return;
    }
    // Counted only once written, so after two pictures the next file starts with "003-".
    ++s.pictures;
    s.last = screen;
    std::printf("runner: picture %s.png\n", name.c_str());
}

} // namespace

std::string HeadlessCapture::FolderProblem(const std::string& folder) {
    std::error_code error;
    const fs::path path = fs::absolute(folder, error);
    if (error) return error.message();
    // The folder, or the nearest part of its path that is there, which the folders
    // missing below it are made in.
    fs::path there = path;
    // Climbs to the nearest existing part: /a/b/c with only /a present ends at /a, and the root
    // ends the loop as its own parent. Links are not followed here, so a dangling one counts as
    // present and is reported below.
    while (fs::symlink_status(there, error).type() == fs::file_type::not_found && there != there.parent_path())
        there = there.parent_path();
    const fs::file_status status = fs::status(there, error);
    if (fs::is_symlink(fs::symlink_status(there, error)) && status.type() == fs::file_type::not_found)
        return there.string() + " is a link to nothing";
    if (status.type() != fs::file_type::directory)
        return there == path ? "not a folder" : "cannot make the folder: " + there.string() + " is not a folder";
    // Making an entry in a folder takes both write and search permission, tested for the effective
    // user, as the later writes will be.
    if (::faccessat(AT_FDCWD, there.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string(there == path ? "cannot write there: " : "cannot make the folder: ") + std::strerror(errno);
    return {};
}

std::string HeadlessCapture::PrepareFolder(const std::string& folder) {
    if (std::string problem = FolderProblem(folder); !problem.empty()) return problem;
    std::error_code error;
    const fs::path path(folder);
    const fs::file_status status = fs::status(path, error);
    // Tested before the error code, which a missing path may set as well.
    if (status.type() == fs::file_type::not_found) {
        // Each folder made is the owner's alone, as the data folder is.
        std::vector<fs::path> made;
        // Collected deepest first and made in reverse, parents before children. A trailing slash
        // lists the same folder twice ("x/" and "x"), one reason why EEXIST is no failure below.
        for (fs::path p = fs::absolute(path, error); !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
            made.push_back(p);
            if (p == p.parent_path()) break;
        }
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
                return std::string("cannot make the folder: ") + std::strerror(errno);
    } else if (error) {
        return error.message();
    } else if (status.type() != fs::file_type::directory) {
        return "not a folder";
    }
    // Writable as the pictures will be written: a probe file made and removed.
    std::string probe = (path / ".runner-capture-XXXXXX").string();
    // mkstemp writes the name it chose into probe, which the removal then uses.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string("cannot write there: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void HeadlessCapture::Begin(const std::string& folder) {
    if (folder.empty()) return;
    State& s = S();
    s = State{};
    s.active = true;
    s.folder = folder;
    s.changed = UIScreenController::OnChangedScreen.Subscribe(Changed);
}

void HeadlessCapture::Step() {
    State& s = S();
    if (!s.active || s.pending.empty()) return;
    // A ready interface gets its picture at once; the wait advances only on frames where it is not
    // ready.
    if (engine::ui::Readiness::IsReady() || s.pendingWait.Tick() >= kSettleSeconds) Take();
}

// A waiting picture is dropped, but the count and the failure flag stay readable until the next
// Begin.
void HeadlessCapture::Stop() {
    State& s = S();
    s.changed.Disconnect();
    s.active = false;
    s.pending.clear();
}

int HeadlessCapture::pictures() {
    return S().pictures;
}

bool HeadlessCapture::failed() {
    return S().failed;
}

std::string HeadlessCapture::FileName(int order, const std::string& screen) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", order);
    std::string name = number;
    // Works byte by byte: "Game Over" becomes "Game_Over", and a letter of two UTF-8 bytes becomes
    // two underscores.
    for (char c : screen) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}
