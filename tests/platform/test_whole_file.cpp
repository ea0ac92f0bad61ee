// Files written whole or not at all, with and without the file system's nameless files: what
// a folder shows while one is written, how it is named, and what a signal leaves behind.
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/whole_file.h"
#include "support/tempdir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvo;

namespace {

// Each test runs with nameless files and as on a file system without them.
class WholeFile : public ::testing::TestWithParam<bool> {
protected:
    bool Nameless() const { return GetParam(); }
    // The folder as a writer sees it while a file is written: a hidden name only without
    // nameless files.
    std::vector<std::string> WhileWriting(std::vector<std::string> Names) const {
        if (!Nameless())
            Names.insert(Names.begin(), "hidden");
        return Names;
    }
    // The folder's names, hidden ones shown as "hidden".
    std::vector<std::string> Entries() const {
        std::vector<std::string> names = test::FilesIn(dir.Path());
        for (std::string& name : names)
            if (name.starts_with(".tarvo-"))
                name = "hidden";
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    test::ScopedEnv seam{"TARVO_NO_NAMELESS_FILES", GetParam() ? nullptr : "1"};
};

std::string ParamName(const ::testing::TestParamInfo<bool>& Info) {
    return Info.param ? "Nameless" : "HiddenName";
}

INSTANTIATE_TEST_SUITE_P(Both, WholeFile, ::testing::Bool(), ParamName);

// Ends a forked child at once, whatever happened.
[[noreturn]] void EndChild(bool Ok) {
    ::_exit(Ok ? 0 : 1);
}

} // namespace

TEST_P(WholeFile, NothingShowsUnderTheNameBeforeItIsGivenAndNothingIsLeftUnnamed) {
    dir.Write("old.txt", "old");
    {
        TWholeFile file(dir.Path(), 0666, TWholeFileSync::Durable);
        ASSERT_TRUE(file.Opened());
        ASSERT_TRUE(file.Write("new bytes"));
        EXPECT_EQ(Entries(), WhileWriting({"old.txt"}));
        ASSERT_TRUE(file.Replace(dir.File("old.txt")));
        EXPECT_EQ(file.Descriptor(), -1);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(test::ReadFileBytes(dir.File("old.txt")), "new bytes");
    {
        TWholeFile dropped(dir.Path());
        ASSERT_TRUE(dropped.Write(std::string(300 * 1024, 'x')));
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.txt"});
}

TEST_P(WholeFile, CreateNeverReplacesAndMayTryAnotherName) {
    const std::string taken = dir.Write("a.txt", "keep me");
    TWholeFile file(dir.Path(), 0644);
    ASSERT_TRUE(file.Write("fresh"));
    errno = 0;
    EXPECT_FALSE(file.Create(taken));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(test::ReadFileBytes(taken), "keep me");
    ASSERT_TRUE(file.Create(dir.File("a-1.txt")));
    EXPECT_EQ(test::ReadFileBytes(dir.File("a-1.txt")), "fresh");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a-1.txt", "a.txt"}));
}

// A replaced file hands on its mode; a new one gets the mode asked for, less the umask.
TEST_P(WholeFile, ModesOfNewAndReplacedFiles) {
    const mode_t umask = ::umask(022);
    const std::string replaced = dir.Write("replaced", "old");
    ASSERT_EQ(::chmod(replaced.c_str(), 0640), 0);
    const struct {
        std::string Name;
        mode_t Asked;
        bool Replace;
        mode_t Expected;
    } cases[] = {
        {"replaced", 0666, true, 0640},
        {"new-replace", 0666, true, 0644},
        {"new-create", 0644, false, 0644},
        {"private", 0600, false, 0600},
    };
    for (const auto& c : cases) {
        TWholeFile file(dir.Path(), c.Asked);
        ASSERT_TRUE(file.Write("x"));
        const std::string path = dir.File(c.Name);
        ASSERT_TRUE(c.Replace ? file.Replace(path) : file.Create(path)) << c.Name;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.Expected) << c.Name;
    }
    ::umask(umask);
}

// A folder and a file the user may not write are not replaced, and the new file goes.
TEST_P(WholeFile, WhatMayNotBeReplacedStaysAndTheNewFileGoes) {
    const std::string folder = dir.File("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string readOnly = dir.Write("read-only", "mine");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    struct Case {
        std::string Path;
        int Error;
    };
    std::vector<Case> cases = {{folder, EISDIR}};
    if (::geteuid() != 0) // root may write any file
        cases.push_back({readOnly, EACCES});
    for (const Case& c : cases) {
        {
            TWholeFile file(dir.Path());
            ASSERT_TRUE(file.Write("x"));
            errno = 0;
            EXPECT_FALSE(file.Replace(c.Path)) << c.Path;
            EXPECT_EQ(errno, c.Error) << c.Path;
        }
        EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "read-only"}));
    }
    EXPECT_EQ(test::ReadFileBytes(readOnly), "mine");
    TWholeFile missing(dir.File("no/such/folder"));
    EXPECT_FALSE(missing.Opened());
    EXPECT_EQ(errno, ENOENT);
}

// A process ended by a signal while it writes leaves the folder as it was. Without nameless
// files, SIGKILL (which no handler sees) leaves the hidden file; every other stop signal
// removes it on the way out.
TEST_P(WholeFile, AProcessEndedBySignalWhileWritingLeavesNothing) {
    dir.Write("target", "old");
    std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    if (Nameless())
        signals.push_back(SIGKILL);
    for (const int signal : signals) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const struct rlimit noCore {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            TWholeFile file(dir.Path());
            const bool ok =
                file.Write(std::string(100 * 1024, 'x')) && ::write(ready[1], "r", 1) == 1;
            for (int i = 0; ok && i < 100; ++i) // up to 10 s
                ::usleep(100 * 1000);
            EndChild(false);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << strsignal(signal);
        ::close(ready[0]);
        EXPECT_EQ(Entries(), WhileWriting({"target"}));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        EXPECT_EQ(Entries(), std::vector<std::string>{"target"}) << strsignal(signal);
        EXPECT_EQ(test::ReadFileBytes(dir.File("target")), "old");
    }
}

namespace {
volatile std::sig_atomic_t SeenByOwnHandler = 0;
void OwnHandler(int) {
    SeenByOwnHandler = 1;
}
} // namespace

// A handler the program installed (the event queue's signal watch) still gets the signal and
// the process goes on, its file with it; the handler is back in place once the file is named.
TEST_P(WholeFile, AHandlerInstalledBeforeIsCalledAndRestored) {
    struct sigaction own {};
    own.sa_handler = OwnHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &own, &before), 0);
    SeenByOwnHandler = 0;
    {
        TWholeFile file(dir.Path());
        ASSERT_TRUE(file.Write("kept"));
        ::raise(SIGHUP);
        EXPECT_EQ(SeenByOwnHandler, 1);
        EXPECT_EQ(Entries(), WhileWriting({}));
        ASSERT_TRUE(file.Replace(dir.File("out")));
    }
    EXPECT_EQ(test::ReadFileBytes(dir.File("out")), "kept");
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, OwnHandler);
}

// The stream face: what the writers of drafts, settings and compose -o use.
TEST_P(WholeFile, WriteWholeFileReplacesOrNamesTheFileItCouldNotWrite) {
    const std::string path = dir.Write("draft.eml", "old");
    WriteWholeFile(path, "new", TWholeFileSync::Durable);
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    const std::string inFolder = dir.File("sub");
    ASSERT_EQ(::mkdir(inFolder.c_str(), 0755), 0);
    try {
        WriteWholeFile(inFolder, "x");
        ADD_FAILURE() << "a folder was replaced";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + inFolder);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"draft.eml", "sub"}));
}
