#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A small blocking FTP client (RFC 959): one control connection and one passive
// data connection per listing or transfer. Every operation but Login and Close logs
// in on demand and blocks until it completes or fails; a refused reply raises
// FtpException, a reply that does not arrive within Timeout() seconds raises a
// std::system_error with std::errc::timed_out.
//
// Safety rules on top of the protocol:
//  - there is no built-in account; the server, user name and password are never
//    written to the log (verbose logging leaves out their arguments and replies);
//  - the data connection always goes to the control connection's peer: only the
//    port is taken from a PASV reply, so a server cannot point the client elsewhere;
//  - a download without a local name writes the remote name's last piece in the
//    current folder, and a name that would climb out ("..") is refused;
//  - command arguments holding a line break are refused, so a name cannot smuggle
//    in another command;
//  - the time-out applies to each receive, so a large transfer is never cut short,
//    and a data connection that stalls fails the transfer instead of counting as done.
// One client serves one thread at a time.
namespace VARNOK::Components::Logging::Ftp {

class FtpClient {
public:
    class FtpException : public std::runtime_error {
    public:
        FtpException(const std::string& message, std::exception_ptr inner, int32_t resultCode)
            : std::runtime_error(message), m_inner(std::move(inner)), m_resultCode(resultCode) {}
        FtpException(const std::string& message, int32_t resultCode) : FtpException(message, nullptr, resultCode) {}
        // Message: the reply after its code and separator; code: its first three digits, else -1.
        static FtpException FromResult(std::string_view reply);

        int32_t ResultCode() const { return m_resultCode; }
        const std::exception_ptr& InnerException() const { return m_inner; }

    private:
        std::exception_ptr m_inner;
        int32_t m_resultCode;
    };

    static constexpr int32_t BUFFER_SIZE = 512;
    // A listing or a reply larger than this is treated as a hostile server.
    static constexpr size_t kMaxListingBytes = 16u * 1024u * 1024u;
    static constexpr size_t kMaxReplyBytes = 64u * 1024u;

    // Loopback, port 21, no account, a 10-second time-out.
    FtpClient();
    FtpClient(std::string server, std::string username, std::string password);
    FtpClient(std::string server, std::string username, std::string password, int32_t timeoutSeconds, int32_t port);
    // Closes an open control connection without "QUIT".
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    bool VerboseDebugging() const { return verboseDebugging; }
    void SetVerboseDebugging(bool value) { verboseDebugging = value; }
    int32_t Port() const { return port; }
    void SetPort(int32_t value) { port = value; }
    int32_t RemotePort() const { return port; }
    void SetRemotePort(int32_t value) { port = value; }
    // Seconds per receive; 0 or less counts as 1.
    int32_t Timeout() const { return timeoutSeconds; }
    void SetTimeout(int32_t value) { timeoutSeconds = value; }
    const std::string& Server() const { return server; }
    void SetServer(std::string value) { server = std::move(value); }
    const std::string& RemotePath() const { return remotePath; }
    void SetRemotePath(std::string value) { remotePath = std::move(value); }
    const std::string& Username() const { return username; }
    void SetUsername(std::string value) { username = std::move(value); }
    const std::string& Password() const { return password; }
    void SetPassword(std::string value) { password = std::move(value); }
    // Always reads false; setting true sends "TYPE I" (reply 200 required), false sends nothing.
    bool BinaryMode() const { return binMode; }
    void SetBinaryMode(bool value);

    bool IsLoggedIn() const { return loggedin; }
    // The last reply: its code, its final line (none when shorter than four
    // characters) and its whole text.
    int32_t ResultCode() const { return resultCode; }
    const std::optional<std::string>& Result() const { return result; }
    const std::string& Message() const { return message; }

    void Login();
    void Close();
    void ChangeDir(std::string_view dirName);
    std::vector<std::string> GetFileList() { return GetFileList("*.*"); }
    // The names the server lists for the mask; empty when it lists nothing or
    // reports the name missing.
    std::vector<std::string> GetFileList(std::string_view mask);
    int64_t GetFileSize(std::string_view fileName);

    void Download(std::string_view remFileName) { Download(remFileName, std::string_view(), false); }
    template <std::same_as<bool> B>
    void Download(std::string_view remFileName, B resume) {
        Download(remFileName, std::string_view(), resume);
    }
    void Download(std::string_view remFileName, std::string_view locFileName) {
        Download(remFileName, locFileName, false);
    }
    // Without resume the local file is replaced; it is touched only once the server
    // has accepted RETR.
    void Download(std::string_view remFileName, std::string_view locFileName, bool resume);

    void Upload(std::string_view fileName) { Upload(fileName, false, std::string_view()); }
    template <std::same_as<bool> B>
    void Upload(std::string_view fileName, B resume) {
        Upload(fileName, resume, std::string_view());
    }
    void Upload(std::string_view fileName, std::string_view destFilename) { Upload(fileName, false, destFilename); }
    // Always in binary mode; with resume, continues from the size the server reports
    // for the destination name.
    void Upload(std::string_view fileName, bool resume, std::string_view destFilename);

    void WriteFile(std::string_view remoteFileName, std::span<const uint8_t> data);
    void AppendFile(std::string_view remoteFileName, std::span<const uint8_t> data);

    void UploadDirectory(std::string_view path, bool recurse) { UploadDirectory(path, recurse, "*.*"); }
    void UploadDirectory(std::string_view path, bool recurse, std::string_view mask);

    void MakeDir(std::string_view dirName);
    void DeleteFile(std::string_view fileName);
    void RenameFile(std::string_view oldFileName, std::string_view newFileName, bool overwrite);
    void RemoveDir(std::string_view dirName);

    class Socket; // a TCP stream connection

    // The replies in the control connection's bytes, with no connection: a line
    // ends at a line feed (a carriage return right before it is dropped). A reply
    // begun with "ddd-" runs to the line of the same code and a space; any other
    // reply ends at its first "ddd text" line or line shorter than five. A line or a
    // reply beyond kMaxReplyBytes is a hostile server (FtpException).
    class ReplyReader {
    public:
        struct Reply {
            std::string message;               // the lines joined by '\n'
            std::optional<std::string> result; // the final line; none when shorter than four characters
            int32_t code = -1;                 // the final line's first three digits, else -1
            std::vector<std::string> lines;
        };
        void Append(std::string_view bytes) { m_pending.append(bytes); }
        // The next whole reply among the bytes so far; none while its last line is
        // still to come. With `closed` no more bytes come: what is pending is the last
        // line, and nothing pending fails as a closed connection.
        std::optional<Reply> Next(bool closed);
        void Clear();

    private:
        std::string m_pending; // bytes after the last whole line
        Reply m_partial;       // the lines of the reply being read
    };
    // The six numbers of a "227 ... (h1,h2,h3,h4,p1,p2)" reply, each 0 to 255; a
    // reply of another form fails with FtpException.
    static std::array<uint8_t, 6> ParsePasv(const std::string& reply);

private:
    void EnsureLoggedIn();
    // Sends the command and reads its reply.
    void SendCommand(std::string_view command);
    void ReadReply();
    std::string ReplyText() const; // the last reply after its code
    std::unique_ptr<Socket> CreateDataSocket();
    // Reads a data connection to its end; false when a receive timed out.
    bool Drain(Socket& data, const std::function<void(const uint8_t*, size_t)>& sink);
    void FinishFailedTransfer(std::unique_ptr<Socket>& data);
    void Store(std::string_view verb, std::string_view remoteFileName, std::span<const uint8_t> data,
               bool wholeReplyOnFailure);
    void CloseControl();
    void Note(const std::string& text) const;
    int32_t TimeoutMilliseconds() const;

    bool verboseDebugging = false;
    std::string server = "127.0.0.1";
    std::string remotePath = ".";
    std::string username;
    std::string password;
    std::string message;
    std::optional<std::string> result;
    int32_t port = 21;
    int32_t bytes = 0;
    int32_t resultCode = 0;
    bool loggedin = false;
    bool binMode = false;
    std::array<uint8_t, BUFFER_SIZE> buffer{};
    std::unique_ptr<Socket> clientSocket;
    int32_t timeoutSeconds = 10;

    ReplyReader m_replies;       // control bytes received beyond the last reply
    bool m_quietReplies = false; // while the account is sent
};

} // namespace VARNOK::Components::Logging::Ftp
