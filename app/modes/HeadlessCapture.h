#pragma once
#include <string>

// --capture DIR: a picture of each screen and popup the session shows, through the
// in-game capture (platform/capture/ScreenCapture.h) of the interface camera at the
// screen's size over a dark backdrop for the world behind, with a text file beside
// it listing the texts drawn on it, one line each in drawing order: its kind
// ("label", or "preview" for a 3D model's box), its box in pixels (left top width
// height), its colour, its object's path, a tab and the text. Each time the screen
// controller tells of a new screen or popup, its picture is taken once the interface
// has settled and the top bar of the menus stands still (or after a second at most,
// four while an animation that runs to its end plays);
// one replaced before that is pictured as it was in its last frames (rendered in its
// first frame and then every few frames, not at each one). A
// picture is named by its order and what is on top, the screen and the popup shown
// over it: "003-FrontScreen+AgeRestrictionPopup.png". A picture that cannot be
// written ends the pictures, and the session's exit status is then 1. Main thread only.
class HeadlessCapture {
public:
    // Simulated seconds a new screen may take to settle before its picture is taken
    // anyway; longer while an animation that runs to its end plays (the game over's
    // count of the run's coins takes up to 3.2 s).
    static constexpr double kSettleSeconds = 1;
    static constexpr double kAnimationSettleSeconds = 4;
    // Frames between the pictures kept of one not settled yet: a whole picture costs
    // many frames' time, and a screen moves little in a sixth of a second.
    static constexpr int kFramesBetweenUnsettledPictures = 10;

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
    // The file name of a picture without its extension: the order (from 1), the
    // screen's name and, when a popup is shown over it, '+' and the popup's name, with
    // anything but letters, digits, '-' and '_' in a name as '_'.
    static std::string FileName(int order, const std::string& screen, const std::string& popup = {});
};
