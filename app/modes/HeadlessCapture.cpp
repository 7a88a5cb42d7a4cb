#include "app/modes/HeadlessCapture.h"

#include "app/player/SimulatedWait.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/raster/WidgetRaster.h"
#include "foundation/Event.h"
#include "platform/capture/ScreenCapture.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/menus/topbar/TopBar.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture rendered and not yet written: what was on top and what it showed.
struct Picture {
    std::string screen;
    std::string popup;
    std::vector<uint8_t> pixels;
    std::vector<engine::ui::DrawnText> texts;
};

struct State {
    bool active = false;
    fs::path folder;
    Connection changed;
    bool pending = false; // a new screen or popup waits for its picture
    std::string pendingTop;
    SimulatedWait pendingWait;
    std::optional<Picture> latest; // the waiting one as it was lately
    int32_t latestFrame = 0;       // the frame it was rendered in
    std::string last;              // what was on top in the last picture written
    int pictures = 0;
    bool failed = false;
};

// The world behind the interface in a picture.
constexpr engine::Color kBackdrop{0.25f, 0.28f, 0.32f, 1.0f};

State& S() {
    static State state;
    return state;
}

// The interface has settled for a picture: ready to be tapped, and the menus' top
// bar standing still (its slide is no tween: the interface counts as ready while the
// bar still moves in or out over the screen).
bool Settled() {
    if (!engine::ui::Readiness::IsReady()) return false;
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::Transform* container = controller ? controller->_topBarContainer.get() : nullptr;
    if (!container) return true;
    for (int32_t i = 0; i < container->childCount(); ++i) {
        const TopBar* bar = container->GetChild(i)->gameObject()->GetComponent<TopBar>();
        if (bar && bar->gameObject()->activeInHierarchy() && bar->direction() != TopBar::AnimationDirection::None)
            return false;
    }
    return true;
}

// The screen on top and the popup shown over it (empty when none is).
std::pair<std::string, std::string> OnTop() {
    const UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return {};
    std::string popup;
    if (controller->isShowingPopup()) {
        const UIScreen* shown = controller->GetScreenFromCache(controller->GetCurrentPopupName());
        // A popup queued but not shown yet is not on the screen.
        if (shown && shown->isActive()) popup = controller->GetCurrentPopupName();
    }
    return {controller->GetTopScreenName(), popup};
}

std::string TopKey(const std::pair<std::string, std::string>& top) {
    return top.second.empty() ? top.first : top.first + "+" + top.second;
}

void Fail(const std::string& what) {
    State& s = S();
    std::fprintf(stderr, "runner: --capture: %s; no more pictures\n", what.c_str());
    s.failed = true;
    s.active = false;
    s.pending = false;
    s.latest.reset();
    s.changed.Disconnect();
}

// The interface as it is now, into the picture given (its buffers reused); false
// without a screen controller's camera.
bool Render(Picture& picture) {
    State& s = S();
    UIScreenController* controller = UIScreenController::Instance();
    engine::Camera* camera = controller ? controller->Camera2DNormal.get() : nullptr;
    if (!camera) return false;
    // Made for each render and let go at once: the session's count of live render
    // textures is the game's own.
    Tessal::Common::Capture::ScreenCapture capture(s.folder, engine::Screen::width(), engine::Screen::height(),
                                                   {camera}, 1);
    // What the interface leaves clear shows the world behind it, which is not drawn:
    // the picture starts from a dark backdrop for it, so that the texts over it are
    // weighed against what they will be seen on.
    const engine::Color background = camera->backgroundColor();
    camera->SetBackgroundColor(kBackdrop);
    // The overlay cameras draw their layers over the interface's, in the order of their depth.
    std::vector<engine::Camera*> over;
    for (engine::Camera* overlay : {controller->CameraOverlay2d.get(), controller->CameraOverlay2dClipping.get()})
        if (overlay && overlay->enabled() && overlay->gameObject()->activeInHierarchy()) over.push_back(overlay);
    std::stable_sort(over.begin(), over.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
    try {
        capture.Screenshot(*camera, over);
    } catch (...) {
        camera->SetBackgroundColor(background);
        throw;
    }
    camera->SetBackgroundColor(background);
    std::tie(picture.screen, picture.popup) = OnTop();
    const std::vector<uint8_t>& pixels = capture.screenshotTexture()->GetRawTextureData();
    picture.pixels.assign(pixels.begin(), pixels.end());
    picture.texts = capture.raster()->texts();
    capture.Cleanup();
    return true;
}

// One line a text: kind, box (left top width height in pixels), colour, object, text.
std::string TextLines(const std::vector<engine::ui::DrawnText>& texts) {
    std::string out;
    char head[160];
    for (const engine::ui::DrawnText& text : texts) {
        const engine::Color32 c = text.color;
        std::snprintf(head, sizeof head, "%s %d %d %d %d #%02x%02x%02x%02x ",
                      text.kind == engine::ui::DrawnText::Kind::Label ? "label" : "preview",
                      static_cast<int>(std::lround(text.left)), static_cast<int>(std::lround(text.top)),
                      static_cast<int>(std::lround(text.right - text.left)),
                      static_cast<int>(std::lround(text.bottom - text.top)), c.r, c.g, c.b, c.a);
        out += head;
        // Names and texts on one line each: a line break reads as "\n", a backslash as "\\".
        for (const std::string* field : {&text.object, &text.text}) {
            for (char ch : *field) {
                if (ch == '\n')
                    out += "\\n";
                else if (ch == '\\')
                    out += "\\\\";
                else if (ch == '\t' || ch == '\r')
                    out += ' ';
                else
                    out += ch;
            }
            out += field == &text.object ? "\t" : "\n";
        }
    }
    return out;
}

void WriteFile(const fs::path& file, const void* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) throw std::runtime_error("could not write " + file.string());
}

void Write(const Picture& picture) {
    State& s = S();
    const std::string name = HeadlessCapture::FileName(s.pictures + 1, picture.screen, picture.popup);
    try {
        engine::Texture2D image(engine::Screen::width(), engine::Screen::height());
        if (!image.LoadRawTextureData(picture.pixels)) throw std::runtime_error("the screen changed its size");
        const std::vector<uint8_t> png = image.EncodeToPNG();
        if (png.empty()) throw std::runtime_error("could not encode " + name + ".png");
        WriteFile(s.folder / (name + ".png"), png.data(), png.size());
        const std::string lines = TextLines(picture.texts);
        WriteFile(s.folder / (name + ".txt"), lines.data(), lines.size());
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    ++s.pictures;
    s.last = TopKey({picture.screen, picture.popup});
    std::printf("runner: picture %s.png\n", name.c_str());
}

void Changed(const std::string& name) {
    State& s = S();
    if (!s.active || name.empty()) return;
    const std::string top = TopKey(OnTop());
    if (s.pending ? top == s.pendingTop : top == s.last) return;
    // The one waiting was on the screen until now: as it was when the last frame ended.
    if (s.pending && s.latest) Write(*s.latest);
    if (!s.active) return;
    s.pending = true;
    s.pendingTop = top;
    s.pendingWait.Reset();
    s.latest.reset();
}

} // namespace

std::string HeadlessCapture::FolderProblem(const std::string& folder) {
    std::error_code error;
    const fs::path path = fs::absolute(folder, error);
    if (error) return error.message();
    // The folder, or the nearest part of its path that is there, which the folders
    // missing below it are made in.
    fs::path there = path;
    while (fs::symlink_status(there, error).type() == fs::file_type::not_found && there != there.parent_path())
        there = there.parent_path();
    const fs::file_status status = fs::status(there, error);
    if (fs::is_symlink(fs::symlink_status(there, error)) && status.type() == fs::file_type::not_found)
        return there.string() + " is a link to nothing";
    if (status.type() != fs::file_type::directory)
        return there == path ? "not a folder" : "cannot make the folder: " + there.string() + " is not a folder";
    if (::faccessat(AT_FDCWD, there.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string(there == path ? "cannot write there: " : "cannot make the folder: ") + std::strerror(errno);
    return {};
}

std::string HeadlessCapture::PrepareFolder(const std::string& folder) {
    if (std::string problem = FolderProblem(folder); !problem.empty()) return problem;
    std::error_code error;
    const fs::path path(folder);
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        // Each folder made is the owner's alone, as the data folder is.
        std::vector<fs::path> made;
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
    if (!s.active || !s.pending) return;
    try {
        const double waited = s.pendingWait.Tick();
        const bool animating = engine::ui::Readiness::runningAnimations() > engine::ui::Readiness::endlessAnimations();
        const bool settled = Settled() || waited >= (animating ? kAnimationSettleSeconds : kSettleSeconds);
        // A whole picture is costly: one that has not settled is kept for its first
        // frame and then every few frames only, should the next screen come first.
        const int32_t frame = engine::Time::frameCount();
        if (!settled && s.latest && frame - s.latestFrame < kFramesBetweenUnsettledPictures) return;
        const bool first = !s.latest;
        if (first) s.latest.emplace();
        if (!Render(*s.latest)) {
            if (first) s.latest.reset();
            return;
        }
        s.latestFrame = frame;
        if (settled) {
            s.pending = false;
            Write(*s.latest);
            s.latest.reset();
        }
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void HeadlessCapture::Stop() {
    State& s = S();
    s.changed.Disconnect();
    // The last screen, had it not settled by the end.
    if (s.active && s.pending && s.latest) Write(*s.latest);
    s.active = false;
    s.pending = false;
    s.latest.reset();
}

int HeadlessCapture::pictures() {
    return S().pictures;
}

bool HeadlessCapture::failed() {
    return S().failed;
}

std::string HeadlessCapture::FileName(int order, const std::string& screen, const std::string& popup) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", order);
    std::string name = number;
    for (const std::string* part : {&screen, &popup}) {
        if (part == &popup && popup.empty()) break;
        if (part == &popup) name += '+';
        for (char c : *part) {
            const bool plain =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            name += plain ? c : '_';
        }
    }
    return name;
}
