#include "backend/auth/signin/GameCenterRequest.h"

#include "engine/loop/Time.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "storage/serialization/InvariantText.h"

#include <functional>
#include <utility>

namespace Tessal::Common::Plugins::SignIn {

namespace {

using Error = GameCenterPlugin::Error;

// The private state of one run: the handler copies its results only while the run
// still waits for them.
struct Run {
    bool working = true;
    bool canceled = false;
};

// Starts the callback form with a handler bound to the run; returns its ticket.
using Starter = std::function<int32_t(const std::shared_ptr<Run>& run)>;

engine::Routine Await(std::shared_ptr<GameCenterRequest> request, Starter start) {
    request->ResetOutputs();
    auto run = std::make_shared<Run>();
    const int32_t ticket = start(run);
    const double began = engine::Time::realtimeSinceStartupAsDouble();
    while (true) {
        if (!run->working) {
            request->isDone = true;
            co_return;
        }
        if (request->timeout > 0 && engine::Time::realtimeSinceStartupAsDouble() - began > request->timeout) {
            run->canceled = true;
            // The ticket leaves the store: no answer can reach the run any more.
            Utility::Depository::CheckOut(ticket);
            request->didTimeout = true;
            request->error = "Timed out after " + Serialization::InvariantText::FormatSingle(request->timeout) + " s";
            request->isDone = true;
            co_return;
        }
        co_yield engine::NextFrame{};
    }
}

engine::RoutineHandle StartRun(std::shared_ptr<GameCenterRequest> request, Starter start) {
    return Utility::CoroutineUtil::StartCoroutine(Await(std::move(request), std::move(start)));
}

// The end of every handler: copy when the run still waits, then stop it working.
template <class Copy>
void Finish(const std::shared_ptr<Run>& run, Copy copy) {
    if (!run->canceled) copy();
    run->working = false;
}

// The handler of a request with one result: copies the result and the error.
template <class Request>
auto ResultInto(std::shared_ptr<Request> request, std::shared_ptr<Run> run) {
    return [request, run](const auto& result, const Error& error) {
        Finish(run, [&] {
            request->result = result;
            request->error = error;
        });
    };
}

} // namespace

engine::Routine GameCenterPlugin::GenerateIdentityVerificationSignatureRoutine(
    std::shared_ptr<GameCenterGenerateIdentityVerificationSignatureRequest> request) {
    return Await(request, [request](const std::shared_ptr<Run>& run) {
        return GenerateIdentityVerificationSignature([request, run](const std::optional<std::string>& publicKeyUrl,
                                                                    const Bytes& signature, const Bytes& salt,
                                                                    uint64_t timestamp, const Error& error) {
            Finish(run, [&] {
                request->publicKeyUrl = publicKeyUrl;
                request->signature = signature;
                request->salt = salt;
                request->timestamp = timestamp;
                request->error = error;
            });
        });
    });
}

engine::RoutineHandle GameCenterPlugin::GenerateIdentityVerificationSignature(
    std::shared_ptr<GameCenterGenerateIdentityVerificationSignatureRequest> request) {
    return Utility::CoroutineUtil::StartCoroutine(GenerateIdentityVerificationSignatureRoutine(std::move(request)));
}

engine::RoutineHandle GameCenterPlugin::LoadFriends(std::shared_ptr<GameCenterLoadFriendsRequest> request) {
    return StartRun(request,
                    [request](const std::shared_ptr<Run>& run) { return LoadFriends(ResultInto(request, run)); });
}

engine::RoutineHandle GameCenterPlugin::LoadPlayers(std::shared_ptr<GameCenterLoadPlayersRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        return LoadPlayers(request->playerIDs, ResultInto(request, run));
    });
}

engine::RoutineHandle GameCenterPlugin::LoadPhoto(std::shared_ptr<GameCenterLoadPhotoRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        return LoadPhoto(
            request->playerID, request->size, request->textureWidth, request->textureHeight,
            [request, run](const std::string&, const std::shared_ptr<engine::Texture2D>& photo, const Error& error) {
                Finish(run, [&] {
                    request->result = photo;
                    request->error = error;
                });
            });
    });
}

engine::RoutineHandle GameCenterPlugin::LoadLeaderboard(std::shared_ptr<GameCenterLoadLeaderboardRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        LoadLeaderboardCompletionHandler done = ResultInto(request, run);
        if (request->playerIDs)
            return LoadLeaderboardForIDs(request->category, *request->playerIDs, request->timeScope, std::move(done));
        return LoadLeaderboard(request->category, request->playerScope, request->timeScope, request->rangeBegin,
                               request->rangeCount, std::move(done));
    });
}

engine::RoutineHandle GameCenterPlugin::LoadAchievements(std::shared_ptr<GameCenterLoadAchievementsRequest> request) {
    return StartRun(request,
                    [request](const std::shared_ptr<Run>& run) { return LoadAchievements(ResultInto(request, run)); });
}

engine::RoutineHandle
GameCenterPlugin::LoadAchievementDescriptions(std::shared_ptr<GameCenterLoadAchievementDescriptionsRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        return LoadAchievementDescriptions(ResultInto(request, run));
    });
}

namespace {
GameCenterPlugin::RequestCompleteHandler Completion(std::shared_ptr<GameCenterRequest> request,
                                                    std::shared_ptr<Run> run) {
    return [request, run](const Error& error) { Finish(run, [&] { request->error = error; }); };
}
} // namespace

engine::RoutineHandle GameCenterPlugin::ReportScore(std::shared_ptr<GameCenterReportScoreRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        return ReportScore(request->category, request->scoreValue, request->scoreContext, Completion(request, run));
    });
}

engine::RoutineHandle
GameCenterPlugin::ReportAchievements(std::shared_ptr<GameCenterReportAchievementsRequest> request) {
    return StartRun(request, [request](const std::shared_ptr<Run>& run) {
        return ReportAchievements(request->achievements, request->showsCompletionBanner, Completion(request, run));
    });
}

engine::RoutineHandle GameCenterPlugin::ResetAchievements(std::shared_ptr<GameCenterRequest> request) {
    return StartRun(request,
                    [request](const std::shared_ptr<Run>& run) { return ResetAchievements(Completion(request, run)); });
}

} // namespace Tessal::Common::Plugins::SignIn
