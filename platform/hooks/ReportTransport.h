#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the benchmark report needs of the network: one GET and one POST of a body,
// each answered once, later, on the main thread. The backend's web client installs
// itself at start-up; until then every request fails at network level at once.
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

class ReportTransport {
public:
    static IReportTransport* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(IReportTransport* transport) { Slot() = transport; }

    static void Get(const std::string& url, IReportTransport::Completion done) {
        if (Slot())
            Slot()->Get(url, std::move(done));
        else
            done(ReportReply{true, 0, {}});
    }
    static void Post(const std::string& url, const std::string& contentType, const std::string& body,
                     IReportTransport::Completion done) {
        if (Slot())
            Slot()->Post(url, contentType, body, std::move(done));
        else
            done(ReportReply{true, 0, {}});
    }

private:
    static IReportTransport*& Slot() {
        static IReportTransport* installed = nullptr;
        return installed;
    }
};
