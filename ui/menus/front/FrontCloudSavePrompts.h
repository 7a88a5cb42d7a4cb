#pragma once

// The main menu's cloud-save prompts: the conflict (once a session, and again after
// a resume synchronisation), the introduction, the reminder and the welcome slide-in.
// Each asks whether the menu shows for the first time in this run of the game.
// Owned and called by the front screen. Main thread only.
class FrontCloudSavePrompts {
public:
    void CheckForConflict();
    // After a resume synchronisation: told at once on the front screen, else at its next showing.
    void HandleConflictsAfterAppResume();
    void CheckForIntroduction(bool firstTimeShown);
    void CheckForReminder(bool firstTimeShown);
    void CheckForWelcomeSlideIn(bool firstTimeShown);

private:
    void ReportConflict();

    bool _hasShownConflictStateThisSession = false;
};
