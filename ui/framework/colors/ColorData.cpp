/*
 * Fills the named palette from its JSON resource and answers colour lookups by name. One table
 * ties a name to the member that holds its colour; loading walks the table to know which keys to
 * ask for, and the lookup walks it to find the member to read. The first use of instance() runs
 * the load and keeps the result in a static pointer, which later calls share. Keys in the resource
 * that the table doesn't name are ignored.
 */
#include "ui/framework/colors/ColorData.h"

#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/logging/SDebug.h"

#include <optional>
#include <stdexcept>

namespace UI {

// Rows hold pointers to members, not colours, so the same table serves to write a palette being
// loaded and to read the finished one. A new colour needs its field, its row here and a raised
// array size: a size raised without a row would leave a last entry with an empty name and a null
// member pointer.
const std::array<ColorData::Entry, 67>& ColorData::Colors() {
    static const std::array<Entry, 67> colors{{
        {"cloud", &ColorData::cloud},
        {"sky", &ColorData::sky},
        {"smurf", &ColorData::smurf},
        {"push", &ColorData::push},
        {"boston", &ColorData::boston},
        {"peacock", &ColorData::peacock},
        {"ocean", &ColorData::ocean},
        {"royale", &ColorData::royale},
        {"midnight", &ColorData::midnight},
        {"scooter", &ColorData::scooter},
        {"bulbasaur", &ColorData::bulbasaur},
        {"turquoise", &ColorData::turquoise},
        {"teal", &ColorData::teal},
        {"pit", &ColorData::pit},
        {"grape", &ColorData::grape},
        {"lime", &ColorData::lime},
        {"grass", &ColorData::grass},
        {"avocado", &ColorData::avocado},
        {"glow", &ColorData::glow},
        {"sun", &ColorData::sun},
        {"yolk", &ColorData::yolk},
        {"orange", &ColorData::orange},
        {"dutch", &ColorData::dutch},
        {"fox", &ColorData::fox},
        {"ruby", &ColorData::ruby},
        {"pigeon", &ColorData::pigeon},
        {"tuna", &ColorData::tuna},
        {"storm", &ColorData::storm},
        {"oxford", &ColorData::oxford},
        {"mint", &ColorData::mint},
        {"spring", &ColorData::spring},
        {"christi", &ColorData::christi},
        {"verdun", &ColorData::verdun},
        {"sand", &ColorData::sand},
        {"desert", &ColorData::desert},
        {"pink", &ColorData::pink},
        {"peach", &ColorData::peach},
        {"safran", &ColorData::safran},
        {"crimson", &ColorData::crimson},
        {"bordeaux", &ColorData::bordeaux},
        {"mahogany", &ColorData::mahogany},
        {"sliggo", &ColorData::sliggo},
        {"lavender", &ColorData::lavender},
        {"amethyst", &ColorData::amethyst},
        {"white", &ColorData::white},
        {"lightShadow", &ColorData::lightShadow},
        {"stroking", &ColorData::stroking},
        {"chrome", &ColorData::chrome},
        {"slate", &ColorData::slate},
        {"iron", &ColorData::iron},
        {"rock", &ColorData::rock},
        {"smoke", &ColorData::smoke},
        {"blueBlack", &ColorData::blueBlack},
        {"shadow", &ColorData::shadow},
        {"stripeColor", &ColorData::stripeColor},
        {"glowColor", &ColorData::glowColor},
        {"starParticlesColor", &ColorData::starParticlesColor},
        {"dailyLetterColorActiveShadow", &ColorData::dailyLetterColorActiveShadow},
        {"dailyLetterColorInactive", &ColorData::dailyLetterColorInactive},
        {"dailyLetterColorInactiveShadow", &ColorData::dailyLetterColorInactiveShadow},
        {"wordHuntCurrentDayGradientTop", &ColorData::wordHuntCurrentDayGradientTop},
        {"wordHuntCurrentDayGradientBottom", &ColorData::wordHuntCurrentDayGradientBottom},
        {"wordHuntBubbleColor", &ColorData::wordHuntBubbleColor},
        {"wordHuntBubbleShadowColor", &ColorData::wordHuntBubbleShadowColor},
        {"myTourFooterColorMain", &ColorData::myTourFooterColorMain},
        {"myTourFooterColorLight", &ColorData::myTourFooterColorLight},
        {"myTourFooterColorSelected", &ColorData::myTourFooterColorSelected},
    }};
    return colors;
}

// Fills a local object and stores it after Load returns, so an exception leaves the pointer empty
// and the next call tries again. A missing resource still stores a palette, so its warning isn't
// repeated on each call.
const ColorData& ColorData::instance() {
    if (!_instance) {
        auto data = std::make_unique<ColorData>();
        Load(*data);
        _instance = std::move(data);
    }
    return *_instance;
}

// References handed out earlier by instance() dangle after this; the next call reads the resource
// afresh.
void ColorData::ResetForTests() {
    _instance.reset();
}

void ColorData::Load(ColorData& data) {
    const std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
    engine::JsonError error;
    // Missing text and text that fails to parse both end in a null object below, so one warning
    // covers both.
    const std::optional<engine::JsonValue> json = text ? engine::Json::Parse(*text, &error) : std::nullopt;
    const engine::JsonObject* object = json ? json->GetObject() : nullptr;
    if (!object) {
        SDebug::LogWarning(std::string("[ColorData] no palette in ") + kResourcePath);
        return;
    }
    for (const Entry& entry : Colors()) {
        const engine::JsonValue* value = object->Find(entry.name);
        const std::string* hex = value ? value->GetString() : nullptr;
        try {
            if (hex) {
                // A text that throws here leaves the field as it was; the empty catch lets control
                // fall to the warning, and the loop goes on with the next colour.
                data.*entry.field = Tessal::Common::Extensions::MiscExtensions::ToColor(*hex);
                continue;
            }
        } catch (const std::invalid_argument&) {
        }
        SDebug::LogWarning("[ColorData] no colour " + std::string(entry.name) + " in " + kResourcePath);
    }
}

// Names must match exactly, case included. The palette is touched after a match, so an unknown
// name doesn't cause a load.
std::optional<engine::Color> ColorDataLoadingColors::Color(std::string_view name) const {
    for (const ColorData::Entry& entry : ColorData::Colors())
        if (entry.name == name) return ColorData::instance().*entry.field;
    return std::nullopt;
}

} // namespace UI
