#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/DateTime.h"
#include "ui/store/screen/StoreScreen.h"

// The store's banner while a currency discount runs: dressed as the summer, black
// Friday, winter-holiday or plain weekend sale (the first that applies), coin or key
// art, a countdown to the sale's end that asks the store for a rebuild once it is
// over, and stars played one after the other while the banner is enabled (disabled
// and enabled again, they go on where they stopped). Main thread only.
class AlignTimer;

class WeekendSaleBanner : public engine::Behaviour, public ISaleBanner {
public:
    enum class Variant { Summer, BlackFriday, WinterHoliday, Weekend };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<engine::ui::Label> _titleText;
    engine::Ref<engine::ui::Label> _subtitleText;
    engine::Ref<engine::GameObject> _coinSprites;
    engine::Ref<engine::GameObject> _keySprites;
    float _starAnimationPause = 2.0f;
    float _starCountDown = 0.3f;
    std::vector<engine::Ref<engine::Transform>> _starPosition;
    engine::Ref<engine::GameObject> _starPrefab;
    std::vector<engine::Ref<engine::ui::Sprite>> _rays;
    engine::Ref<engine::ui::Label> _timerLabel;
    engine::Ref<AlignTimer> _alignTimer;

    void Init(DateTime endTime, WeekendSaleType type) override;
    // The variant the sale flags and the tester switches give.
    static Variant ChooseVariant();

    Variant variant() const { return _sale.shownVariant; }
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _sale.madeStars; }
    // The star the routine plays next, and how many it has played.
    size_t nextStar() const { return _sale.starToPlay; }
    int32_t starsPlayed() const { return _sale.playedStars; }
    bool starRoutineRunning() const { return _sale.starRoutine && isActiveAndEnabled(); }

    void Update() override;

protected:
    ENGINE_REFERENCES(WeekendSaleBanner, _starPrefab, _fill, _titleText, _subtitleText, _coinSprites, _keySprites,
                      _starPosition, _rays, _timerLabel, _alignTimer);

private:
    void StepStars(float seconds);

    // Its stars, sale and star routine; a copy takes the template values only.
    struct Sale {
        std::vector<engine::Ref<engine::GameObject>> madeStars;
        DateTime endDateTime;
        bool initialised = false;
        Variant shownVariant = Variant::Weekend;
        // The star routine: the star to play next and the wait before it.
        bool starRoutine = false;
        size_t starToPlay = 0;
        float starWait = 0.0f;
        int32_t playedStars = 0;
    };
    engine::FreshInCopies<Sale> _sale;
};

// A two-line sale label: the header, then the sub-header with the sale text put in
// (the sale text places the colour markup around its offer words).
class SaleNotificationHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _line1;
    engine::Ref<engine::ui::Label> _line2;

    void Init(const std::string& saleHeader, const std::string& subHeader, const std::string& saleText,
              const std::string& offerColorCode);
    const std::string& offerText() const { return _offer.text; }

protected:
    ENGINE_REFERENCES(SaleNotificationHelper, _line1, _line2);

private:
    // Its offer text; a copy has it put in afresh.
    struct Offer {
        std::string text;
    };
    engine::FreshInCopies<Offer> _offer;
};
