/*
 * Gives FTP client tests two kinds of peer. LoopbackFtpServer starts a Python script, learns its
 * port from the first line the script prints and kills it on destruction. FakeFtpServer takes its
 * listening ports in its constructor, has its handlers set through On, and after Start serves one
 * control connection on its own thread. Handlers run on that thread, so while one waits for a data
 * connection no further command is read.
 */
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Loopback servers for the FTP client tests. Every wait is bounded by a poll with a
// time-out, so a broken client fails the test instead of hanging it.
namespace ftptest {

constexpr int kWaitMs = 10000;
constexpr int kStartWaitMs = 120000;

// True also when the peer has hung up, as poll reports that too; the read that follows then tells
// the end. A time-out and a failed poll both give false.
inline bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// A real FTP server (pyftpdlib) in a child process, serving one folder.
class LoopbackFtpServer {
public:
    // Returns once the script has printed its port, so a client can connect at once; throws with
    // the script's log otherwise.
    LoopbackFtpServer(const std::filesystem::path& root, const std::string& user, const std::string& password,
                      const std::filesystem::path& logFile) {
        const std::string script = (std::filesystem::path(__FILE__).parent_path() / "ftp_server.py").string();
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        if (m_pid < 0) throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            // If the log cannot be opened, the child keeps the test's own stderr.
            int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) ::dup2(log, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // execlp returns only on failure; _exit then ends the child without running the test
            // program's exit handlers.
            const char* python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
            ::execlp(python, python, script.c_str(), root.c_str(), user.c_str(), password.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // A loaded machine can take many seconds to start Python; the child closes
        // the pipe when it exits, so only a hung start waits out the whole bound.
        std::string line;
        // The port may come in pieces: "21" then "21\n" make 2121. End of file is seen only
        // because the parent has closed its own write end.
        while (line.find('\n') == std::string::npos) {
            pollfd p{out[0], POLLIN, 0};
            const int ready = ::poll(&p, 1, kStartWaitMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char chunk[64];
            const ssize_t got = ::read(out[0], chunk, sizeof(chunk));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            line.append(chunk, static_cast<size_t>(got));
        }
        ::close(out[0]);
        m_port = std::atoi(line.c_str());
        if (m_port <= 0) {
            // A throwing constructor runs no destructor, so the child must be ended here; its log
            // is also complete by then.
            Stop();
            // The log lives in the test's temporary folder, gone once the test ends.
            std::ifstream in(logFile);
            const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            throw std::runtime_error("the FTP server did not start: " + log);
        }
    }
    ~LoopbackFtpServer() { Stop(); }
    int port() const { return m_port; }

private:
    void Stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            // Makes a second Stop do nothing, so a process id the system has since reused is never
            // signalled.
            m_pid = -1;
        }
    }
    pid_t m_pid = -1;
    int m_port = 0;
};

// Port 0 lets the system pick a free one, which PortOf reads back. The caller owns the descriptor;
// -1 means failure, a failed socket call included, since bind then fails too.
inline int Listen(const char* address, uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline uint16_t PortOf(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof(a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

// A scripted control server on a thread: answers commands by verb, with default
// answers for a plain login, and hands data connections to the handlers.
class FakeFtpServer {
public:
    using Handler = std::function<void(FakeFtpServer&, const std::string& argument)>;

    // Both sockets listen from here on, so the ports are known, and a client can connect, before
    // Start.
    FakeFtpServer() {
        m_listener = Listen("127.0.0.1", 0);
        m_dataListener = Listen("127.0.0.1", 0);
        if (m_listener < 0 || m_dataListener < 0) throw std::runtime_error("cannot listen on loopback");
        On("USER", [](FakeFtpServer& s, const std::string&) { s.Reply("331 password please"); });
        On("PASS", [](FakeFtpServer& s, const std::string&) { s.Reply("230 welcome"); });
        On("TYPE", [](FakeFtpServer& s, const std::string&) { s.Reply("200 type set"); });
        On("PASV", [](FakeFtpServer& s, const std::string&) { s.Reply(s.PasvReply("127,0,0,1")); });
        On("QUIT", [](FakeFtpServer& s, const std::string&) {
            s.Reply("221 bye");
            s.CloseControl();
        });
    }
    ~FakeFtpServer() {
        m_stop = true;
        // The thread uses the descriptors until it ends, so they are closed after the join. If no
        // client ever connected, this waits out the rest of kWaitMs.
        if (m_thread.joinable()) m_thread.join();
        CloseControl();
        ::close(m_listener);
        ::close(m_dataListener);
    }

    // Replaces any handler of that verb, the defaults included. The map has no lock, so call this
    // before Start.
    void On(std::string verb, Handler handler) { m_handlers[std::move(verb)] = std::move(handler); }
    void Start(std::string greeting = "220 fake ready") {
        m_thread = std::thread([this, greeting] { Serve(greeting); });
    }

    int port() const { return PortOf(m_listener); }
    uint16_t dataPort() const { return PortOf(m_dataListener); }
    // The port goes out as two decimal bytes, high one first: 50000 becomes 195,80, as 195 * 256 +
    // 80 = 50000.
    std::string PasvReply(const std::string& host) const {
        uint16_t p = dataPort();
        return "227 Entering Passive Mode (" + host + "," + std::to_string(p / 256) + "," + std::to_string(p % 256) +
               ")";
    }

    // For handlers.
    void Reply(const std::string& text) { Send(m_control, text + "\r\n"); }
    // Adds no line ending, so a handler can send a reply in pieces or a malformed one.
    void Raw(const std::string& bytes) { Send(m_control, bytes); }
    // The handler owns the descriptor returned and must close it; -1 when no client connects in
    // time.
    int AcceptData() {
        if (!WaitReadable(m_dataListener, kWaitMs)) return -1;
        return ::accept4(m_dataListener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    static void Send(int fd, const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test program.
        if (fd >= 0) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Everything the client sends on a data connection until it closes it.
    static std::string ReadAll(int fd) {
        std::string data;
        char chunk[4096];
        // The bound is for each wait, not the whole transfer; after a time-out the bytes received
        // so far are returned.
        while (WaitReadable(fd, kWaitMs)) {
            ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
            if (got <= 0) break;
            data.append(chunk, static_cast<size_t>(got));
        }
        return data;
    }
    void CloseControl() {
        if (m_control >= 0) ::close(m_control);
        // The -1 ends the loop in Serve, makes a repeated close harmless and turns later replies
        // into no-ops.
        m_control = -1;
    }

    std::vector<std::string> commands() const {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }
    bool Received(const std::string& command) const {
        for (const std::string& c : commands())
            if (c == command) return true;
        return false;
    }

private:
    void Serve(const std::string& greeting) {
        if (!WaitReadable(m_listener, kWaitMs)) return;
        m_control = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_control < 0) return;
        Reply(greeting);
        std::string pending;
        while (!m_stop && m_control >= 0) {
            size_t lf = pending.find("\r\n");
            if (lf == std::string::npos) {
                // A short wait, so that m_stop is noticed soon while the client is silent.
                if (!WaitReadable(m_control, 200)) continue;
                char chunk[512];
                ssize_t got = ::recv(m_control, chunk, sizeof(chunk), 0);
                if (got <= 0) break;
                pending.append(chunk, static_cast<size_t>(got));
                continue;
            }
            std::string line = pending.substr(0, lf);
            // What follows the line stays for the next turn: from "USER a\r\nPASS b\r\n" 8
            // characters go, and PASS is handled without another read.
            pending.erase(0, lf + 2);
            {
                // Recorded before the handler answers, so a client that has its reply finds the
                // command listed. The lock is released first, letting handlers call commands().
                std::lock_guard lock(m_mutex);
                m_commands.push_back(line);
            }
            size_t space = line.find(' ');
            // "RETR a b.txt" gives the verb RETR and the argument "a b.txt"; without a space the
            // whole line is the verb. Case counts in the lookup.
            std::string verb = line.substr(0, space);
            std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
            auto it = m_handlers.find(verb);
            if (it == m_handlers.end())
                Reply("502 not implemented");
            else
                it->second(*this, argument);
        }
    }

    int m_listener = -1;
    int m_dataListener = -1;
    int m_control = -1;
    std::map<std::string, Handler> m_handlers;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Guards m_commands alone, which the test reads while the server thread appends.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_commands;
};

} // namespace ftptest
