#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/MysteryBox.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <string>

// The popups that tell what a mystery box can hold: "PrizeMBPopup" (normal box),
// "PrizeSMBPopup" (super box) and "PrizeMMBPopup" (mini box). Fixed texts and
// amounts; the normal and super box show the jackpot and, while a bigger-jackpot
// event runs, the old amount struck through beside the mega jackpot, switching back
// when the event ends, also while shown. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

// What the normal and mini box popups share: the title, subtitle and list labels.
class PrizeListPopup : public UIPopup {
public:
    engine::Ref<engine::ui::Label> _titleLabel, _subtitleLabel, _rareLabel, _keyLabel, _scoreBoosterLabel, _commonLabel,
        _upToBoardsLabel, _upToCoinsLabel;
    engine::Ref<UI::Generic::Layout::Layout> _subtitleLayout;

    // Hidden while a celebration popup waits in the queue; with it, the offset for the top bar.
    bool ShouldShowTopBar() const override;
    float screenOffset() const override { return ShouldShowTopBar() ? DEFAULT_OFFSET_POPUP : 0.0f; }

protected:
    PrizeListPopup() = default;
    PrizeListPopup(const PrizeListPopup&) = default;
    ENGINE_REFERENCES(PrizeListPopup, _titleLabel, _subtitleLabel, _rareLabel, _keyLabel, _scoreBoosterLabel,
                      _commonLabel, _upToBoardsLabel, _upToCoinsLabel, _subtitleLayout);
    // Title and subtitle with their looks.
    void SetTitles(const char* subtitleKey);
};

// The normal and super box popups: the list plus the jackpot display.
class JackpotPrizePopup : public PrizeListPopup {
public:
    static constexpr int32_t LINETHROUGH_WIDTH_PADDING = 4;
    static constexpr float LINETHROUGH_Y_OFFSET = -1.0f;

    engine::Ref<engine::ui::Label> _trophiesLabel, _amountOfCoinsLabel, _specialLabel, _headstartsLabel, _jackpotLabel,
        _coinsTitleLabel, _newJackpotTitleLabel, _oldJackpotLabel, _newJackpotLabel;
    engine::Ref<engine::GameObject> _defaultJackpotElements, _megaJackpotElements;
    engine::Ref<UI::Generic::Layout::Layout> _defaultJackpotLayout, _megaJackpotLayout;
    engine::Ref<engine::ui::Sprite> _lineThrough, _lineThroughShadow;

    void Show() override;
    void Hide() override;
    void SetJackpotLabels();

    virtual int32_t baseJackpot() const = 0;
    virtual MysteryBox::Type boxType() const = 0;

protected:
    JackpotPrizePopup() = default;
    JackpotPrizePopup(const JackpotPrizePopup&) = default;
    ENGINE_REFERENCES(JackpotPrizePopup, _trophiesLabel, _amountOfCoinsLabel, _specialLabel, _headstartsLabel,
                      _jackpotLabel, _coinsTitleLabel, _newJackpotTitleLabel, _oldJackpotLabel, _newJackpotLabel,
                      _defaultJackpotElements, _megaJackpotElements, _defaultJackpotLayout, _megaJackpotLayout,
                      _lineThrough, _lineThroughShadow);
    // The headings a box adds under the jackpot's, in the default or the mega display.
    virtual void SetSecondHeading(bool mega) { (void)mega; }

    // What the list of a box says: its subtitle, its keys and its amounts.
    struct ListTexts {
        const char* subtitleKey;
        const char* keysKey;
        int32_t coins;
        int32_t upToBoards;
        int32_t upToCoins;
    };
    void SetListTexts(const ListTexts& texts);

private:
    // A copy listens to nothing until shown.
    engine::Subscription _onStarted, _onFinished, _onResumed;
};

class PrizeMBPopup final : public JackpotPrizePopup {
public:
    static constexpr int32_t BASE_JACKPOT = 100000;

    PrizeMBPopup() = default;
    PrizeMBPopup(const PrizeMBPopup&) = default;
    void Init() override;
    std::string GetFlurryName() const override { return "PrizeMBPopup_Keys"; }
    int32_t baseJackpot() const override { return BASE_JACKPOT; }
    MysteryBox::Type boxType() const override { return MysteryBox::Type::Normal; }
};

class PrizeSMBPopup final : public JackpotPrizePopup {
public:
    static constexpr int32_t BASE_JACKPOT = 300000;

    // The super box's second headings, under the jackpot's.
    engine::Ref<engine::ui::Label> _superLabel, _newSuperTitleLabel;

    PrizeSMBPopup() = default;
    PrizeSMBPopup(const PrizeSMBPopup&) = default;
    void Init() override;
    std::string GetFlurryName() const override { return "PrizeSMBPopup_Keys"; }
    bool ShouldShowTopBar() const override { return false; }
    float screenOffset() const override { return 0.0f; }
    int32_t baseJackpot() const override { return BASE_JACKPOT; }
    MysteryBox::Type boxType() const override { return MysteryBox::Type::Super; }

protected:
    ENGINE_REFERENCES(PrizeSMBPopup, _superLabel, _newSuperTitleLabel);
    void SetSecondHeading(bool mega) override;
};

class PrizeMMBPopup final : public PrizeListPopup {
public:
    PrizeMMBPopup() = default;
    PrizeMMBPopup(const PrizeMMBPopup&) = default;
    void Init() override;
};

// The templates of the three prize popups and of the two token box popups.
struct PrizePopups {
    static void Register();
    static void Unregister();
};
