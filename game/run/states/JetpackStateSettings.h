#pragma once
#include "game/curves/ScriptableSingleton.h"

#include <boost/describe/class.hpp>

#include <string_view>

// The tuning of the jetpack (resource "JetpackStateSettings"; the member
// initializers are the built-in defaults).
class JetpackStateSettings : public ScriptableSingleton<JetpackStateSettings> {
public:
    static constexpr std::string_view kTypeName = "JetpackStateSettings";

    // Factor on the ramp's level speed.
    float Speedup() const { return _speedup; }
    // Gap between the end of the climb and the first coin of the trail.
    float CoinOffset() const { return _coinOffset; }

private:
    float _speedup = 2.0f;
    float _coinOffset = 200.0f;

    BOOST_DESCRIBE_CLASS(JetpackStateSettings, (), (), (), (_speedup, _coinOffset))
};
