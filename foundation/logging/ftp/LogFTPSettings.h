#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// The FTP part of the log settings: the log-upload target and account. Nothing in
// the game starts an upload. The server and the account are settings only: they
// have no built-in values and are never written to the log.
namespace VARNOK::Components::Logging::Ftp {

struct LogFTPSettings {
    bool StoreLogsWithFtp = true;
    // Upload address template "ftp://<host>/Logs/Calderwyn/{0}/{1}"; empty until a
    // build supplies its host.
    std::string StoreLogsFtpUri;
    int32_t FtpBuffers = 3;
    std::string Username;
    std::string Password;
};
BOOST_DESCRIBE_STRUCT(LogFTPSettings, (), (StoreLogsWithFtp, StoreLogsFtpUri, FtpBuffers, Username, Password))

} // namespace VARNOK::Components::Logging::Ftp
