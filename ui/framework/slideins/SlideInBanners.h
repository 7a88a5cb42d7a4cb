#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/slideins/UISlideIn.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The banner classes, one per look. Texts in upper-case keys come from the string
// table; each banner fills its labels and sprites from the request, lays out its
// rows and slides in (UISlideIn). Their children are those of their templates
// (SlideInTemplates.h); a child a template lacks is left alone.
namespace UI::Generic::Layout {
class Layout;
}

// A banner with a title line and a second line, the rows its layouts arrange.
class UISlideInLines : public UISlideIn {
public:
    engine::Ref<engine::ui::Label> _firstLine;
    engine::Ref<engine::ui::Label> _secondLine;
    std::array<engine::Ref<UI::Generic::Layout::Layout>, 2> _layouts;

    // Mission and award texts, as long as the banner's lines show them.
    static constexpr size_t kLineRoom = 96;

    UISlideInLines() = default;
    UISlideInLines(const UISlideInLines&) = default;
    // Makes its lines' room ahead, so that a banner shown mid-run takes nothing from the heap.
    void Awake() override;
    ENGINE_REFERENCES(UISlideInLines, _firstLine, _secondLine, _layouts);

protected:
    void SetFirstKey(std::string_view key) const;
    void SetFirstText(std::string_view text) const;
    void SetSecondKey(std::string_view key) const;
    void SetSecondText(std::string_view text) const;
    void AlignLayouts() const;
    // Activates, lays out and slides in without a callback.
    void Show();
};

class UISlideInZurEraTimer final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInZurEraTimer";
    UISlideInZurEraTimer() = default;
    UISlideInZurEraTimer(const UISlideInZurEraTimer&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInMissionHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInMissionHelper";
    UISlideInMissionHelper() = default;
    UISlideInMissionHelper(const UISlideInMissionHelper&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// The mission-set banner, also the daily word's two completion banners.
class UISlideInMissionSetHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInMissionSetHelper";
    static constexpr const char* kSuperMysteryBoxSprite = "icon_small_superMysteryBox";
    static constexpr const char* kMysteryBoxSprite = "icon_small_mysteryBox";

    // The box of the mission set or the daily word.
    engine::Ref<engine::ui::Sprite> _boxSprite;
    // "x" and the score multiplier.
    engine::Ref<engine::ui::Label> _rewardLine;
    // The coin icon and amount of the daily word's coin prize.
    engine::Ref<engine::GameObject> _coinRow;
    engine::Ref<engine::ui::Label> _coinAmount;

    UISlideInMissionSetHelper() = default;
    UISlideInMissionSetHelper(const UISlideInMissionSetHelper&) = default;
    void Awake() override;
    ENGINE_REFERENCES(UISlideInMissionSetHelper, _boxSprite, _rewardLine, _coinRow, _coinAmount);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
    // The coin prize of the next daily-word banner.
    void NewCoinAmount(int32_t coinAmount);
    void NewCoinAmount(std::string coinAmount);

private:
    void ShowOnly(bool box, bool reward, bool coins) const;
    // Completed mission sets beyond the storyline show the super box.
    int32_t _superBoxAfterCompletedSets = 0;
};

// Its text is its template's: the line's own key.
class UISlideInLettersHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInLettersHelper";
    UISlideInLettersHelper() = default;
    UISlideInLettersHelper(const UISlideInLettersHelper&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInUnlock final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInUnlock";
    UISlideInUnlock() = default;
    UISlideInUnlock(const UISlideInUnlock&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInErrorMessage final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInErrorMessage";
    UISlideInErrorMessage() = default;
    UISlideInErrorMessage(const UISlideInErrorMessage&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInItemHunt final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInItemHunt";
    UISlideInItemHunt() = default;
    UISlideInItemHunt(const UISlideInItemHunt&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// A coin or key payout of the offer wall or a purchase.
class UISlideInOfferPayoutHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInOfferPayoutHelper";
    static constexpr const char* kDefaultIcon = "icon_coin_large";
    engine::Ref<engine::ui::Sprite> _icon;

    UISlideInOfferPayoutHelper() = default;
    UISlideInOfferPayoutHelper(const UISlideInOfferPayoutHelper&) = default;
    ENGINE_REFERENCES(UISlideInOfferPayoutHelper, _icon);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInVideoPayoutHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInVideoPayoutHelper";
    engine::Ref<engine::ui::Sprite> _reward;

    UISlideInVideoPayoutHelper() = default;
    UISlideInVideoPayoutHelper(const UISlideInVideoPayoutHelper&) = default;
    ENGINE_REFERENCES(UISlideInVideoPayoutHelper, _reward);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInBrag final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInBrag";
    UISlideInBrag() = default;
    UISlideInBrag(const UISlideInBrag&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInAwards final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInAwards";
    engine::Ref<engine::ui::Sprite> _icon;
    // Shown for the diamond tier only.
    engine::Ref<engine::GameObject> _star;

    UISlideInAwards() = default;
    UISlideInAwards(const UISlideInAwards&) = default;
    ENGINE_REFERENCES(UISlideInAwards, _icon, _star);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInFacebook final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInFacebook";
    using FacebookSlideInState = ::FacebookSlideInState;
    engine::Ref<engine::GameObject> _onlineIcon;
    engine::Ref<engine::GameObject> _offlineIcon;

    UISlideInFacebook() = default;
    UISlideInFacebook(const UISlideInFacebook&) = default;
    ENGINE_REFERENCES(UISlideInFacebook, _onlineIcon, _offlineIcon);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// The event character's name with the letters collected so far highlighted.
class UISlideInCharacterEventHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInCharacterEventHelper";
    // The characters of a name that are no hunted letters.
    static constexpr std::string_view FILTERED_CHARACTERS = " ";

    UISlideInCharacterEventHelper() = default;
    UISlideInCharacterEventHelper(const UISlideInCharacterEventHelper&) = default;
    void Awake() override;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
    // The name with n = collected + 1 letters in the first tag and the rest in the
    // second, blanks counted as collected and untagged, a blank between characters.
    static std::string ColourWord(std::string_view name, int32_t collected, std::string_view highlightTag,
                                  std::string_view otherTag);

private:
    std::string _highlightTag;
    std::string _otherTag;
    std::string _shadowTag;
};

class UISlideInCharacterEventRewardHelper final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInCharacterEventRewardHelper";
    UISlideInCharacterEventRewardHelper() = default;
    UISlideInCharacterEventRewardHelper(const UISlideInCharacterEventRewardHelper&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInAdsRemoved final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInAdsRemoved";
    UISlideInAdsRemoved() = default;
    UISlideInAdsRemoved(const UISlideInAdsRemoved&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

class UISlideInGift final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInGift";
    UISlideInGift() = default;
    UISlideInGift(const UISlideInGift&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// Its 3D preview is a render-texture set-up of the menus, found on the template's
// preview object through IPreviewSetup.
class UiSlideInFirstPurchaseBonus final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UiSlideInFirstPurchaseBonus";
    engine::Ref<engine::GameObject> _preview;

    UiSlideInFirstPurchaseBonus() = default;
    UiSlideInFirstPurchaseBonus(const UiSlideInFirstPurchaseBonus&) = default;
    ENGINE_REFERENCES(UiSlideInFirstPurchaseBonus, _preview);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// The preview of a banner as the menus' render-texture set-ups provide it.
class IPreviewSetup {
public:
    virtual ~IPreviewSetup() = default;
    // The set-up without a payload.
    virtual void Setup() = 0;
};

// The cloud-save state banner.
class UISlideInCloudSave : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInCloudSave";
    using CloudSaveState = CloudSaveStatus::State;

    engine::Ref<engine::ui::Sprite> _icon;
    engine::Ref<engine::ui::Sprite> _accentIcon;

    UISlideInCloudSave() = default;
    UISlideInCloudSave(const UISlideInCloudSave&) = default;
    ENGINE_REFERENCES(UISlideInCloudSave, _icon, _accentIcon);
    void SetupSlideIn(const ::SlideIn& slideIn) override;
    virtual void SetupBasic();
    virtual void SetupSpecific(CloudSaveState state);
    // The states Active, Error, Conflict and Inactive without a request.
    void SetupOk();
    void SetupError();
    void SetupConflict();
    void SetupDisconnected();
    // The signed-in name, or the generic player name.
    static std::string UserName();

protected:
    // White on midnight above, the colour on midnight below.
    void ColourLines(engine::Color secondLine) const;
    void SetIcon(std::string_view sprite) const;
    void SetAccent(std::string_view sprite) const;
    void ShowAccentFor(CloudSaveState state) const;
    void ShowState(CloudSaveState state);
    ::SlideIn _payload;
};

// A conflict resolved: the message variant of the cloud-save banner.
class UISlideInCloudSaveMessage final : public UISlideInCloudSave {
public:
    static constexpr const char* kClassName = "UISlideInCloudSaveMessage";
    UISlideInCloudSaveMessage() = default;
    UISlideInCloudSaveMessage(const UISlideInCloudSaveMessage&) = default;
    void SetupBasic() override;
    void SetupSpecific(CloudSaveState state) override;
};

class UISlideInText final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInText";
    UISlideInText() = default;
    UISlideInText(const UISlideInText&) = default;
    void SetupSlideIn(const ::SlideIn& slideIn) override;
};

// A bundle pack credited; shown by its sender, no kind maps to it.
class UISlideInBundlesPack final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInBundlesPack";
    engine::Ref<engine::ui::Sprite> _packIcon;

    UISlideInBundlesPack() = default;
    UISlideInBundlesPack(const UISlideInBundlesPack&) = default;
    ENGINE_REFERENCES(UISlideInBundlesPack, _packIcon);
    // "pack1" to "pack5" name the tier; any other text leaves name and icon.
    void SetupSlideInOffer(std::string_view sum);
};

// A message with a turning spinner; shown by its sender, no kind maps to it.
class UISlideInSpinner final : public UISlideInLines {
public:
    static constexpr const char* kClassName = "UISlideInSpinner";
    static constexpr float SINGLE_STEP_THRESHOLD = 0.1f;
    static constexpr int32_t STEP_COUNT = 8;
    engine::Ref<engine::GameObject> _spinner;

    UISlideInSpinner() = default;
    UISlideInSpinner(const UISlideInSpinner&) = default;
    ENGINE_REFERENCES(UISlideInSpinner, _spinner);
    void SetupSlidein(std::string message);
    void Update() override;
    int32_t step() const { return _step; }

private:
    float _sinceStep = 0.0f;
    int32_t _step = 0;
};
