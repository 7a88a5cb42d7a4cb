#include "foundation/logging/ftp/FtpClient.h"

#include "engine/loop/Debug.h"
#include "foundation/utilities/files/FileUtility.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace VARNOK::Components::Logging::Ftp {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string ReplyTextOf(std::string_view line) {
    return line.size() > 4 ? std::string(line.substr(4)) : std::string();
}

int32_t CodeOf(std::string_view line) {
    if (line.size() < 3) return -1;
    int32_t code = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

// The last piece of a path, after either separator.
std::string_view LastPiece(std::string_view path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string PlainLocalName(std::string_view remote) {
    std::string_view name = LastPiece(remote);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos)
        throw FtpClient::FtpException("Not a plain file name: " + std::string(remote), -1);
    return std::string(name);
}

} // namespace

class FtpClient::Socket {
public:
    Socket() = default;
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Resolves the host and connects to its first address.
    void Connect(const std::string& host, int32_t port, int timeoutMs) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::string service = std::to_string(port);
        if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found)
            throw std::runtime_error(std::string("Cannot resolve the server's address: ") + ::gai_strerror(rc));
        std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
        Connect(found->ai_addr, found->ai_addrlen, timeoutMs);
    }

    void Connect(const sockaddr* address, socklen_t length, int timeoutMs) {
        Close();
        m_fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0) ThrowErrno("socket");
        if (::connect(m_fd, address, length) != 0) {
            if (errno != EINPROGRESS) Fail("connect");
            pollfd p{m_fd, POLLOUT, 0};
            int ready = ::poll(&p, 1, timeoutMs);
            if (ready == 0) {
                Close();
                throw std::system_error(std::make_error_code(std::errc::timed_out), "connect");
            }
            if (ready < 0) Fail("poll");
            int error = 0;
            socklen_t size = sizeof(error);
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                Close();
                throw std::system_error(error, std::generic_category(), "connect");
            }
        }
        int flags = ::fcntl(m_fd, F_GETFL);
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    }

    void SetTimeout(int timeoutMs) {
        timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    }

    void SendAll(const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t sent = ::send(m_fd, p, size, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    throw std::system_error(std::make_error_code(std::errc::timed_out), "send");
                ThrowErrno("send");
            }
            p += sent;
            size -= static_cast<size_t>(sent);
        }
    }

    // Bytes received, 0 at the end of the stream; a time-out throws.
    size_t Receive(void* into, size_t size) {
        while (true) {
            ssize_t got = ::recv(m_fd, into, size, 0);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                throw std::system_error(std::make_error_code(std::errc::timed_out), "receive");
            ThrowErrno("receive");
        }
    }

    void ShutdownWrite() {
        if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
    }

    // The peer's address with another port.
    sockaddr_storage PeerWithPort(uint16_t port, socklen_t& length) const {
        sockaddr_storage peer{};
        length = sizeof(peer);
        if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) ThrowErrno("getpeername");
        if (peer.ss_family == AF_INET6)
            reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port = htons(port);
        else
            reinterpret_cast<sockaddr_in*>(&peer)->sin_port = htons(port);
        return peer;
    }

    std::string PeerAddress() const {
        sockaddr_storage peer{};
        socklen_t length = sizeof(peer);
        if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return {};
        char text[INET6_ADDRSTRLEN] = {};
        const void* address = peer.ss_family == AF_INET6
                                  ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr)
                                  : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(&peer)->sin_addr);
        ::inet_ntop(peer.ss_family, address, text, sizeof(text));
        return text;
    }

    bool Connected() const { return m_fd >= 0; }
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    [[noreturn]] void Fail(const char* what) {
        int error = errno;
        Close();
        throw std::system_error(error, std::generic_category(), what);
    }
    int m_fd = -1;
};

FtpClient::FtpException FtpClient::FtpException::FromResult(std::string_view reply) {
    return FtpException(ReplyTextOf(reply), CodeOf(reply));
}

FtpClient::FtpClient() = default;

FtpClient::FtpClient(std::string server_, std::string username_, std::string password_)
    : server(std::move(server_)), username(std::move(username_)), password(std::move(password_)) {}

FtpClient::FtpClient(std::string server_, std::string username_, std::string password_, int32_t timeoutSeconds_,
                     int32_t port_)
    : server(std::move(server_)), username(std::move(username_)), password(std::move(password_)), port(port_),
      timeoutSeconds(timeoutSeconds_) {}

FtpClient::~FtpClient() {
    CloseControl();
}

int32_t FtpClient::TimeoutMilliseconds() const {
    return std::max(timeoutSeconds, 1) * 1000;
}

void FtpClient::Note(const std::string& text) const {
    engine::Debug::Log("[FtpClient] " + text);
}

std::string FtpClient::ReplyText() const {
    return result ? ReplyTextOf(*result) : std::string();
}

void FtpClient::CloseControl() {
    if (clientSocket) clientSocket->Close();
    clientSocket.reset();
    m_replies.Clear();
    loggedin = false;
}

void FtpClient::EnsureLoggedIn() {
    if (!loggedin) Login();
}

void FtpClient::SendCommand(std::string_view command) {
    if (command.find_first_of("\r\n") != std::string_view::npos || command.find('\0') != std::string_view::npos)
        throw FtpException("Refused a command holding a line break", -1);
    if (!clientSocket) throw FtpException("Not connected", -1);
    if (verboseDebugging) {
        // The account never reaches the log.
        std::string_view verb = command.substr(0, command.find(' '));
        Note(verb == "PASS" || verb == "USER" ? std::string(verb) : std::string(command));
    }
    std::string line(command);
    line += "\r\n";
    clientSocket->SetTimeout(TimeoutMilliseconds());
    clientSocket->SendAll(line.data(), line.size());
    ReadReply();
}

std::optional<FtpClient::ReplyReader::Reply> FtpClient::ReplyReader::Next(bool closed) {
    while (true) {
        std::string line;
        const size_t lf = m_pending.find('\n');
        if (lf != std::string::npos) {
            line = m_pending.substr(0, lf);
            m_pending.erase(0, lf + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
        } else {
            if (m_pending.size() > kMaxReplyBytes) throw FtpException("Reply line too long", -1);
            if (!closed) return std::nullopt;
            // The server hung up; what arrived without a line end is the last line.
            if (m_pending.empty()) throw FtpException("The server closed the control connection", -1);
            line = std::move(m_pending);
            m_pending.clear();
        }
        if (m_partial.message.size() + line.size() > kMaxReplyBytes) throw FtpException("Reply too long", -1);
        if (!m_partial.lines.empty()) m_partial.message += '\n';
        m_partial.message += line;
        m_partial.lines.push_back(line);
        const std::string& first = m_partial.lines.front();
        if (first.size() >= 4 && first[3] == '-' && CodeOf(first) >= 0) {
            // A "ddd-" reply runs to the line with the same code and a space, so a
            // blank or short line inside it (a banner's, say) does not end it.
            const bool last = m_partial.lines.size() > 1 && line.compare(0, 3, first, 0, 3) == 0 &&
                              (line.size() == 3 || line[3] == ' ');
            if (!last) continue;
        } else if (line.size() >= 5 && line[3] != ' ') {
            continue;
        }
        // A short line has no text; its code still counts, a line without one fails every check.
        Reply reply = std::move(m_partial);
        m_partial = Reply();
        reply.result = line.size() >= 4 ? std::optional<std::string>(line) : std::nullopt;
        reply.code = CodeOf(line);
        return reply;
    }
}

void FtpClient::ReplyReader::Clear() {
    m_pending.clear();
    m_partial = Reply();
}

void FtpClient::ReadReply() {
    message.clear();
    clientSocket->SetTimeout(TimeoutMilliseconds());
    std::optional<ReplyReader::Reply> reply;
    while (!(reply = m_replies.Next(false))) {
        size_t got = clientSocket->Receive(buffer.data(), buffer.size());
        bytes = static_cast<int32_t>(got);
        if (got == 0) {
            reply = m_replies.Next(true);
            break;
        }
        m_replies.Append(std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
    }
    if (verboseDebugging)
        for (const std::string& line : reply->lines)
            Note(m_quietReplies ? line.substr(0, std::min<size_t>(3, line.size())) : line);
    message = std::move(reply->message);
    result = std::move(reply->result);
    resultCode = reply->code;
}

void FtpClient::SetBinaryMode(bool value) {
    if (!value) return;
    SendCommand("TYPE I");
    if (resultCode != 200) throw FtpException::FromResult(result.value_or(""));
}

void FtpClient::Login() {
    if (loggedin) Close();
    Note("Opening connection");
    clientSocket = std::make_unique<Socket>();
    m_replies.Clear();
    try {
        clientSocket->Connect(server, port, TimeoutMilliseconds());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        std::exception_ptr inner = std::current_exception();
        CloseControl();
        throw FtpException("Couldn't connect to remote server", inner, -1);
    }
    try {
        ReadReply();
        if (resultCode != 220) {
            std::string text = ReplyText();
            Close();
            throw FtpException(text, -1);
        }
        m_quietReplies = true;
        SendCommand("USER " + username);
        if (resultCode != 230) {
            if (resultCode != 331) throw FtpException(ReplyText(), -1);
            SendCommand("PASS " + password);
            if (resultCode != 230 && resultCode != 202) throw FtpException(ReplyText(), -1);
        }
        m_quietReplies = false;
    } catch (...) {
        m_quietReplies = false;
        CloseControl();
        throw;
    }
    loggedin = true;
    Note("Connected");
    ChangeDir(remotePath);
}

void FtpClient::Close() {
    Note("Closing connection");
    if (clientSocket && clientSocket->Connected()) {
        try {
            SendCommand("QUIT");
        } catch (const std::exception&) {
            // Closing anyway.
        }
    }
    CloseControl();
}

void FtpClient::ChangeDir(std::string_view dirName) {
    if (dirName.empty() || dirName == ".") return;
    EnsureLoggedIn();
    SendCommand("CWD " + std::string(dirName));
    if (resultCode != 250) throw FtpException::FromResult(result.value_or(""));
    SendCommand("PWD");
    if (resultCode != 257) throw FtpException::FromResult(result.value_or(""));
    std::string line = result.value_or("");
    size_t open = line.find('"');
    if (open == std::string::npos) {
        remotePath = ReplyText();
    } else {
        // A quote inside the name is written twice.
        std::string path;
        size_t i = open + 1;
        for (; i < line.size(); ++i) {
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    path += '"';
                    ++i;
                    continue;
                }
                break;
            }
            path += line[i];
        }
        remotePath = path;
    }
    Note("Current directory is " + remotePath);
}

std::array<uint8_t, 6> FtpClient::ParsePasv(const std::string& reply) {
    size_t open = reply.find('(');
    size_t close = reply.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw FtpException("Malformed PASV result: " + reply, -1);
    std::string_view numbersText = std::string_view(reply).substr(open + 1, close - open - 1);
    std::vector<int64_t> numbers;
    std::string digits;
    for (size_t i = 0; i < numbersText.size() && numbers.size() < 7; ++i) {
        char c = numbersText[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != ',') {
            throw FtpException("Malformed PASV result: " + reply, -1);
        }
        if (c == ',' || i + 1 == numbersText.size()) {
            int64_t value = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || numbers.size() >= 6) {
                std::exception_ptr inner =
                    std::make_exception_ptr(std::invalid_argument("bad number \"" + digits + "\" in the PASV reply"));
                throw FtpException("Malformed PASV result (not supported?): " + reply, inner, -1);
            }
            numbers.push_back(value);
            digits.clear();
        }
    }
    if (numbers.size() != 6 || std::any_of(numbers.begin(), numbers.end(), [](int64_t n) { return n > 255; }))
        throw FtpException("Malformed PASV result: " + reply, -1);
    std::array<uint8_t, 6> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(numbers[i]);
    return bytes;
}

std::unique_ptr<FtpClient::Socket> FtpClient::CreateDataSocket() {
    SendCommand("PASV");
    if (resultCode != 227) throw FtpException(ReplyText(), -1);
    const std::array<uint8_t, 6> numbers = ParsePasv(result.value_or(""));
    const uint16_t dataPort = static_cast<uint16_t>(numbers[4] * 256 + numbers[5]);
    auto data = std::make_unique<Socket>();
    try {
        if (dataPort == 0) throw std::invalid_argument("port 0");
        // Only the port is taken: the data connection goes where the control connection goes.
        socklen_t length = 0;
        sockaddr_storage peer = clientSocket->PeerWithPort(dataPort, length);
        if (verboseDebugging) {
            std::string named = std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
                                std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
            if (named != clientSocket->PeerAddress()) Note("PASV named another host; using the server's address");
        }
        data->Connect(reinterpret_cast<const sockaddr*>(&peer), length, TimeoutMilliseconds());
        data->SetTimeout(TimeoutMilliseconds());
    } catch (const std::exception&) {
        data->Close();
        throw FtpException("Can't connect to remote server", std::current_exception(), -1);
    }
    return data;
}

bool FtpClient::Drain(Socket& data, const std::function<void(const uint8_t*, size_t)>& sink) {
    while (true) {
        size_t got = 0;
        try {
            got = data.Receive(buffer.data(), buffer.size());
        } catch (const std::system_error& e) {
            if (e.code() == std::errc::timed_out) return false;
            throw;
        }
        bytes = static_cast<int32_t>(got);
        if (got == 0) return true;
        sink(buffer.data(), got);
    }
}

void FtpClient::FinishFailedTransfer(std::unique_ptr<Socket>& data) {
    // The server answers the cut transfer on the control connection; read that
    // answer so the next command pairs with its own reply.
    data->Close();
    try {
        ReadReply();
    } catch (const std::exception&) {
        CloseControl();
    }
}

std::vector<std::string> FtpClient::GetFileList(std::string_view mask) {
    EnsureLoggedIn();
    std::unique_ptr<Socket> data = CreateDataSocket();
    SendCommand("NLST " + std::string(mask));
    // A name the server reports missing lists nothing.
    if (resultCode == 450 || resultCode == 550) return {};
    if (resultCode != 125 && resultCode != 150) throw FtpException(ReplyText(), -1);

    std::string listing;
    try {
        bool complete = Drain(*data, [&](const uint8_t* p, size_t n) {
            if (listing.size() + n > kMaxListingBytes) throw FtpException("Listing too large", -1);
            listing.append(reinterpret_cast<const char*>(p), n);
        });
        if (!complete) throw FtpException("Timed out reading the listing", -1);
    } catch (...) {
        FinishFailedTransfer(data);
        throw;
    }
    data->Close();
    listing.erase(std::remove(listing.begin(), listing.end(), '\r'), listing.end());
    message = listing;
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= listing.size()) {
        size_t lf = listing.find('\n', start);
        if (lf == std::string::npos) lf = listing.size();
        // File names are never empty: an empty piece is the end of the listing.
        if (lf > start) names.push_back(listing.substr(start, lf - start));
        start = lf + 1;
    }
    bool missing = listing.find("No such file or directory") != std::string::npos;
    ReadReply();
    if (missing || resultCode != 226) return {};
    return names;
}

int64_t FtpClient::GetFileSize(std::string_view fileName) {
    EnsureLoggedIn();
    SendCommand("SIZE " + std::string(fileName));
    std::string text = ReplyText();
    if (resultCode != 213) throw FtpException(text, -1);
    int64_t size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 0)
        throw FtpException("Bad SIZE reply: " + text, -1);
    return size;
}

void FtpClient::Download(std::string_view remFileName, std::string_view locFileName, bool resume) {
    EnsureLoggedIn();
    SetBinaryMode(true);
    Note("Downloading file " + std::string(remFileName) + " from " + remotePath);
    const std::string local = locFileName.empty() ? PlainLocalName(remFileName) : std::string(locFileName);

    std::error_code ec;
    uintmax_t existing = resume && fs::is_regular_file(local, ec) ? fs::file_size(local, ec) : 0;
    if (ec) existing = 0;

    std::unique_ptr<Socket> data = CreateDataSocket();
    uint64_t offset = 0;
    if (existing > 0) {
        SendCommand("REST " + std::to_string(existing));
        if (resultCode == 350) {
            offset = existing;
            Note("Resuming at offset " + std::to_string(offset));
        } else {
            Note("Resuming not supported:" + ReplyText());
        }
    }
    SendCommand("RETR " + std::string(remFileName));
    if (resultCode != 125 && resultCode != 150) throw FtpException(ReplyText(), -1);

    // Opened only now: a refused download leaves the local file as it was.
    std::fstream file;
    if (offset > 0) {
        fs::resize_file(local, offset, ec);
        file.open(local, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(offset));
    } else {
        file.open(local, std::ios::out | std::ios::binary | std::ios::trunc);
    }
    try {
        if (!file) {
            int error = errno;
            throw fs::filesystem_error("Cannot open the local file", fs::path(local),
                                       std::error_code(error ? error : EIO, std::generic_category()));
        }
        bool complete = Drain(*data, [&](const uint8_t* p, size_t n) {
            file.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
            if (!file) throw FtpException("Cannot write the local file " + local, -1);
        });
        file.close();
        if (!complete) throw FtpException("Timed out receiving " + std::string(remFileName), -1);
        if (file.fail()) throw FtpException("Cannot write the local file " + local, -1);
    } catch (...) {
        // The server's answer to the cut transfer is read, so the next command gets its own.
        FinishFailedTransfer(data);
        throw;
    }
    data->Close();
    ReadReply();
    if (resultCode != 226 && resultCode != 250) throw FtpException(ReplyText(), -1);
}

void FtpClient::Upload(std::string_view fileName, bool resume, std::string_view destFilename) {
    EnsureLoggedIn();
    const std::string remoteName(LastPiece(destFilename.empty() ? fileName : destFilename));
    // Binary always: an ASCII transfer would rewrite the line ends of binary files.
    SetBinaryMode(true);
    int64_t offset = 0;
    if (resume) {
        try {
            offset = GetFileSize(remoteName);
        } catch (const FtpException&) {
            offset = 0;
        }
    }
    const std::string local(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(local, ec))
        throw fs::filesystem_error("Cannot open the file to upload", fs::path(local),
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    std::ifstream file(local, std::ios::binary);
    if (!file)
        throw fs::filesystem_error("Cannot open the file to upload", fs::path(local),
                                   std::make_error_code(std::errc::permission_denied));
    const auto localSize = static_cast<int64_t>(fs::file_size(local));
    if (resume) {
        if (localSize < offset) {
            Note("Overwriting " + local);
            offset = 0;
        } else if (localSize == offset) {
            Note("Skipping completed " + local + " - turn resume off to not detect.");
            return;
        }
    }
    std::unique_ptr<Socket> data = CreateDataSocket();
    if (offset > 0) {
        SendCommand("REST " + std::to_string(offset));
        if (resultCode != 350) {
            Note("Resuming not supported");
            offset = 0;
        }
    }
    SendCommand("STOR " + remoteName);
    if (resultCode != 125 && resultCode != 150) throw FtpException::FromResult(result.value_or(""));
    if (offset > 0) {
        Note("Resuming at offset " + std::to_string(offset));
        file.seekg(static_cast<std::streamoff>(offset));
    }
    Note("Uploading file " + local + " to " + remotePath);
    try {
        while (true) {
            file.read(reinterpret_cast<char*>(buffer.data()), BUFFER_SIZE);
            std::streamsize got = file.gcount();
            bytes = static_cast<int32_t>(got);
            if (got <= 0) break;
            data->SendAll(buffer.data(), static_cast<size_t>(got));
        }
    } catch (...) {
        FinishFailedTransfer(data);
        throw;
    }
    file.close();
    data->ShutdownWrite();
    data->Close();
    ReadReply();
    if (resultCode != 226 && resultCode != 250) throw FtpException(ReplyText(), -1);
}

void FtpClient::Store(std::string_view verb, std::string_view remoteFileName, std::span<const uint8_t> payload,
                      bool wholeReplyOnFailure) {
    EnsureLoggedIn();
    SetBinaryMode(true);
    std::unique_ptr<Socket> data = CreateDataSocket();
    auto fail = [&]() -> FtpException {
        return wholeReplyOnFailure ? FtpException(result.value_or(""), resultCode) : FtpException(ReplyText(), -1);
    };
    SendCommand(std::string(verb) + " " + std::string(remoteFileName));
    // Nothing is sent to a refused store.
    if (resultCode != 125 && resultCode != 150) throw fail();
    Note("Uploading file " + std::string(remoteFileName) + " to " + remotePath);
    try {
        if (!payload.empty()) data->SendAll(payload.data(), payload.size());
    } catch (...) {
        FinishFailedTransfer(data);
        throw;
    }
    data->ShutdownWrite();
    data->Close();
    ReadReply();
    if (resultCode != 226 && resultCode != 250) throw fail();
}

void FtpClient::WriteFile(std::string_view remoteFileName, std::span<const uint8_t> data) {
    Store("STOR", remoteFileName, data, true);
}

void FtpClient::AppendFile(std::string_view remoteFileName, std::span<const uint8_t> data) {
    Store("APPE", remoteFileName, data, false);
}

void FtpClient::UploadDirectory(std::string_view path, bool recurse, std::string_view mask) {
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.remove_suffix(1);
    const std::string folder(LastPiece(trimmed));
    if (GetFileList(folder).empty()) {
        try {
            MakeDir(folder);
        } catch (const FtpException&) {
            // An existing empty folder lists as empty too; changing into it decides.
        }
    }
    ChangeDir(folder);

    std::vector<fs::path> files, folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(path))) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else if (entry.is_regular_file() &&
                 Components::Utilities::FileUtility::MatchesSearchPattern(entry.path().filename().string(), mask))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& file : files)
        Upload(file.string());
    if (recurse)
        for (const fs::path& sub : folders)
            UploadDirectory(sub.string(), true, mask);
    ChangeDir("..");
}

void FtpClient::MakeDir(std::string_view dirName) {
    EnsureLoggedIn();
    SendCommand("MKD " + std::string(dirName));
    if (resultCode != 250 && resultCode != 257) throw FtpException(ReplyText(), -1);
    Note("Created directory " + std::string(dirName));
}

void FtpClient::DeleteFile(std::string_view fileName) {
    EnsureLoggedIn();
    SendCommand("DELE " + std::string(fileName));
    if (resultCode != 250) throw FtpException(ReplyText(), -1);
    Note("Deleted file " + std::string(fileName));
}

void FtpClient::RemoveDir(std::string_view dirName) {
    EnsureLoggedIn();
    SendCommand("RMD " + std::string(dirName));
    if (resultCode != 250) throw FtpException(ReplyText(), -1);
    Note("Removed directory " + std::string(dirName));
}

void FtpClient::RenameFile(std::string_view oldFileName, std::string_view newFileName, bool overwrite) {
    EnsureLoggedIn();
    if (!overwrite && !GetFileList(newFileName).empty()) throw FtpException("File already exists", -1);
    SendCommand("RNFR " + std::string(oldFileName));
    if (resultCode != 350) throw FtpException(ReplyText(), -1);
    SendCommand("RNTO " + std::string(newFileName));
    if (resultCode != 250) throw FtpException(ReplyText(), -1);
    Note("Renamed file " + std::string(oldFileName) + " to " + std::string(newFileName));
}

} // namespace VARNOK::Components::Logging::Ftp
