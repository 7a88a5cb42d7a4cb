#include "foundation/logging/ftp/FtpClient.h"
#include "foundation/logging/Log.h"

#include "engine/loop/Debug.h"
#include "support/FileTestSupport.h"
#include "support/FtpTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using VARNOK::Components::Logging::Ftp::FtpClient;
using VARNOK::Components::Logging::Ftp::LogFTPSettings;
using FtpException = FtpClient::FtpException;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "tester";
constexpr const char* kPassword = "s3cret-pass";

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Binary content with every byte value and bare line ends, so a text-mode
// transfer would show.
std::string BinaryContent(size_t size) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 7 + i / 256) % 256);
    content[1] = '\n';
    content[2] = '\r';
    content[3] = '\n';
    return content;
}

std::string ErrorOf(const std::function<void()>& call, int32_t* code = nullptr) {
    try {
        call();
    } catch (const FtpException& e) {
        if (code) *code = e.ResultCode();
        return e.what();
    }
    return "<no error>";
}

} // namespace

// A real FTP server on loopback, serving its own folder; the client works in another.
class FtpClientServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(remote.path() / "root");
        server = std::make_unique<ftptest::LoopbackFtpServer>(remote.path() / "root", kUser, kPassword,
                                                              remote.path() / "server.log");
        cwd = std::make_unique<ScopedCurrentDirectory>(local.path());
    }
    void TearDown() override { cwd.reset(); }

    std::unique_ptr<FtpClient> Client(const std::string& password = kPassword) {
        return std::make_unique<FtpClient>("127.0.0.1", kUser, password, 5, server->port());
    }
    std::string Remote(const std::string& name) const { return remote.Read("root/" + name); }

    TempFolder remote;
    TempFolder local;
    std::unique_ptr<ftptest::LoopbackFtpServer> server;
    std::unique_ptr<ScopedCurrentDirectory> cwd;
    engine::ScopedLogCapture log;
};

TEST_F(FtpClientServerTest, LogsInListsAndNeverLogsTheAccount) {
    remote.Write("root/a.txt", "a");
    remote.Write("root/b.log", "b");
    fs::create_directories(remote.path() / "root" / "sub");
    auto client = Client();
    client->SetVerboseDebugging(true);

    EXPECT_EQ(client->GetFileList(), (std::vector<std::string>{"a.txt", "b.log"})); // logs in on demand
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(client->GetFileList("*.log"), std::vector<std::string>{"b.log"});
    EXPECT_TRUE(client->GetFileList("missing.txt").empty());

    client->ChangeDir("sub");
    EXPECT_EQ(client->RemotePath(), "/sub");
    client->ChangeDir(".."); // back to the root
    EXPECT_EQ(client->RemotePath(), "/");
    client->Close();
    EXPECT_FALSE(client->IsLoggedIn());

    for (const engine::LogEntry& entry : log->Entries()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(kUser), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("127.0.0.1"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(log->Contains("[FtpClient] PASS"));
}

TEST_F(FtpClientServerTest, AWrongPasswordLeavesTheClientLoggedOut) {
    auto client = Client("wrong");
    int32_t code = 0;
    std::string error = ErrorOf([&] { client->Login(); }, &code);
    EXPECT_NE(error, "<no error>");
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(client->IsLoggedIn());
    // And a later operation logs in afresh (and fails the same way).
    EXPECT_THROW(client->GetFileList(), FtpException);
}

TEST_F(FtpClientServerTest, UploadsAndDownloadsBinaryFilesWhole) {
    const std::string content = BinaryContent(200000); // many buffers
    local.Write("data.bin", content);
    auto client = Client();

    client->Upload("data.bin");
    EXPECT_EQ(Remote("data.bin"), content);
    EXPECT_EQ(client->GetFileSize("data.bin"), static_cast<int64_t>(content.size()));

    client->Upload(local / "data.bin", "copy.bin"); // a folder in the name is not sent
    EXPECT_EQ(Remote("copy.bin"), content);

    client->Download("copy.bin", "back.bin");
    EXPECT_EQ(local.Read("back.bin"), content);
}

TEST_F(FtpClientServerTest, DownloadWithoutResumeReplacesAndWithResumeContinues) {
    remote.Write("root/file.txt", "0123456789");
    auto client = Client();

    local.Write("file.txt", "a much longer stale local content");
    client->Download("file.txt"); // the local name is the remote one
    EXPECT_EQ(local.Read("file.txt"), "0123456789");

    local.Write("file.txt", "0123");
    client->Download("file.txt", true);
    EXPECT_EQ(local.Read("file.txt"), "0123456789");
    EXPECT_TRUE(log->Contains("[FtpClient] Resuming at offset 4"));

    // A refused download leaves the local file alone.
    local.Write("keep.txt", "precious");
    EXPECT_THROW(client->Download("absent.txt", "keep.txt"), FtpException);
    EXPECT_EQ(local.Read("keep.txt"), "precious");
}

TEST_F(FtpClientServerTest, ResumedUploadsContinueOrSkipOrStartOver) {
    const std::string content = BinaryContent(5000);
    local.Write("up.bin", content);
    remote.Write("root/up.bin", content.substr(0, 1000));
    auto client = Client();

    client->Upload("up.bin", true);
    EXPECT_EQ(Remote("up.bin"), content);
    EXPECT_TRUE(log->Contains("[FtpClient] Resuming at offset 1000"));

    log->Clear();
    client->Upload("up.bin", true);
    EXPECT_TRUE(log->Contains("[FtpClient] Skipping completed up.bin - turn resume off to not detect."));
    EXPECT_EQ(Remote("up.bin"), content);

    // The resumed size is that of the destination name.
    remote.Write("root/dest.bin", content.substr(0, 10));
    client->Upload("up.bin", true, "dest.bin");
    EXPECT_EQ(Remote("dest.bin"), content);

    remote.Write("root/big.bin", content + content);
    local.Write("big.bin", content);
    client->Upload("big.bin", true); // the remote file is longer: start over
    EXPECT_TRUE(log->Contains("[FtpClient] Overwriting big.bin"));
    EXPECT_EQ(Remote("big.bin"), content);

    EXPECT_THROW(client->Upload("not-there.bin"), fs::filesystem_error);
}

TEST_F(FtpClientServerTest, WritesAppendsRenamesAndDeletes) {
    auto client = Client();
    client->WriteFile("log.txt", Bytes("first\n"));
    client->AppendFile("log.txt", Bytes("second\n"));
    EXPECT_EQ(Remote("log.txt"), "first\nsecond\n");

    client->RenameFile("log.txt", "renamed.txt", false);
    EXPECT_FALSE(fs::exists(remote.path() / "root/log.txt"));
    EXPECT_EQ(Remote("renamed.txt"), "first\nsecond\n");

    client->WriteFile("other.txt", Bytes("x"));
    EXPECT_EQ(ErrorOf([&] { client->RenameFile("other.txt", "renamed.txt", false); }), "File already exists");
    client->RenameFile("other.txt", "renamed.txt", true);
    EXPECT_EQ(Remote("renamed.txt"), "x");

    client->DeleteFile("renamed.txt");
    EXPECT_FALSE(fs::exists(remote.path() / "root/renamed.txt"));
    EXPECT_THROW(client->DeleteFile("renamed.txt"), FtpException);

    client->MakeDir("folder");
    EXPECT_TRUE(fs::is_directory(remote.path() / "root/folder"));
    client->RemoveDir("folder");
    EXPECT_FALSE(fs::exists(remote.path() / "root/folder"));
}

TEST_F(FtpClientServerTest, UploadDirectoryCopiesATree) {
    local.Write("logs/a.txt", "a");
    local.Write("logs/b.bin", "b");
    local.Write("logs/day/c.txt", "c");
    fs::create_directories(remote.path() / "root/logs"); // an existing empty folder is reused
    auto client = Client();

    client->UploadDirectory("logs/", true, "*.txt");
    EXPECT_EQ(Remote("logs/a.txt"), "a");
    EXPECT_FALSE(fs::exists(remote.path() / "root/logs/b.bin"));
    EXPECT_EQ(Remote("logs/day/c.txt"), "c");
    EXPECT_EQ(client->RemotePath(), "/");
}

TEST_F(FtpClientServerTest, RemoteNamesNeverChooseAPathOutsideTheFolder) {
    remote.Write("root/sub/inner.txt", "inner");
    auto client = Client();
    client->Download("sub/inner.txt"); // only the last piece is used locally
    EXPECT_EQ(local.Read("inner.txt"), "inner");
    EXPECT_FALSE(fs::exists(local.path() / "sub"));

    EXPECT_EQ(ErrorOf([&] { client->Download("sub/.."); }), "Not a plain file name: sub/..");
    EXPECT_EQ(ErrorOf([&] { client->Download("x/"); }), "Not a plain file name: x/");
    // A line break cannot smuggle in a second command.
    EXPECT_EQ(ErrorOf([&] { client->DeleteFile("a\r\nDELE b"); }), "Refused a command holding a line break");
}

TEST(LogFTPSettings, HasNoBuiltInAccountOrHost) {
    LogFTPSettings settings;
    EXPECT_TRUE(settings.StoreLogsWithFtp);
    EXPECT_EQ(settings.FtpBuffers, 3);
    EXPECT_TRUE(settings.StoreLogsFtpUri.empty());
    EXPECT_TRUE(settings.Username.empty());
    EXPECT_TRUE(settings.Password.empty());
    EXPECT_TRUE(LogSettings().Ftp.Username.empty());

    FtpClient client;
    EXPECT_EQ(client.Server(), "127.0.0.1");
    EXPECT_EQ(client.Port(), 21);
    EXPECT_EQ(client.Timeout(), 10);
    EXPECT_EQ(client.RemotePath(), ".");
    EXPECT_TRUE(client.Username().empty());
    EXPECT_TRUE(client.Password().empty());
    EXPECT_FALSE(client.BinaryMode());
}

// Scripted servers for the replies a real server would not give.
class FtpClientFakeServerTest : public ::testing::Test {
protected:
    std::unique_ptr<FtpClient> Client() {
        return std::make_unique<FtpClient>("127.0.0.1", "user", "pass", 2, server.port());
    }
    ftptest::FakeFtpServer server;
    engine::ScopedLogCapture log;
};

TEST_F(FtpClientFakeServerTest, AHostilePasvReplyCannotSendTheDataConnectionElsewhere) {
    // A listener on another loopback address with the same port stands for the
    // host the reply names; the client must connect to the control peer instead.
    int decoy = ftptest::Listen("127.0.0.2", server.dataPort());
    ASSERT_GE(decoy, 0);
    server.On("PASV", [](ftptest::FakeFtpServer& s, const std::string&) { s.Reply(s.PasvReply("127,0,0,2")); });
    server.On("NLST", [](ftptest::FakeFtpServer& s, const std::string&) {
        int data = s.AcceptData();
        s.Reply("150 here it comes");
        ftptest::FakeFtpServer::Send(data, "evil.txt\r\n");
        ::close(data);
        s.Reply("226 done");
    });
    server.Start();
    auto client = Client();
    EXPECT_EQ(client->GetFileList(), std::vector<std::string>{"evil.txt"});
    EXPECT_FALSE(ftptest::WaitReadable(decoy, 0)) << "the client connected to the host named in the PASV reply";
    ::close(decoy);
}

TEST_F(FtpClientFakeServerTest, MalformedPasvRepliesAreRefused) {
    struct Case {
        std::string reply;
        std::string error;
    };
    const Case cases[] = {
        {"227 Entering Passive Mode (10,0,0,5,19,1x7)", "Malformed PASV result: "},
        {"227 Entering Passive Mode (10,0,0,5,19,137,9)", "Malformed PASV result (not supported?): "},
        {"227 Entering Passive Mode (10,0,,5,19,137)", "Malformed PASV result (not supported?): "},
        {"227 Entering Passive Mode (10,0,0,5,19)", "Malformed PASV result: "},
        {"227 Entering Passive Mode 10,0,0,5,19,137", "Malformed PASV result: "},
        {"227 Entering Passive Mode (10,0,0,5,300,137)", "Malformed PASV result: "},
        {"500 no passive mode", "no passive mode"},
    };
    size_t next = 0;
    server.On("PASV", [&](ftptest::FakeFtpServer& s, const std::string&) { s.Reply(cases[next].reply); });
    server.Start();
    auto client = Client();
    for (; next < std::size(cases); ++next) {
        const Case& c = cases[next];
        std::string expected = c.error.ends_with(": ") ? c.error + c.reply : c.error;
        int32_t code = 0;
        EXPECT_EQ(ErrorOf([&] { client->GetFileList(); }, &code), expected);
        EXPECT_EQ(code, -1);
    }
    EXPECT_FALSE(server.Received("NLST *.*"));
}

TEST_F(FtpClientFakeServerTest, MultiLineRepliesAndRefusedGreetings) {
    server.On("PASS", [](ftptest::FakeFtpServer& s, const std::string&) {
        // Split over several packets, as a slow line would be.
        s.Raw("230-Welcome\r\n230-");
        s.Raw("more text\r\n  an indented line\r\n230 Logged in\r\n");
    });
    server.On("CWD", [](ftptest::FakeFtpServer& s, const std::string&) { s.Reply("250 ok"); });
    server.On("PWD",
              [](ftptest::FakeFtpServer& s, const std::string&) { s.Reply("257 \"/odd \"\"name\"\"\" is current"); });
    server.Start();
    auto client = Client();
    client->Login();
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(client->ResultCode(), 230);
    client->ChangeDir("x");
    EXPECT_EQ(client->RemotePath(), "/odd \"name\"");
    client->Close();
    EXPECT_TRUE(server.Received("QUIT"));
}

TEST(FtpClientGreeting, AGreetingOtherThan220FailsAfterQuit) {
    ftptest::FakeFtpServer server;
    server.Start("421 too many users");
    engine::ScopedLogCapture log;
    FtpClient client("127.0.0.1", "user", "pass", 2, server.port());
    int32_t code = 0;
    EXPECT_EQ(ErrorOf([&] { client.Login(); }, &code), "too many users");
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(client.IsLoggedIn());
    // The client waited for the answer to its QUIT, so the server has seen it.
    EXPECT_TRUE(server.Received("QUIT"));
}

TEST_F(FtpClientFakeServerTest, RefusedStoresSendNoData) {
    std::string received = "<not connected>";
    server.On("STOR", [&](ftptest::FakeFtpServer& s, const std::string&) {
        int data = s.AcceptData();
        s.Reply("553 not allowed");
        received = ftptest::FakeFtpServer::ReadAll(data);
        ::close(data);
    });
    server.On("APPE", [](ftptest::FakeFtpServer& s, const std::string&) { s.Reply("550 no append"); });
    server.Start();
    auto client = Client();
    int32_t code = 0;
    EXPECT_EQ(ErrorOf([&] { client->WriteFile("f", Bytes("payload")); }, &code), "553 not allowed");
    EXPECT_EQ(code, 553);
    EXPECT_EQ(ErrorOf([&] { client->AppendFile("f", Bytes("payload")); }, &code), "no append");
    EXPECT_EQ(code, -1);
    client->Close();
    EXPECT_EQ(received, "");
}

TEST_F(FtpClientFakeServerTest, ListingsAreReadToTheirEndAcrossShortReadsAndSlowServers) {
    // Three short pieces, each sent once the client has shown for a while that it is
    // still reading (a client that gave up would close the data connection). Together
    // they take longer than the one-second time-out, though no single wait does.
    server.On("NLST", [](ftptest::FakeFtpServer& s, const std::string&) {
        int data = s.AcceptData();
        s.Reply("150 here it comes");
        const char* pieces[] = {"a.txt\r\n", "b.txt\r\n", "c.txt\r\n"};
        for (size_t i = 0; i < std::size(pieces); ++i) {
            if (i > 0 && ftptest::WaitReadable(data, 700)) break; // the client closed its end early
            ftptest::FakeFtpServer::Send(data, pieces[i]);
        }
        ::close(data);
        s.Reply("226 done");
    });
    server.Start();
    auto client = Client();
    client->SetTimeout(1);
    EXPECT_EQ(client->GetFileList(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FtpClientFakeServerTest, AStalledDataConnectionFailsTheTransfer) {
    server.On("RETR", [](ftptest::FakeFtpServer& s, const std::string&) {
        int stalled = s.AcceptData();
        s.Reply("150 sending");
        ftptest::FakeFtpServer::Send(stalled, "partial");
        // ...and then nothing, until the client gives up and closes its end.
        ftptest::FakeFtpServer::ReadAll(stalled);
        ::close(stalled);
        s.Reply("426 transfer aborted");
    });
    server.Start();
    TempFolder folder;
    auto client = Client();
    client->SetTimeout(1);
    const std::string target = folder / "out.bin";
    EXPECT_EQ(ErrorOf([&] { client->Download("big.bin", target); }), "Timed out receiving big.bin");
    EXPECT_EQ(folder.Read("out.bin"), "partial"); // what arrived is kept
    EXPECT_TRUE(client->IsLoggedIn());
}

// After a transfer fails on the client's side, the server's answer to it must not
// be taken for the answer to the next command.
TEST_F(FtpClientFakeServerTest, AFailedTransferLeavesTheRepliesInStep) {
    server.On("RETR", [](ftptest::FakeFtpServer& s, const std::string&) {
        int data = s.AcceptData();
        s.Reply("150 sending");
        ftptest::FakeFtpServer::Send(data, "some bytes");
        ::close(data);
        s.Reply("226 done");
    });
    server.On("SIZE", [](ftptest::FakeFtpServer& s, const std::string&) { s.Reply("213 42"); });
    server.Start();
    auto client = Client();
    // A local file that takes no bytes (a full disk).
    EXPECT_EQ(ErrorOf([&] { client->Download("a.bin", "/dev/full"); }), "Cannot write the local file /dev/full");
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_EQ(client->GetFileSize("a.bin"), 42);
}

// The control connection's bytes as replies: a reply begun with "ddd-" runs to the
// line that starts with the same code and a space, whatever lines lie between.
TEST(FtpReplyReader, MultiLineRepliesEndAtTheirOwnCodeAndASpace) {
    struct Case {
        std::string bytes;
        int32_t code;
        std::string result;
        size_t lines;
    };
    const Case cases[] = {
        {"220 ready\r\n", 220, "220 ready", 1},
        {"230-Welcome\r\n230 Logged in\r\n", 230, "230 Logged in", 2},
        {"230-Welcome\r\n  an indented line\r\n230 Logged in\r\n", 230, "230 Logged in", 3},
        // Banners with blank lines, as many servers send them.
        {"220-\r\n220-Welcome\r\n220 ready\r\n", 220, "220 ready", 3},
        {"220-Welcome\r\n\r\n220 ready\r\n", 220, "220 ready", 3},
        {"211-Features:\r\n MDTM\r\n 226 x\r\n211 End\r\n", 211, "211 End", 4},
        {"226\r\n", 226, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        FtpClient::ReplyReader reader;
        reader.Append(c.bytes + "331 next\r\n");
        const auto reply = reader.Next(false);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->code, c.code);
        EXPECT_EQ(reply->result.value_or(""), c.result);
        EXPECT_EQ(reply->lines.size(), c.lines);
        const auto next = reader.Next(false);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->code, 331) << "the following reply stays whole";
    }
}
