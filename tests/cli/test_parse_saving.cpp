// tarvo-cli parse --save-attachments writes each attachment into its file as it is decoded: the
// files, the summary and the JSON are those of the message read whole, and the process never
// holds a large attachment.
#include "attachment_files.h"
#include "cli_process.h"
#include "message_view.h"
#include "support/message_shapes.h"
#include "support/parsed.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvo;
using namespace tarvo::cli;
using namespace tarvo::test;

namespace {

class CliParseSaving : public ::testing::Test {
protected:
    TCliRun cli;
    TempDir files;
};

std::vector<std::string> FileNamesIn(const std::string& Folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

// The peak resident memory, in bytes, of Program run with Args as a child of its own. The
// child's figure starts from this process's size at the fork: large buffers go before.
int64_t PeakMemoryOf(const std::string& Program, const std::vector<std::string>& Args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& arg : Args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(Program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(::wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// A text part and an attachment of Size bytes in Base64.
std::string LargeAttachmentMessage(std::size_t Size) {
    return MultipartMessage(Part("Content-Type: text/plain\r\n", "body") +
                            Part("Content-Type: application/octet-stream; name=large.bin\r\n"
                                 "Content-Transfer-Encoding: base64\r\n",
                                 Base64Lines(BinaryBytes(Size))));
}

} // namespace

TEST_F(CliParseSaving, FilesSummaryAndJsonAreThoseOfTheMessageReadWhole) {
    int run = 0;
    for (const TMessageShape& shape : MessageShapes()) {
        SCOPED_TRACE(shape.What);
        TmsMessage whole;
        TMemoryStream text;
        text.WriteString(shape.Text);
        whole.LoadFromStream(text);

        // What saving the attachments held in memory gives.
        const std::string reference = files.File("reference-" + std::to_string(run));
        const std::string saved = files.File("saved-" + std::to_string(run));
        ++run;
        std::filesystem::create_directory(reference);
        TAttachmentFolder folder(reference);
        std::vector<std::string> savedAs;
        const TmsAttList& items = whole.Attachments();
        for (int i = 0; i < items.Count(); ++i) {
            const std::string path =
                folder.Write(items.Items(i).FileName(), items.Items(i).Stream().Bytes());
            savedAs.push_back(saved + path.substr(reference.size()));
        }

        const TCliResult summary = cli.Run({"parse", "-", "--save-attachments", saved}, shape.Text);
        EXPECT_EQ(summary.ExitCode, 0) << summary.Err;
        EXPECT_EQ(summary.Out, MessageSummary(whole, savedAs));
        EXPECT_EQ(FileNamesIn(saved), FileNamesIn(reference));
        for (const std::string& name : FileNamesIn(reference))
            EXPECT_TRUE(ReadFileBytes(saved + "/" + name) == ReadFileBytes(reference + "/" + name))
                << name;

        const TCliResult json =
            cli.Run({"parse", "-", "--json", "--save-attachments", saved + "-json"}, shape.Text);
        EXPECT_EQ(json.ExitCode, 0) << json.Err;
        EXPECT_EQ(json.Out, MessageJson(whole));
    }
}

// Without --save-attachments the bytes are only measured, and hashed on a thread of its own
// for --json: the summary and the JSON are still those of the message read whole.
TEST_F(CliParseSaving, MeasuredAttachmentsShowAsTheMessageReadWhole) {
    for (const TMessageShape& shape : MessageShapes()) {
        SCOPED_TRACE(shape.What);
        const auto whole = Parsed(shape.Text);
        const TCliResult summary = cli.Run({"parse", "-"}, shape.Text);
        EXPECT_EQ(summary.ExitCode, 0) << summary.Err;
        EXPECT_EQ(summary.Out, MessageSummary(*whole, {}));
        const TCliResult json = cli.Run({"parse", "-", "--json"}, shape.Text);
        EXPECT_EQ(json.ExitCode, 0) << json.Err;
        EXPECT_EQ(json.Out, MessageJson(*whole));
    }
}

// More attachments than stay open at once: the later ones wait in one file until they are
// named, each into a file of its own with its own bytes.
TEST_F(CliParseSaving, AttachmentsPastTheOpenFilesGetTheirOwnBytes) {
    std::string parts = Part("Content-Type: text/plain\r\n", "body");
    const int count = static_cast<int>(TAttachmentFiles::FilesHeldOpen) + 40;
    for (int i = 0; i < count; ++i)
        parts += Part("Content-Type: application/octet-stream; name=\"f" + std::to_string(i) +
                          "\"\r\nContent-Transfer-Encoding: base64\r\n",
                      Base64Lines(BinaryBytes(static_cast<std::size_t>(i) * 37, i)));
    const std::string dir = files.File("out");
    const TCliResult result =
        cli.Run({"parse", "-", "--save-attachments", dir, "--max-files", std::to_string(count)},
                MultipartMessage(parts));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(FileNamesIn(dir).size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(ReadFileBytes(dir + "/f" + std::to_string(i)) ==
                    BinaryBytes(static_cast<std::size_t>(i) * 37, i))
            << i;
}

// A file that cannot be created stops nothing but the saving: the summary is shown, the error
// names the folder, and nothing is left behind.
TEST_F(CliParseSaving, AFolderThatCannotBeMadeIsReportedAfterTheSummary) {
    const std::string blocker = files.Write("blocker", "a file, not a folder");
    const std::string text =
        MultipartMessage(Part("Content-Type: text/plain\r\n", "body") +
                         Part("Content-Type: application/octet-stream; name=a.bin\r\n", "bytes"));
    const TCliResult result = cli.Run({"parse", "-", "--save-attachments", blocker + "/sub"}, text);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Err, "tarvo-cli: Cannot create file " + blocker + "/sub\n");
    EXPECT_NE(result.Out.find("a.bin (application/octet-stream, 5 bytes)\n"), std::string::npos)
        << result.Out;
}

// The decoded bytes go to the file as they come: the process holds the mapped message and
// little more, not the attachment as well.
TEST_F(CliParseSaving, ALargeAttachmentIsNeverHeldWhole) {
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's own memory (its shadow, freed blocks held back) hides "
                        "the figure";
    const std::size_t size = 48u << 20;
    const std::string eml = files.Write("large.eml", LargeAttachmentMessage(size));
    const std::string dir = files.File("out");
    const int64_t peak = PeakMemoryOf(cli.Program, {"parse", eml, "--save-attachments", dir});
    EXPECT_LT(peak, static_cast<int64_t>(std::filesystem::file_size(eml)) + (24 << 20));
    EXPECT_EQ(std::filesystem::file_size(dir + "/large.bin"), size);
}

// Neither the summary nor the JSON holds an attachment: the mapped message and little more.
// The bound of parse for any input: peak memory at most twice the text and 64 MiB. A header
// line that is left out is skipped without being held, a line of the body (plain, or
// quoted-printable as one line) is held once, decoded; millions of empty parts are counted, not
// kept, and millions of empty or one-blank lines cost little more than their bytes. Each text is
// written, then freed, before the child is started.
TEST_F(CliParseSaving, PeakMemoryIsAtMostTwiceTheTextAnd64MiB) {
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's own memory hides the figure";
    constexpr std::size_t Line = 96u << 20;
    const std::string mime = "From: a@b.example\r\nMIME-Version: 1.0\r\n";
    const struct {
        const char* What;
        std::function<std::string()> Text;
    } cases[] = {
        {"a header line left out",
         [&] { return mime + "X-Long: " + std::string(Line, 'x') + "\r\n\r\nbody\r\n"; }},
        {"one body line", [&] { return "From: a@b.example\r\n\r\n" + std::string(Line, 'y'); }},
        {"one quoted-printable line",
         [&] {
             return mime +
                    "Content-Type: text/plain\r\nContent-Transfer-Encoding: "
                    "quoted-printable\r\n\r\n" +
                    std::string(Line, 'q') + "\r\n";
         }},
        // A line in a list costs a byte beside its own: millions of tiny lines stay small.
        {"a body of empty lines",
         [&] { return "From: a@b.example\n\n" + std::string(Line, '\n'); }},
        {"a field folded into lines of one blank",
         [&] {
             std::string text = "From: a@b.example\nSubject: x\n";
             for (std::size_t i = 0; i < Line / 2; ++i)
                 text += " \n";
             return text + "\nbody\n";
         }},
        {"two million empty parts",
         [&] {
             std::string text = mime + "Content-Type: multipart/mixed; boundary=b\n\n--b\n";
             for (int i = 0; i < 2000000; ++i)
                 text += "\n--b\n";
             return text + "--\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string eml = files.Write("hostile.eml", c.Text());
        const auto limit = 2 * static_cast<int64_t>(std::filesystem::file_size(eml)) + (64 << 20);
        EXPECT_LT(PeakMemoryOf(cli.Program, {"parse", eml}), limit);
        std::filesystem::remove(eml);
    }
    // What was left out is said.
    const TCliResult result = cli.Run({"parse", "-"}, cases[5].Text());
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("too-many-parts: 1900001 parts after the first 100000 left out"),
              std::string::npos);
}

TEST_F(CliParseSaving, ALargeAttachmentIsNeverHeldToBeShown) {
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's own memory hides the figure";
    const std::string eml = files.Write("large.eml", LargeAttachmentMessage(48u << 20));
    const auto limit = static_cast<int64_t>(std::filesystem::file_size(eml)) + (24 << 20);
    EXPECT_LT(PeakMemoryOf(cli.Program, {"parse", eml}), limit);
    EXPECT_LT(PeakMemoryOf(cli.Program, {"parse", eml, "--json"}), limit);
}

// Text read as UTF-8 is the body's; a text attachment in any charset, a known one or not, is
// saved with the bytes it came with.
TEST_F(CliParseSaving, TextAttachmentsKeepTheirCharsetsBytes) {
    const std::string text =
        "From: me@here.test\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: text/plain; charset=koi8-r\r\n\r\n\xf0\xd2\r\n"
        "--b\r\nContent-Type: text/plain; charset=koi8-r\r\n"
        "Content-Disposition: attachment; filename=k.txt\r\n\r\n\xf0\xd2\r\n"
        "--b\r\nContent-Type: text/plain; charset=x-unknown\r\n"
        "Content-Disposition: attachment; filename=u.txt\r\nContent-Transfer-Encoding: base64\r\n"
        "\r\n5A==\r\n--b--\r\n";
    const std::string dir = files.File("out");
    const TCliResult result = cli.Run({"parse", "-", "--json", "--save-attachments", dir}, text);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("\"body\":[\"\u041f\u0440\"]"), std::string::npos) << result.Out;
    EXPECT_EQ(FileNamesIn(dir), (std::vector<std::string>{"k.txt", "u.txt"}));
    EXPECT_EQ(ReadFileBytes(dir + "/k.txt"), "\xf0\xd2");
    EXPECT_EQ(ReadFileBytes(dir + "/u.txt"), "\xe4");
}
