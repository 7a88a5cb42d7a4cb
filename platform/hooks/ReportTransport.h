#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/HookSlot.h"

// What the benchmark report needs of the network: one GET and one POST of a body,
// each answered once, later, on the main thread. Installed at start-up by the
// composition root (WebClientReportTransport, backend/services/); until then every
// request fails at network level at once.
struct ReportReply {
    bool networkError = false;
    int32_t status = 0;
    std::string body;
};

class IReportTransport {
public:
    using Completion = std::function<void(const ReportReply&)>;
    virtual ~IReportTransport() = default;
    virtual void Get(const std::string& url, Completion done) = 0;
    virtual void Post(const std::string& url, const std::string& contentType, const std::string& body,
                      Completion done) = 0;
};

class ReportTransport : public HookSlot<IReportTransport> {
public:
    static void Get(const std::string& url, IReportTransport::Completion done) {
        if (instance())
            instance()->Get(url, std::move(done));
        else
            done(ReportReply{true, 0, {}});
    }
    static void Post(const std::string& url, const std::string& contentType, const std::string& body,
                     IReportTransport::Completion done) {
        if (instance())
            instance()->Post(url, contentType, body, std::move(done));
        else
            done(ReportReply{true, 0, {}});
    }
};
