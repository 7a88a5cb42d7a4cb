#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Event.h"
#include "events/IEventManager.h"
#include "events/records/CharacterNameEventData.h"

// The weekend character-name event: the player collects, letter by letter in runs,
// the word of each character of the event's list in turn (the name, or a music,
// movie or dance word for the themed categories). Letters count only in order;
// a completed word pays a super mystery box; a character may be skipped for keys
// (3, 4, 5... keys) or a video. Progress is the cloud record's
// CharacterNameEventData, changed in place; a new event id starts a new record.
// A saved index beyond the current word (the language or a word changed) is
// clamped on load and after a language change. Main thread.
class CharacterNameEventManager : public IEventManager {
public:
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_FIRST_UNLOCK_CHARATER_NAME =
        "event_popup_description_first_unlock_character_name";
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_SECOND_UNLOCK_CHARACTER_NAME =
        "event_popup_description_second_unlock_character_name";
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_FIRST_SELECT_CHARACTER_NAME =
        "event_popup_description_first_select_character_name";
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_SECOND_SELECT_CHARACTER_NAME =
        "event_popup_description_second_select_character_name";
    static constexpr int32_t DEFAULT_VALUE_FOR_COLLECT = -1;
    static constexpr size_t kFillerCount = 45;

    struct LetterCollectedEventArgs {
        char32_t CharacterCollected = 0;
        std::string ToString() const;
    };

    static inline engine::Event<const CharacterNameEventManager&, const LetterCollectedEventArgs&> OnLetterCollected;
    static inline engine::Event<Characters::CharacterId, int32_t> OnCharacterSkippedWithKeys;
    static inline engine::Event<Characters::CharacterId> OnCharacterSkippedWithVideo;

    static std::unique_ptr<CharacterNameEventManager> Create(OvEventType eventType, int64_t eventID);

    OvEventType GetEventType() const override { return _eventType; }
    int64_t GetEventID() const override { return _eventID; }
    bool IsEventActive() const override;
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;
    void SaveProgress() override;
    std::vector<Characters::CharacterId> GetCharacterList() const override;

    bool ShouldSpawnLetters() const;
    std::optional<char32_t> NextLetterToSpawn() const;
    void NotifyLetterCollected(char32_t collectedLetter);
    bool HasCompletedCollectionForSelectedCharacter() const;
    int32_t GetAmountOfCollectedLetters() const;
    void ResetCollectProgress();
    OvEventCategory GetEventCategory() const;

    std::string GetWordForCharacter(Characters::CharacterId character) const;
    // Upper case, spaces removed; the same buffer until the word changes.
    const std::u32string& GetCharacterNameArray(Characters::CharacterId character) const;
    std::string GetCharacterDisplayName(Characters::CharacterId character) const;
    static std::string FilterCharacterName(std::string_view text);

    std::vector<Characters::CharacterId> GetCharactersToDisplay() const;
    std::optional<Characters::CharacterId> GetNextCharacterToDisplay() const;
    bool IsFirstCharacterSelected() const;
    bool IsLastCharacterSelected() const;
    bool HasLastCharacterBeenCompleted() const;
    bool ShouldShowTheCompletedSign() const;
    bool SelectedCharacterMatchesFocusedCharacter() const;

    void SkipCurrentCharacter();
    bool IsAbleToSkip() const;
    int32_t GetNumberOfKeysToSkip() const;
    bool CanAffordToSkip() const;
    // Refuses, with an error, when the player cannot pay.
    bool UseKeysToSkip();
    void LogWatchedAdToSkip();

    const std::shared_ptr<CharacterNameEventData>& progress() const { return _eventProgressData; }

    // The fixed tables, for the record building and its tests.
    static const std::vector<std::vector<std::optional<Characters::CharacterId>>>& NormalCharacters();
    static const std::array<Characters::CharacterId, kFillerCount>& LimitedCharacters();

protected:
    Characters::CharacterId GetCharacterEventValue(bool& found) const override;
    Info::Boards::BoardId GetBoardEventValue(bool& found) const override;
    std::vector<int32_t> GetIntArrayEventValue(bool& found) const override;

private:
    CharacterNameEventManager() = default;
    void Initialize(OvEventType eventType, int64_t eventID);

    void CheckSavedWords();
    void ClampCollectedIndex();
    std::shared_ptr<CharacterNameEventData> BuildNewRecord() const;
    static OvEventCategory GetEventCategoryFromOnlineSetting();
    bool TryGetListNumberAndIndexInExtrasList(OvEventCategory category, int32_t& listNumber,
                                              int32_t& indexInExtrasList) const;
    std::vector<Characters::CharacterId> CreateNewCharacterList(OvEventCategory category) const;
    std::optional<size_t> IndexOfCurrent() const;
    // The word's text in the current language, valid until the language changes.
    std::string_view WordView(Characters::CharacterId character) const;
    void PayOutCompletedWord(const std::u32string& letters);
    std::string GetDescriptionTitleForCharacterNotOwned() const;
    bool IsCurrentCharacterOwned() const;
    void LogSkip(int32_t price, bool watchedAd) const;

    OvEventType _eventType = OvEventType::CharacterName;
    int64_t _eventID = 0;
    std::shared_ptr<CharacterNameEventData> _eventProgressData;
    engine::Connection _languageChanged;
    // The letters of the last word asked for, reused while its text is unchanged:
    // every chunk with a letter asks for them.
    mutable Characters::CharacterId m_cachedCharacter{};
    mutable std::string m_cachedWord;
    mutable std::u32string m_cachedLetters;
    mutable bool m_hasCache = false;
};
