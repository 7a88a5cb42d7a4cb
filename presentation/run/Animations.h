#pragma once
#include <optional>
#include <string>
#include <vector>

// The in-run driver's clip names per movement. A handler never names a clip: it
// asks the list of its movement for one name, drawn from the engine's default
// random source, so that the same movement varies. Each list starts with the clip
// name the character's animation is expected to hold when no set fills it; the
// mode sets (running, flying, pogostick, board, route) replace lists. Every list a
// handler draws from must hold a name.
namespace VARNOK::Orvane::Characters {

class Animations {
public:
    using Names = std::vector<std::string>;

    Names TOP_MENU{"topMenu"};
    Names INTRO_RUN{"introRun"};
    Names RUN{"run"};
    Names LAND{"land"};
    Names BIG_LAND{"land"};
    Names SMALL_LAND{"land"};
    Names JUMP{"jump"};
    Names SMALL_JUMP{"jump"};
    Names TUCK{"tuck"};
    Names HANGTIME{"hangtime"};
    Names DOUBLEJUMP{"jump"};
    Names DOUBLEHANGTIME{"hangtime"};
    Names ROLL{"roll"};
    Names DODGE_LEFT{"dodgeLeft"};
    Names DODGE_RIGHT{"dodgeRight"};
    Names TURBO_HEADSTART1{"dodgeRight"};
    Names TURBO_HEADSTART2{"dodgeRight"};
    Names STARTGRIND{"grind"};
    Names GRIND{"grind"};
    Names GET_ON_BOARD{"getOnBoard"};
    Names HIT_MID{"hitMid"};
    Names HIT_UPPER{"hitUpper"};
    Names HIT_LOWER{"hitLower"};
    Names HIT_MOVING{"hitMoving"};
    Names STUMBLE{"stumble_low"};
    Names STUMBLEDEATH{"stumbleFall"};
    Names STUMBLE_MIX{"stumble"};
    Names STUMBLE_LEFT_SIDE{"stumbleLeftSide"};
    Names STUMBLE_RIGHT_SIDE{"stumbleRightSide"};
    Names STUMBLE_LEFT_CORNER{"stumbleLeftCorner"};
    Names STUMBLE_RIGHT_CORNER{"stumbleRightCorner"};
    Names HOLDMAGNET{"hold_magnet"};
    Names WALLRIDELEFT{"grind"};
    Names WALLRIDELEFTEXIT{"grind"};
    Names WALLRIDERIGHT{"grind"};
    Names WALLRIDERIGHTEXIT{"grind"};
    Names WALLGRINDLEFT{"grind"};
    Names WALLGRINDLEFTEXIT{"grind"};
    Names WALLGRINDRIGHT{"grind"};
    Names WALLGRINDRIGHTEXIT{"grind"};
    Names ROUTE_CELEBRATE{"routeCelebrate"};
    Names BIG_AIR_TRICK{"bigAirTrick"};
    Names ROUTE_ENTER{"routeEnter"};
    Names ROUTE_EXIT{"routeExit"};
    // The mounted board's own clip, set by its board rendering; kept after a dismount.
    std::optional<std::string> DEFAULT_HOVERBOARD_ANIMATION;

    // The first top-menu clip, or the second for the one character and outfit that
    // holds its spray can differently (character 4, outfit 1, as saved).
    std::string TopMenu() const;
    std::string IntroRun() const { return GetRandomAnimationName(INTRO_RUN); }
    std::string Run() const { return GetRandomAnimationName(RUN); }
    std::string Land() const { return GetRandomAnimationName(LAND); }
    std::string BigLand() const { return GetRandomAnimationName(BIG_LAND); }
    std::string SmallLand() const { return GetRandomAnimationName(SMALL_LAND); }
    std::string Jump() const { return GetRandomAnimationName(JUMP); }
    std::string SmallJump() const { return GetRandomAnimationName(SMALL_JUMP); }
    std::string Tuck() const { return GetRandomAnimationName(TUCK); }
    std::string Hangtime() const { return GetRandomAnimationName(HANGTIME); }
    std::string DoubleJump() const { return GetRandomAnimationName(DOUBLEJUMP); }
    std::string DoubleHangtime() const { return GetRandomAnimationName(DOUBLEHANGTIME); }
    std::string Roll() const { return GetRandomAnimationName(ROLL); }
    std::string DodgeLeft() const { return GetRandomAnimationName(DODGE_LEFT); }
    std::string DodgeRight() const { return GetRandomAnimationName(DODGE_RIGHT); }
    std::string TurboHeadstart1() const { return GetRandomAnimationName(TURBO_HEADSTART1); }
    std::string TurboHeadstart2() const { return GetRandomAnimationName(TURBO_HEADSTART2); }
    std::string StartGrind() const { return GetRandomAnimationName(STARTGRIND); }
    // A grind clip other than the last one, when there is another.
    std::string Grind(const std::string& lastAnimationName) {
        return GetRandomAnimationNameExcluding(GRIND, lastAnimationName);
    }
    std::string GetOnBoard() const { return GetRandomAnimationName(GET_ON_BOARD); }
    std::string HitMid() const { return GetRandomAnimationName(HIT_MID); }
    std::string HitUpper() const { return GetRandomAnimationName(HIT_UPPER); }
    std::string HitLower() const { return GetRandomAnimationName(HIT_LOWER); }
    std::string HitMoving() const { return GetRandomAnimationName(HIT_MOVING); }
    std::string Stumble() const { return GetRandomAnimationName(STUMBLE); }
    std::string StumbleDeath() const { return GetRandomAnimationName(STUMBLEDEATH); }
    std::string StumbleMix() const { return GetRandomAnimationName(STUMBLE_MIX); }
    std::string StumbleLeftSide() const { return GetRandomAnimationName(STUMBLE_LEFT_SIDE); }
    std::string StumbleRightSide() const { return GetRandomAnimationName(STUMBLE_RIGHT_SIDE); }
    std::string StumbleLeftCorner() const { return GetRandomAnimationName(STUMBLE_LEFT_CORNER); }
    std::string StumbleRightCorner() const { return GetRandomAnimationName(STUMBLE_RIGHT_CORNER); }
    std::string WallRideLeft() const { return GetRandomAnimationName(WALLRIDELEFT); }
    std::string WallRideLeftExit() const { return GetRandomAnimationName(WALLRIDELEFTEXIT); }
    std::string WallRideRight() const { return GetRandomAnimationName(WALLRIDERIGHT); }
    std::string WallRideRightExit() const { return GetRandomAnimationName(WALLRIDERIGHTEXIT); }
    std::string WallGrindLeft() const { return GetRandomAnimationName(WALLGRINDLEFT); }
    std::string WallGrindLeftExit() const { return GetRandomAnimationName(WALLGRINDLEFTEXIT); }
    std::string WallGrindRight() const { return GetRandomAnimationName(WALLGRINDRIGHT); }
    std::string WallGrindRightExit() const { return GetRandomAnimationName(WALLGRINDRIGHTEXIT); }
    std::string RouteCelebrate() const { return GetRandomAnimationName(ROUTE_CELEBRATE); }
    std::string BigAirTrick() const { return GetRandomAnimationName(BIG_AIR_TRICK); }
    std::string RouteEnter() const { return GetRandomAnimationName(ROUTE_ENTER); }
    std::string RouteExit() const { return GetRandomAnimationName(ROUTE_EXIT); }
    // A board jump and the hangtime at the same index, so that the two belong together.
    Names HoverboardJump() const { return GetRandomHoverJumps(JUMP, HANGTIME); }
    // The same draw, assigned into names the caller keeps (a jump allocates nothing).
    void PickHoverboardJump(std::string& jump, std::string& hangtime) const;

    // An empty list gives the empty name (a broken scene, logged once per call).
    static std::string GetRandomAnimationName(const Names& animationsNames);
    // A list of one name gives that name even when it is excluded.
    std::string GetRandomAnimationNameExcluding(const Names& animationNames, const std::string& excludeAnimationName);
    std::string GetRandomAnimationNameExcluding(const Names& animationNames, const Names& excludeAnimationNames);
    static Names GetRandomHoverJumps(const Names& hoverboardJump, const Names& hoverboardHangtime);

private:
    // The index drawn for a board jump; none (logged) when either list is empty.
    static std::optional<size_t> RandomHoverJumpIndex(const Names& hoverboardJump, const Names& hoverboardHangtime);

    Names _animationNamesFiltered;
    Names _animationNamesExcluded;
};

} // namespace VARNOK::Orvane::Characters
