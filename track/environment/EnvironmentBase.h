#pragma once
#include "track/environment/EnvironmentBaseKind.h"
#include "track/environment/EnvironmentObject.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Forces a ground base on BlockCount blocks of its chunk, starting at the block its
// own position lies in: tracks (0 to 3 of them) or no ground at all.
class EnvironmentBase : public EnvironmentObject {
public:
    enum class EnvironmentBaseType : int32_t { Tracks = 0, Empty = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(EnvironmentBaseType, Tracks, Empty)

    EnvironmentBase() = default;
    EnvironmentBase(EnvironmentBaseType type, int32_t numTracks, int32_t blockCount)
        : _type(type), _numTracks(numTracks), _blockCount(blockCount) {}
    EnvironmentBase(const EnvironmentBase&) = default;

    EnvironmentBaseType Type() const { return _type; }
    int32_t NumTracks() const { return _numTracks; }
    int32_t BlockCount() const { return _blockCount; }
    // Empty gives no ground; tracks give Tracks0 to Tracks3, any other count None.
    EnvironmentBaseKind ToBaseKind() const {
        if (_type == EnvironmentBaseType::Empty) return EnvironmentBaseKind::Empty;
        switch (_numTracks) {
        case 0:
            return EnvironmentBaseKind::Tracks0;
        case 1:
            return EnvironmentBaseKind::Tracks1;
        case 2:
            return EnvironmentBaseKind::Tracks2;
        case 3:
            return EnvironmentBaseKind::Tracks3;
        default:
            return EnvironmentBaseKind::None;
        }
    }

private:
    EnvironmentBaseType _type = EnvironmentBaseType::Tracks;
    int32_t _numTracks = 3;
    int32_t _blockCount = 0;
};
