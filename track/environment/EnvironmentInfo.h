#pragma once
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentKind.h"

#include <array>
#include <cstdint>
#include <type_traits>

// How a run of one environment kind is cut into pieces: whether it has start and
// end pieces, whether it is laid as separate left and right models, whether its
// pieces keep one model variation, and the piece lengths in 90-unit blocks. One
// immutable row per kind; rows are compared by the kind they describe.
class EnvironmentInfo {
public:
    static constexpr int32_t BlockLength = 90;
    static constexpr int32_t DefaultMaxMidPieceCount = 100;
    static constexpr int32_t DefaultMidPieceLengthInBlocks = 2;
    static constexpr int32_t DefaultMaxMidLengthInBlocks = DefaultMaxMidPieceCount * DefaultMidPieceLengthInBlocks;

    // A mid piece count above 100 is logged and kept.
    constexpr EnvironmentInfo(EnvironmentKind kind, bool hasStartEnd, bool hasSides, bool useSameVariationPerSequence,
                              bool useSameVariationForSides, int32_t maxMidPieceCount, int32_t midPieceLengthInBlocks,
                              int32_t startEndPieceLengthInBlocks)
        : Kind(kind), HasStartEnd(hasStartEnd), HasSides(hasSides),
          UseSameVariationPerSequence(useSameVariationPerSequence), UseSameVariationForSides(useSameVariationForSides),
          MaxMidPieceCount(maxMidPieceCount), MidPieceLengthInBlocks(midPieceLengthInBlocks),
          StartEndPieceLengthInBlocks(startEndPieceLengthInBlocks) {
        if (!std::is_constant_evaluated() && maxMidPieceCount > DefaultMaxMidPieceCount)
            LogMidPieceCountTooLarge(kind, maxMidPieceCount);
    }

    static const EnvironmentInfo None;
    static const EnvironmentInfo Empty;
    static const EnvironmentInfo FillersLow;
    static const EnvironmentInfo FillersMedium;
    static const EnvironmentInfo FillersHigh;
    static const EnvironmentInfo Gates;
    static const EnvironmentInfo Tube;
    static const EnvironmentInfo Pillars;
    static const EnvironmentInfo Station;
    static const EnvironmentInfo Epic;
    // Every row but None, in the order of EnvironmentKind::All.
    static const std::array<const EnvironmentInfo*, 9> All;

    // The row of the kind; the None row, after an error, when no row describes it.
    static const EnvironmentInfo& GetByKind(const EnvironmentKind& kind);

    constexpr int32_t MidPieceLength() const { return MidPieceLengthInBlocks * BlockLength; }
    constexpr int32_t StartEndPieceLength() const { return StartEndPieceLengthInBlocks * BlockLength; }
    constexpr int32_t MinLengthInBlocks() const {
        return MidPieceLengthInBlocks + (HasStartEnd ? 2 * StartEndPieceLengthInBlocks : 0);
    }
    constexpr int32_t LengthMin() const { return MinLengthInBlocks() * BlockLength; }
    // In blocks, whatever the name says.
    constexpr int32_t MidLengthMax() const { return MaxMidPieceCount * MidPieceLengthInBlocks; }
    constexpr int32_t MaxLengthInBlocks() const {
        return MidLengthMax() + (HasStartEnd ? 2 * StartEndPieceLengthInBlocks : 0);
    }
    constexpr int32_t MaxLength() const { return MaxLengthInBlocks() * BlockLength; }
    // The start and end pieces' length for Start and End of a kind that has them, else the mid length.
    constexpr int32_t GetSequenceLengthInBlocks(EnvironmentSequence sequence) const {
        if (HasStartEnd && (sequence == EnvironmentSequence::Start || sequence == EnvironmentSequence::End))
            return StartEndPieceLengthInBlocks;
        return MidPieceLengthInBlocks;
    }

    EnvironmentKind Kind;
    bool HasStartEnd;
    bool HasSides;
    bool UseSameVariationPerSequence;
    bool UseSameVariationForSides;
    int32_t MaxMidPieceCount;
    int32_t MidPieceLengthInBlocks;
    int32_t StartEndPieceLengthInBlocks;

private:
    static void LogMidPieceCountTooLarge(const EnvironmentKind& kind, int32_t count);
};

inline constexpr EnvironmentInfo EnvironmentInfo::None{EnvironmentKind::None(), false, false, false, false, 0, 0, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::Empty{EnvironmentKind::Empty, false, false, false, false, 0, 0, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::FillersLow{
    EnvironmentKind::FillersLow, false, true, false, false, 100, 2, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::FillersMedium{
    EnvironmentKind::FillersMedium, false, true, false, false, 100, 2, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::FillersHigh{
    EnvironmentKind::FillersHigh, false, true, false, false, 100, 2, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::Gates{EnvironmentKind::Gates, false, false, false, false, 1, 4, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::Tube{EnvironmentKind::Tube, false, false, true, false, 100, 2, 0};
inline constexpr EnvironmentInfo EnvironmentInfo::Pillars{
    EnvironmentKind::Pillars, true, false, true, false, 100, 2, 1};
inline constexpr EnvironmentInfo EnvironmentInfo::Station{
    EnvironmentKind::Station, true, false, true, false, 100, 2, 1};
inline constexpr EnvironmentInfo EnvironmentInfo::Epic{EnvironmentKind::Epic, true, false, true, false, 100, 4, 4};

inline constexpr std::array<const EnvironmentInfo*, 9> EnvironmentInfo::All{
    &EnvironmentInfo::FillersLow, &EnvironmentInfo::FillersMedium, &EnvironmentInfo::FillersHigh,
    &EnvironmentInfo::Gates,      &EnvironmentInfo::Tube,          &EnvironmentInfo::Pillars,
    &EnvironmentInfo::Station,    &EnvironmentInfo::Epic,          &EnvironmentInfo::Empty};
