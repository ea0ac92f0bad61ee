// Connect's way to the server: literals without a lookup, a lookup that never freezes the
// event loop, and a race over every address the lookup gives.
#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "support/loopback.h"
#include "support/scripted_peer.h"
#include "support/test_clock.h"

#include <QTimer>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tarvo;
using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

std::size_t EntriesIn(const char* Folder) {
    const std::filesystem::directory_iterator entries(Folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

std::size_t OpenDescriptors() {
    return EntriesIn("/proc/self/fd");
}

std::size_t Threads() {
    return EntriesIn("/proc/self/task");
}

// Waits (bounded) for the process to be back at Count threads: lookups left behind end by
// themselves once their resolver returns. Fewer is fine: run in one process with the tests
// before it, Count may include a lookup of theirs that was still ending.
std::size_t ThreadsSettledAt(std::size_t Count) {
    for (int i = 0; i < 500 && Threads() > Count; ++i)
        std::this_thread::sleep_for(10ms);
    return Threads();
}

TmsSocketAddress Loopback(uint16_t Port) {
    const TmsSocketAddresses found = NumericAddresses(Winsock(), "127.0.0.1", Port);
    if (found.size() != 1)
        throw std::runtime_error("127.0.0.1 is not numeric");
    return found.front();
}

// A lookup that does not answer until it is opened (or ten seconds have gone), then fails.
struct TStalledLookup {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Opened = false;
    int Calls = 0;

    int CallCount() {
        const std::lock_guard guard(Lock);
        return Calls;
    }
    void Open() {
        const std::lock_guard guard(Lock);
        Opened = true;
        Changed.notify_all();
    }
    static TmsResolver Resolver(const std::shared_ptr<TStalledLookup>& Lookup) {
        return [Lookup](const std::string&, uint16_t) -> TmsSocketAddresses {
            std::unique_lock guard(Lookup->Lock);
            ++Lookup->Calls;
            Lookup->Changed.wait_for(guard, 10s, [&] { return Lookup->Opened; });
            throw EWinsockError(WinsockErrorMessage(11002));
        };
    }
};

// A listener on 127.0.0.1 whose queue is full, so a connection to it neither succeeds nor
// fails: the system drops the handshake and retries for a minute.
class TStalledListener {
public:
    TStalledListener() : FListener(test::ListenOnLoopback(0, FPort)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(FPort);
        // The queue of a backlog of 0 holds one connection; the second makes sure.
        for (int& filler : FFillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        std::this_thread::sleep_for(50ms);
    }
    ~TStalledListener() {
        for (const int filler : FFillers)
            ::close(filler);
        ::close(FListener);
    }
    TStalledListener(const TStalledListener&) = delete;
    TStalledListener& operator=(const TStalledListener&) = delete;

    uint16_t Port() const { return FPort; }

private:
    uint16_t FPort = 0;
    int FListener;
    int FFillers[2] = {-1, -1};
};

class ConnectTest : public ::testing::Test {
protected:
    // The resolver hands out Addresses and records what it was asked.
    void Resolves(TmsSocketAddresses Addresses) {
        client.SetResolver([this, Addresses](const std::string& Host, uint16_t Port) {
            asked = Host + " " + std::to_string(Port);
            return Addresses;
        });
    }

    std::string ConnectError() {
        try {
            client.Connect();
        } catch (const Exception& error) {
            return error.Message();
        }
        return "(connected)";
    }

    TmsWinsockScope winsock;
    test::TTestClock clock;
    TmsClientSocket client;
    std::string asked;
};

} // namespace

// ---- literals

TEST_F(ConnectTest, NumericHostsNeedNoLookup) {
    client.SetResolver([this](const std::string& Host, uint16_t) -> TmsSocketAddresses {
        asked = Host;
        throw EWinsockError("looked up");
    });
    const std::pair<const char*, const char*> cases[] = {
        {"::1", "::1"}, {"[::1]", "::1"}, {"127.0.0.1", "127.0.0.1"}};
    for (const auto& [host, listenOn] : cases) {
        std::optional<test::ScriptedPeer> peer;
        try {
            peer.emplace("S: 220 ready\n", 5000, listenOn);
        } catch (const std::runtime_error& error) {
            std::printf("[ SKIPPED  ] %s: %s (no IPv6 loopback here)\n", host, error.what());
            continue;
        }
        client.SetHost(host);
        client.SetPort(peer->Port());
        client.Connect();
        EXPECT_EQ(client.ReadLine(), "220 ready") << host;
        EXPECT_EQ(client.PeerAddress(), listenOn);
        EXPECT_EQ(client.ConnectedTo(),
                  std::string(listenOn) + " port " + std::to_string(peer->Port()));
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        ::getsockopt(client.SocketHandle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length);
        EXPECT_EQ(noDelay, 1) << "commands would wait on Nagle's algorithm";
        client.Disconnect();
    }
    EXPECT_EQ(asked, "") << "a literal was looked up";
}

TEST_F(ConnectTest, BracketsAreForIPv6Only) {
    EXPECT_EQ(HostWithoutBrackets("[::1]"), "::1");
    EXPECT_EQ(HostWithoutBrackets("[2001:db8::25]"), "2001:db8::25");
    EXPECT_EQ(HostWithoutBrackets("smtp.example.org"), "smtp.example.org");
    EXPECT_EQ(HostWithoutBrackets("[]"), "");
    EXPECT_EQ(HostWithoutBrackets("["), "[");
    EXPECT_TRUE(NumericAddresses(Winsock(), "smtp.example.org", 25).empty());
    EXPECT_TRUE(NumericAddresses(Winsock(), "[127.0.0.1", 25).empty());
    const TmsSocketAddresses v6 = NumericAddresses(Winsock(), "[2001:db8::25]", 587);
    ASSERT_EQ(v6.size(), 1u);
    EXPECT_EQ(v6[0].Family(), AfInet6);
    EXPECT_EQ(AddressText(Winsock(), v6[0]), "2001:db8::25");
}

TEST_F(ConnectTest, AnInternationalHostIsLookedUpInALabels) {
    test::ScriptedPeer peer("S: 220 ready\n");
    Resolves({Loopback(peer.Port())});
    client.SetHost("smtp.b\xC3\xBC"
                   "cher.example");
    client.SetPort(peer.Port());
    client.Connect();
    EXPECT_EQ(asked, "smtp.xn--bcher-kva.example " + std::to_string(peer.Port()));
    // What the user typed names the server in what is shown.
    EXPECT_EQ(client.ConnectedTo(), "smtp.b\xC3\xBC"
                                    "cher.example (127.0.0.1) port " +
                                        std::to_string(peer.Port()));
    client.Disconnect();
}

// ---- every address

TEST_F(ConnectTest, ARefusedFirstAddressGivesWayToTheNext) {
    test::ScriptedPeer peer("S: 220 second\n");
    Resolves({Loopback(test::UnusedPort()), Loopback(peer.Port())});
    client.SetHost("mail.test");
    client.SetPort(peer.Port());
    client.Connect();
    EXPECT_EQ(asked, "mail.test " + std::to_string(peer.Port()));
    EXPECT_EQ(client.ReadLine(), "220 second");
    EXPECT_EQ(client.PeerAddress(), "127.0.0.1");
    EXPECT_EQ(client.ConnectedTo(), "mail.test (127.0.0.1) port " + std::to_string(peer.Port()));
    client.Disconnect();
}

TEST_F(ConnectTest, AStalledFirstAddressGetsCompanyAfterTheDelay) {
    const TStalledListener stalled;
    const std::size_t descriptors = OpenDescriptors();
    {
        test::ScriptedPeer peer("S: 220 second\n");
        Resolves({Loopback(stalled.Port()), Loopback(peer.Port())});
        client.SetHost("mail.test");
        const auto start = steady_clock::now();
        client.Connect();
        EXPECT_GE(steady_clock::now() - start, 240ms) << "the second address went first";
        EXPECT_EQ(client.ReadLine(), "220 second");
        client.Disconnect();
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the stalled attempt was left open";
}

TEST_F(ConnectTest, WhenEveryAddressFailsTheErrorSaysWhere) {
    const uint16_t port = test::UnusedPort();
    Resolves({Loopback(test::UnusedPort()), Loopback(port)});
    client.SetHost("smtp.example.org");
    client.SetPort(587);
    EXPECT_EQ(ConnectError(), "Cannot connect to smtp.example.org port 587: Connection refused");
    EXPECT_EQ(client.AsyncError(), 10061);
    try {
        client.Connect();
    } catch (const EmsConnectError& error) {
        EXPECT_EQ(error.Reason(), "Connection refused");
    }
    Resolves({});
    EXPECT_EQ(ConnectError(), "Host not found: smtp.example.org");
    EXPECT_EQ(client.ConnectedTo(), "") << "no connection was made";
    client.SetResolver({});
    client.SetHost("nosuchhost.invalid");
    EXPECT_EQ(ConnectError(), "Host not found: nosuchhost.invalid");
}

// ---- a lookup that never answers

TEST_F(ConnectTest, AStalledLookupIsCanceledFromTheEventLoop) {
    const std::size_t threads = Threads(), descriptors = OpenDescriptors();
    const auto lookup = std::make_shared<TStalledLookup>();
    client.SetResolver(TStalledLookup::Resolver(lookup));
    client.SetHost("mail.test");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTimer::singleShot(300, [this] { client.Cancel(); });
    EXPECT_THROW(client.Connect(), EmsCanceledError);
    ticker.stop();
    EXPECT_GE(ticks, 10) << "the event loop stood still during the lookup";
    EXPECT_EQ(lookup->CallCount(), 1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    lookup->Open();
    EXPECT_LE(ThreadsSettledAt(threads), threads);
}

// By the time-out, and by a deadline on the whole operation.
TEST_F(ConnectTest, AStalledLookupTimesOut) {
    const std::size_t threads = Threads(), descriptors = OpenDescriptors();
    const auto lookup = std::make_shared<TStalledLookup>();
    client.SetResolver(TStalledLookup::Resolver(lookup));
    client.SetHost("mail.test");
    clock.Drive(client);
    // The seconds pass once the lookup has been asked, so the time runs out inside it.
    int lookups = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (lookup->CallCount() >= lookups)
            clock.Advance(1);
    });
    poll.start(5);
    client.SetTimeOut(1);
    EXPECT_THROW(client.Connect(), EmsTimedOutError);
    EXPECT_FALSE(client.Counter().Timer().Enabled()) << "a tick left running";
    client.SetTimeOut(60);
    client.SetDeadlineIn(1);
    lookups = 2;
    EXPECT_THROW(client.Connect(), EmsTimedOutError);
    EXPECT_LT(clock.Elapsed(), 60) << "the deadline, not the time-out, ended the second";
    EXPECT_EQ(lookup->CallCount(), 2);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    lookup->Open();
    EXPECT_LE(ThreadsSettledAt(threads), threads);
}

// Half are canceled while the lookup runs, half while the connect is under way.
TEST_F(ConnectTest, AThousandCanceledConnectsLeaveNothingOpen) {
    const TStalledListener stalled;
    const std::size_t threads = Threads(), descriptors = OpenDescriptors();
    for (int i = 0; i < 1000; ++i) {
        const auto lookup = std::make_shared<TStalledLookup>();
        client.SetResolver(TStalledLookup::Resolver(lookup));
        client.SetHost(i % 2 == 0 ? "mail.test" : "127.0.0.1");
        client.SetPort(stalled.Port());
        QTimer::singleShot(0, [this] { client.Cancel(); });
        ASSERT_THROW(client.Connect(), EmsCanceledError) << i;
        lookup->Open();
        if (i % 2 == 1) {
            ASSERT_EQ(lookup->CallCount(), 0) << "a literal was looked up";
        }
    }
    EXPECT_LE(ThreadsSettledAt(threads), threads);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}
