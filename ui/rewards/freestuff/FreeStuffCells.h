#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/EarnCoinsData.h"
#include "ui/rewards/freestuff/FreeStuffContent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The cells of the free-stuff screen: the big card (social login, weekly gift, coins
// for a video, offer wall), the small video card (a power-up for a video) and the
// link cell (a social page or a custom link, paying coins or showing a button text).
// A video cell follows its controller: loading, no video (with the no-connection text
// without a network) or ready. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

namespace UI::Screens::FreeStuffScreenInternal {

// Tells a cell whether its video is ready, loading or not to be had, and plays it.
class FreeStuffVideoController {
public:
    enum class State : int32_t { Unknown, Ready, Loading, Unavailable };

    FreeStuffVideoController(const VideoOffer& offer, std::function<void()> ready, std::function<void()> loading,
                             std::function<void()> unavailable)
        : _offer(offer), _ready(std::move(ready)), _loading(std::move(loading)), _unavailable(std::move(unavailable)) {}
    // Reports the state at once, and later whenever it changes.
    void Init() { Report(true); }
    void Poll() { Report(false); }
    void OnClick();
    void ClearCallbacks();

private:
    void Report(bool always);

    const VideoOffer& _offer;
    std::function<void()> _ready, _loading, _unavailable;
    State _state = State::Unknown;
};

// The button looks of a video cell.
enum class ButtonState : int32_t { Loading = 0, NoVideo = 1, VideoReady = 2 };

// What both card kinds share.
class FreeStuffCard : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> _backgroundSprite, _outlineSprite, _glowSprite, _iconSprite;
    engine::Ref<engine::ui::Label> _titleLabel, _descriptionLabel, _buttonLabel;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    engine::Ref<engine::GameObject> _tvIconWidget, _loadingSpinner, _noConnectionSprite;
    engine::Ref<UIButtonOverlayOff> _buttonOverlayOff;
    bool tvPaused = false;

    ButtonState buttonState() const { return _buttonState; }
    void SetButtonState(ButtonState state);
    void SetActiveState() { SetButtonState(ButtonState::VideoReady); }
    void SetLoadingState() { SetButtonState(ButtonState::Loading); }
    void SetInactiveState() { SetButtonState(ButtonState::NoVideo); }
    // A ready cell pauses its television and resumes it half a second later.
    void RefreshVideoLogo();
    void AlignText();
    void Update() override;
    void OnDestroy() override;

protected:
    FreeStuffCard() = default;
    // The template values only: the state, the video handler and the television's pause are the card's.
    FreeStuffCard(const FreeStuffCard& other);
    ENGINE_REFERENCES(FreeStuffCard, _backgroundSprite, _outlineSprite, _glowSprite, _iconSprite, _titleLabel,
                      _descriptionLabel, _buttonLabel, _buttonLayout, _tvIconWidget, _loadingSpinner,
                      _noConnectionSprite, _buttonOverlayOff);
    void Colors(const engine::Color32 (&colors)[9]);
    void StartVideo(const VideoOffer& offer, std::function<void()>& clickAction);
    virtual const std::string& loadingText() const = 0;
    virtual const std::string& readyText() const = 0;
    virtual const char* noVideoText() const = 0;
    virtual bool showsTvWhenReady() const { return true; }
    virtual void ApplySocialIcon(bool) {}

    ButtonState _buttonState = ButtonState::NoVideo;
    std::unique_ptr<FreeStuffVideoController> _videoHandler;
    engine::Subscription _onGainFocus;
    float _tvResumeAt = -1.0f;
};

class FreeStuffContainerBig final : public FreeStuffCard {
public:
    static constexpr int32_t ICON_WIDGET_SIZE_SMALL = 65;
    static constexpr int32_t ICON_WIDGET_SIZE_BIG = 85;

    static constexpr float STARS_FIRST_WAIT_SECONDS = 2.0f;

    engine::Ref<engine::GameObject> _logoCharacterTexture, _facebookIcon, _coinSprites;
    engine::Ref<engine::ui::Widget> _iconWidget;
    // The login cell's glint stars: where they go, the star, and their timing.
    std::vector<engine::Ref<engine::GameObject>> _starPosition;
    engine::Ref<engine::GameObject> _glintStarPrefab;
    float _starCountDown = 0.4f;
    float _starAnimationPause = 3.0f;

    void Setup(BigFreeStuffContainerPayload& payload);
    void OnButtonClick();
    const BigFreeStuffContainerPayload* payload() const { return _shown.payload; }
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _shown.stars; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(FreeStuffContainerBig, _logoCharacterTexture, _facebookIcon, _coinSprites, _iconWidget,
                      _starPosition, _glintStarPrefab);
    const std::string& loadingText() const override { return _shown.payload->buttonLoadingString; }
    const std::string& readyText() const override { return _shown.payload->buttonString; }
    const char* noVideoText() const override { return "EARN_COINS_LOADING_FAILED"; }
    bool showsTvWhenReady() const override { return _shown.payload->containerType == BigShopContainerType::FreeCoins; }
    void ApplySocialIcon(bool ready) override;

private:
    void SetupContainer();
    void SetupStars();
    engine::Routine ActivateStars();
    // The payload, the made stars and their running are the cell's; a copy takes the template values only.
    struct Shown {
        BigFreeStuffContainerPayload* payload = nullptr;
        std::vector<engine::Ref<engine::GameObject>> stars;
        bool runAnimations = false;
        bool starsRunning = false;
    };
    engine::FreshInCopies<Shown> _shown;
};

class FreeStuffContainerSmall final : public FreeStuffCard {
public:
    FreeStuffContainerSmall() = default;
    FreeStuffContainerSmall(const FreeStuffContainerSmall& other) = default;

    void Setup(SmallFreeStuffContainerPayload& payload);
    void OnButtonClick();
    const SmallFreeStuffContainerPayload* payload() const { return _payload; }

protected:
    const std::string& loadingText() const override { return _payload->buttonLoadingString; }
    const std::string& readyText() const override { return _payload->buttonString; }
    const char* noVideoText() const override { return "FREE_STUFF_NO_VIDEO_SMALL_CELL"; }

private:
    SmallFreeStuffContainerPayload* _payload = nullptr;
};

class FreeStuffSocialContainer final : public engine::Behaviour {
public:
    using Profile = EarnCoinsData::EarnCurrencyProfile;
    static constexpr const char* FACEBOOK_LOGO_NAME = "social_facebook_logo";
    static constexpr const char* TWITTER_LOGO_NAME = "social_twitter_logo";
    static constexpr const char* YOUTUBE_LOGO_NAME = "social_youtube_logo";
    static constexpr const char* TESSAL_LOGO_NAME = "icon_tessal_logo";
    static constexpr const char* VARNOK_LOGO_NAME = "icon_varnok_logo";
    static constexpr const char* CUSTOM_LINK_LOGO_NAME = "social_generic_link_icon";

    engine::Ref<engine::ui::Sprite> _backgroundSprite, _outlineSprite, _glowSprite, _iconSprite, _logoSprite,
        _buttonCoinSprite, _logoPouchSprite;
    engine::Ref<engine::ui::Label> _buttonLabel, _buttonGetLabel, _titleLabel, _noPriceLabel;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout, _buttonLayoutCoins;

    FreeStuffSocialContainer() = default;
    FreeStuffSocialContainer(const FreeStuffSocialContainer&) = default;

    void Init(const Profile& profile);
    void OnClick();
    const Profile& profile() const { return _earnCurrencyProfile; }

protected:
    ENGINE_REFERENCES(FreeStuffSocialContainer, _backgroundSprite, _outlineSprite, _glowSprite, _iconSprite,
                      _logoSprite, _buttonCoinSprite, _logoPouchSprite, _buttonLabel, _buttonGetLabel, _titleLabel,
                      _noPriceLabel, _buttonLayout, _buttonLayoutCoins);

private:
    Profile _earnCurrencyProfile;
};

} // namespace UI::Screens::FreeStuffScreenInternal
