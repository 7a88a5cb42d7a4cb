/*
 * Counts the charges used per period for each cooldown id, in the record that belongs to the
 * active save. The static calls go through Current, which applies the online setting first if the
 * record has changed since the last time. HasCharge is also where a finished period is cleared, so
 * Consume runs it before counting.
 */
#include "progression/rewards/CooldownManager.h"

#include <string>
#include <vector>

#include "foundation/LazyInstance.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/RemoteSettings.h"
#include "storage/save/services/AdsSave.h"

namespace {

using Tessal::Common::Extensions::StringExtensions;

// Leaves value untouched when the text does not parse.
bool ParseInt(std::string_view text, int32_t& value) {
    const std::optional<int32_t> parsed = ParseWholeNumber<int32_t>(text, {.trimmed = true, .plusSign = true});
    if (parsed) value = *parsed;
    return parsed.has_value();
}

} // namespace

CooldownManager& CooldownManager::instance() {
    return LazyInstance<CooldownManager>::Get([] { return new CooldownManager(); },
                                              [](CooldownManager& made) { made.LoadAndParseFromOnlineSettings(); });
}

CooldownManager::CooldownManager() {
    // The callback captures this, so the subscription must not outlive the manager.
    m_onDownloaded = RemoteSettings::finishedDownloading.Subscribe([this] { LoadAndParseFromOnlineSettings(); });
}

const std::shared_ptr<Cooldowns>& CooldownManager::SavedCooldowns() {
    if (!AdsSave::cooldowns()) AdsSave::SetCooldowns(std::make_shared<Cooldowns>());
    return AdsSave::cooldowns();
}

// After an account switch or a reload the record is another object, which holds
// only the limits saved with it.
Cooldowns& CooldownManager::Current() {
    const std::shared_ptr<Cooldowns> saved = SavedCooldowns();
    // A weak pointer to a destroyed record locks to null, so a new record at the same address is
    // not mistaken for the old one.
    if (m_applied.lock() != saved) LoadAndParseFromOnlineSettings();
    return *saved;
}

bool CooldownManager::HasCharge(std::string_view id) {
    const std::shared_ptr<Cooldown> cd = instance().Current().Get(id);
    return cd && HasCharge(*cd);
}

bool CooldownManager::HasCharge(Cooldown& cd) {
    // Returns before the period test, so usedCharges is not reset for unlimited cooldowns.
    if (cd.totalCharges == INFINITE_CHARGES_VALUE) return true;
    // A start time that cannot take the period (a damaged record) counts as over.
    const DateTime now = Tessal::CDateTime::UtcNow();
    const int64_t periodTicks = static_cast<int64_t>(cd.seconds) * DateTime::TicksPerSecond;
    // With 3 charges per 3600 seconds, all used since 10:00, 10:59:59 still gives false; from
    // 11:00 the count is 0 again.
    if (now.Ticks() - cd.startTime.Ticks() >= periodTicks) cd.usedCharges = 0;
    return cd.usedCharges < cd.totalCharges;
}

void CooldownManager::Consume(std::string_view id) {
    const std::shared_ptr<Cooldown> cd = instance().Current().Get(id);
    if (!cd || !HasCharge(*cd)) return;
    // HasCharge has just cleared a finished period, so 0 here means that this charge opens a new
    // one.
    if (cd->usedCharges == 0) cd->startTime = Tessal::CDateTime::UtcNow();
    ++cd->usedCharges;
}

int32_t CooldownManager::GetChargesUsed(std::string_view id) {
    const std::shared_ptr<Cooldown> cd = instance().Current().Get(id);
    // A finished period still shows its old count until HasCharge or Consume clears it.
    return cd ? cd->usedCharges : 0;
}

std::shared_ptr<Cooldown> CooldownManager::Parse(std::string_view data) {
    const auto pieces = StringExtensions::Split(data, OS_COMPONENT_SEPARATOR);
    auto cooldown = std::make_shared<Cooldown>();
    if (pieces.size() < 3 || !ParseInt(pieces[1], cooldown->totalCharges) || !ParseInt(pieces[2], cooldown->seconds)) {
        SDebug::LogError("[Cooldown] Could not parse the cooldown \"" + std::string(data) + "\"");
        return nullptr;
    }
    cooldown->id = std::string(pieces[0]);
    cooldown->startTime = Tessal::CDateTime::MIN_DATE_TIME;
    return cooldown;
}

void CooldownManager::LoadAndParseFromOnlineSettings() {
    const std::shared_ptr<Cooldowns> saved = SavedCooldowns();
    // Marked before applying, so a missing or broken setting is not parsed again on every call.
    m_applied = saved;
    Apply(*saved);
}

void CooldownManager::Apply(Cooldowns& cooldowns) {
    std::string setting;
    if (!RemoteSettings::TryGetValue(OS_KEY, setting)) return;
    for (std::string_view entry : StringExtensions::Split(setting, OS_ENTRY_SEPARATOR)) {
        // Parse keeps the id as it is, so without the trim the space after a comma would become
        // part of it.
        auto cooldown = Parse(StringExtensions::Trim(entry));
        if (!cooldown) return;
        cooldowns.Add(cooldown);
    }
}

void CooldownManager::ResetForTests() {
    LazyInstance<CooldownManager>::Reset();
}
