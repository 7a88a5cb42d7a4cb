#pragma once
#include <string>

// --capture DIR: a picture of each screen and popup the session shows, through the
// in-game capture (platform/capture/ScreenCapture.h) of the interface camera at the
// screen's size. Each time the screen controller tells of a new screen or popup on
// top, its picture is taken once the interface has settled (or after a second at
// most), named by its order and the screen's name: "003-GameOverScreen.png". A
// screen replaced before it settled has no picture. A picture that cannot be written
// ends the pictures, and the session's exit status is then 1. Main thread only.
class HeadlessCapture {
public:
    // Simulated seconds a new screen may take to settle before its picture is taken anyway.
    static constexpr double kSettleSeconds = 1;

    // What is wrong with the folder (not a folder, cannot be made or written, a link
    // to nothing), found without writing anything; empty when it can serve.
    static std::string FolderProblem(const std::string& folder);
    // Makes the folder ready, owner-only when it is made (once the data folder is
    // held); what is wrong with it when it cannot serve, else empty.
    static std::string PrepareFolder(const std::string& folder);
    // Listens to the screens from now on; nothing for an empty folder.
    static void Begin(const std::string& folder);
    // After each frame: the waiting picture, once the interface is ready.
    static void Step();
    static void Stop();
    static int pictures();
    // Whether a picture could not be written.
    static bool failed();
    // The file name of a picture: the order (from 1) and the screen's name, with
    // anything but letters, digits, '-' and '_' as '_'.
    static std::string FileName(int order, const std::string& screen);
};
