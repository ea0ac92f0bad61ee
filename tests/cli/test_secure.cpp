// tarvo-cli compose and send with --sign, --encrypt and --smime, run as a program with a
// throw-away keyring: what is written and what each recipient is sent.
#include "cli_process.h"
#include "mail/codec/codings.h"
#include "mail/crypto/secure_mime.h"
#include "support/capture_server.h"
#include "support/throwaway_keyring.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

class CliSecure : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without gpg no test here fails
        // for want of keys.
        if (!HaveGnuPG())
            GTEST_SKIP() << "gpg is not installed";
        keyring.MakeKey("ann@example.org");
        for (const char* address : {"bob@example.net", "dan@example.net"}) {
            // A new keyring for each address, dropped at the end of the pass. Only what Export
            // returns crosses over into the fixture's keyring, as a correspondent's key would
            // arrive.
            ThrowawayKeyring theirs(false);
            theirs.MakeKey(address);
            keyring.Import(theirs.Export(address));
        }
        // The program runs as a child and finds its keys through this variable alone. A test can
        // therefore put the same command before another keyring by changing the entry between two
        // runs.
        cli.Environment["GNUPGHOME"] = keyring.Home();
    }

    // The arguments shared by the compose tests: a message from Ann to Bob. Extra goes to the end,
    // so a test adds its output file, its security switches or a further recipient without
    // repeating the rest.
    std::vector<std::string> Compose(std::initializer_list<std::string> Extra) {
        std::vector<std::string> args = {"compose", "--from",          "Ann <ann@example.org>",
                                         "--to",    "bob@example.net", "--subject",
                                         "Plans"};
        args.insert(args.end(), Extra.begin(), Extra.end());
        return args;
    }

    ThrowawayKeyring keyring;
    TCliRun cli;
    TempDir files;
};

} // namespace

TEST_F(CliSecure, ComposeSignsAndEncryptsWhatItWrites) {
    // Decrypted serves two checks: that opening the message had to decrypt it, and that the
    // written file does not show the body. Signatures is the number found on opening, so
    // encryption without --sign must give 0.
    struct TCase {
        std::vector<std::string> Flags;
        std::string Type;
        bool Decrypted;
        std::size_t Signatures;
    };
    const std::vector<TCase> cases = {
        {{"--sign"}, "multipart/signed", false, 1},
        {{"--encrypt", "--trust-unknown-keys"}, "multipart/encrypted", true, 0},
        {{"--sign", "--encrypt", "--trust-unknown-keys"}, "multipart/encrypted", true, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags.front() + (c.Flags.size() > 1 ? " " + c.Flags[1] : ""));
        // The same path in each pass, so compose also has to replace the file of the pass before.
        // A file left standing would show: the type changes from the first case to the second, and
        // the signature count from the second to the third.
        const std::string out = files.File("secured.eml");
        std::vector<std::string> args = Compose({"-o", out});
        args.insert(args.end(), c.Flags.begin(), c.Flags.end());
        const TCliResult result = cli.Run(args, "The plans\n");
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string text = ReadFileBytes(out);
        EXPECT_TRUE(Contains(text, "Content-Type: " + c.Type)) << text;
        // The subject is looked for in the file as written, before anything is opened: it stays
        // readable in the outer header even when the body is encrypted.
        EXPECT_TRUE(Contains(text, "Subject: Plans\r\n"));
        EXPECT_EQ(Contains(text, "The plans"), !c.Decrypted);
        const TOpenedMessage opened = OpenSecureMessage(text, CryptoEngine());
        EXPECT_EQ(opened.Decrypted, c.Decrypted);
        // The count comes first because the loop below checks nothing when the list is empty. With
        // an ASSERT, a missing signature ends the test here and cannot pass unnoticed.
        ASSERT_EQ(opened.Signatures.size(), c.Signatures);
        for (const TVerification& v : opened.Signatures)
            EXPECT_EQ(v.Status, TSignatureStatus::Good);
        EXPECT_TRUE(Contains(opened.Opened, "The plans"));
    }
}

TEST_F(CliSecure, NothingIsWrittenWhenARecipientHasNoUsableKey) {
    struct TCase {
        std::vector<std::string> Args;
        std::string Says;
    };
    // The path lies in the fixture's folder, which nothing else in this test writes to. The check
    // at the end of each case can therefore ask for an empty folder, which also catches a file
    // begun under another name.
    const std::string out = files.File("never.eml");
    // Three refusals: a recipient with no key at all among others that have one, a key that is
    // present but not accepted without --trust-unknown-keys, and --smime with nothing to apply it
    // to. In the first, Bob's usable key must not lead to a message written for him alone.
    const std::vector<TCase> cases = {
        {Compose({"-o", out, "--encrypt", "--trust-unknown-keys", "--cc", "carol@example.com"}),
         "No key found for carol@example.com"},
        {Compose({"-o", out, "--encrypt"}), "--trust-unknown-keys"},
        {Compose({"-o", out, "--smime"}), "--smime needs --sign or --encrypt"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Says);
        const TCliResult result = cli.Run(c.Args, "Text\n");
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(Contains(result.Err, c.Says)) << result.Err;
        EXPECT_TRUE(FilesIn(files.Path()).empty());
    }
}

TEST_F(CliSecure, EachBlindRecipientGetsACopyOfItsOwn) {
    TCaptureServer server;
    const TCliResult result =
        cli.Run({"send", "--host", "127.0.0.1", "--port", std::to_string(server.Port()), "--helo",
                 "client.test", "--from", "ann@example.org", "--to", "bob@example.net", "--bcc",
                 "dan@example.net", "--subject", "Plans", "--encrypt", "--trust-unknown-keys"},
                "Hidden\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Envelope, "MAIL FROM:<ann@example.org>\nRCPT TO:<bob@example.net>\n");
    EXPECT_EQ(messages[1].Envelope, "MAIL FROM:<ann@example.org>\nRCPT TO:<dan@example.net>\n");
    for (const auto& message : messages) {
        // Dan's address may stand in neither text, not even in the copy sent to him; only the
        // envelope of the second message names him.
        EXPECT_FALSE(Contains(message.Data, "dan@example.net"));
        EXPECT_FALSE(Contains(message.Data, "Hidden"));
        EXPECT_TRUE(Contains(OpenSecureMessage(message.Data, CryptoEngine()).Opened, "Hidden"));
    }
    // Which keys each copy went to: the blind recipient's only in its own.
    std::string packets[2];
    // gpg reads from a file here, so each message is written out first. --list-packets names the
    // key ids a message was encrypted to, and --list-only leaves out the decryption itself.
    for (int i = 0; i < 2; ++i) {
        const std::string cipher = files.Write("c" + std::to_string(i), messages[i].Data);
        keyring.Run({"--batch", "--list-packets", "--list-only", cipher}, &packets[i]);
    }
    std::string danKeys;
    keyring.Run({"--batch", "--with-colons", "--list-keys", "dan@example.net"}, &danKeys);
    // Encryption goes to the subkey, so the packets carry its id and not that of the primary key.
    // The line break in the search text makes it match only at the start of a record.
    const std::size_t sub = danKeys.find("\nsub:");
    ASSERT_NE(sub, std::string::npos);
    // The key id is field 5 of the subkey's line.
    std::size_t field = sub + 1;
    // Each pass moves just behind the next colon. In a line such as "sub:u:255:18:ID:", field
    // starts at "sub", stands at "u" after the first pass and at "ID" after the fourth; the next
    // colon then ends the id.
    for (int i = 0; i < 4; ++i)
        field = danKeys.find(':', field) + 1;
    const std::string danSubkey = danKeys.substr(field, danKeys.find(':', field) - field);
    // The copy Bob gets must not give Dan away through the key ids either: these can be read
    // without any secret key.
    EXPECT_FALSE(Contains(packets[0], danSubkey)) << packets[0];
    EXPECT_TRUE(Contains(packets[1], danSubkey)) << packets[1];
}

TEST_F(CliSecure, ParseVerifiesSignaturesAndReadsWhatWasEncrypted) {
    const std::string signedFile = files.File("signed.eml");
    ASSERT_EQ(cli.Run(Compose({"-o", signedFile, "--sign"}), "Signed text\n").ExitCode, 0);
    const std::string encryptedFile = files.File("encrypted.eml");
    // The signed file is attached so that the summary can be checked further down for a name that
    // exists only inside the encryption.
    ASSERT_EQ(cli.Run(Compose({"-o", encryptedFile, "--sign", "--encrypt", "--trust-unknown-keys",
                               "--attach", signedFile}),
                      "Secret text\n")
                  .ExitCode,
              0);
    std::string tampered = ReadFileBytes(signedFile);
    // "Signed" and "Forged" both have six letters, so the length and the MIME structure stay as
    // they were and only the signed content differs. The parser must still read the message, and
    // only the signature check may fail.
    tampered.replace(tampered.find("Signed text"), 6, "Forged");
    const std::string tamperedFile = files.Write("tampered.eml", tampered);
    // Inline OpenPGP: a clear-signed text in a plain message.
    const std::string clear = files.Write("clear.txt", "Inline text\n");
    std::string ignored;
    ASSERT_EQ(keyring.Run({"--batch", "--yes", "--local-user", "ann@example.org", "--clearsign",
                           "--output", clear + ".asc", clear},
                          &ignored),
              0)
        << ignored;
    const std::string inlineFile = files.Write(
        "inline.eml", "From: ann@example.org\r\nTo: bob@example.net\r\nSubject: Inline\r\n\r\n" +
                          ReadFileBytes(clear + ".asc"));

    // StrictExit is the status of parse --strict. Without --strict each of these files must give
    // 0, even the one with the bad signature, which is reported in the JSON and not through the
    // status.
    struct TCase {
        std::string File;
        std::string Json;
        std::string Body;
        int StrictExit;
    };
    const std::vector<TCase> cases = {
        {signedFile,
         "\"encrypted\":false,\"signatures\":[{\"status\":\"good\",\"signer\":\"ann@example.org\"",
         "Signed text", 0},
        {encryptedFile, "\"encrypted\":true,\"signatures\":[{\"status\":\"good\"", "Secret text",
         0},
        {tamperedFile, "\"signatures\":[{\"status\":\"bad\"", "Forged", 4},
        {inlineFile, "\"signatures\":[{\"status\":\"good\",\"signer\":\"ann@example.org\"",
         "Inline text", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const TCliResult json = cli.Run({"parse", "--json", c.File});
        ASSERT_EQ(json.ExitCode, 0) << json.Err;
        EXPECT_TRUE(Contains(json.Out, c.Json)) << json.Out;
        EXPECT_TRUE(Contains(json.Out, c.Body)) << json.Out;
        EXPECT_EQ(cli.Run({"parse", "--strict", c.File}).ExitCode, c.StrictExit);
    }
    // The encrypted message's attachment is read from inside the encryption.
    const TCliResult summary = cli.Run({"parse", encryptedFile});
    EXPECT_TRUE(Contains(summary.Out, "signed.eml")) << summary.Out;
    EXPECT_TRUE(Contains(summary.Out, "Encrypted:   yes, decrypted")) << summary.Out;
    EXPECT_TRUE(Contains(summary.Out, "Signature:   good from ann@example.org")) << summary.Out;

    // Without the secret key, the message is read as it came and says why.
    ThrowawayKeyring stranger;
    // From here on the program sees a keyring without Ann's secret key. The runs above must come
    // first, since they need that key to decrypt the same file.
    cli.Environment["GNUPGHOME"] = stranger.Home();
    const TCliResult locked = cli.Run({"parse", "--json", encryptedFile});
    ASSERT_EQ(locked.ExitCode, 0) << locked.Err;
    EXPECT_TRUE(Contains(locked.Out, "\"kind\":\"not-decrypted\"")) << locked.Out;
    EXPECT_FALSE(Contains(locked.Out, "Secret text"));
}

TEST_F(CliSecure, TheSettingsNameTheSigningKeyAndAddTheAutocryptHeader) {
    ThrowawayKeyring other(false);
    // Ann's keyring now holds two keys she can sign with. The signature must carry this one's
    // fingerprint, which shows that signingkey decides and not the sender's address.
    const std::string workKey = keyring.MakeKey("ann.work@example.org");
    const std::string config =
        cli.Settings("email=ann@example.org\nsigningkey=" + workKey + "\nautocrypt=1\n");
    const std::string out = files.File("signed.eml");
    const TCliResult result = cli.Run({"compose", "--config", config, "--to", "bob@example.net",
                                       "--subject", "S", "--sign", "-o", out},
                                      "Text\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string text = ReadFileBytes(out);
    const TOpenedMessage opened = OpenSecureMessage(text, CryptoEngine());
    ASSERT_EQ(opened.Signatures.size(), 1u);
    EXPECT_EQ(opened.Signatures[0].Fingerprint, workKey);

    // The Autocrypt header stays outside what is signed, and its key data is Ann's key.
    const std::size_t header = text.find("Autocrypt: addr=ann@example.org; keydata=\r\n ");
    ASSERT_NE(header, std::string::npos) << text;
    EXPECT_LT(header, text.find("\r\n\r\n"));
    std::string keydata;
    // This joins the folded lines of the key data. A line belongs to it as long as its line break
    // is followed by a blank; pos + 3 skips the CR, the LF and that blank, and end is the line
    // break the next pass starts from. The loop stops at the first line that is not folded, or at
    // the latest at the end of the header.
    for (std::size_t pos = text.find("\r\n ", header);
         pos == text.find("\r\n ", pos) && pos < text.find("\r\n\r\n");) {
        const std::size_t end = text.find("\r\n", pos + 3);
        keydata += text.substr(pos + 3, end - pos - 3);
        pos = end;
    }
    std::string key;
    DecodeBase64(keydata, key);
    // No key was made in or imported into this keyring before, so the listing shows what the
    // header carried and nothing else. It must be the key of the sender's address, although the
    // work key signed the message.
    other.Import(std::string(key));
    std::string listing;
    other.Run({"--batch", "--with-colons", "--list-keys"}, &listing);
    EXPECT_TRUE(Contains(listing, "<ann@example.org>")) << listing;
    EXPECT_FALSE(Contains(listing, "ann.work")) << listing;
}

// sendmail signs and encrypts a script's message as send does: the switches take no value
// (the recipient after --sign stays a recipient), a blind recipient of -t gets a copy of its
// own, and a recipient without a key stops everything before a byte goes.
TEST_F(CliSecure, SendmailSignsAndEncryptsTheMessageItReads) {
    TCaptureServer server;
    const std::string settings = files.Write(
        "tarvo.ini", "[settings]\r\nsmtp=127.0.0.1\r\nport=" + std::to_string(server.Port()) +
                         "\r\nemail=ann@example.org\r\n");
    // The Bcc line matters only in the second run. The first has no -t and names Bob on its
    // command line, so the envelope must hold Bob alone; with -t the recipients come from these
    // headers.
    const std::string message =
        "From: Ann <ann@example.org>\nTo: bob@example.net\n"
        "Bcc: dan@example.net\nSubject: Plans\n\nThe plans \xc3\xa9t\xc3\xa9\n";

    TCliResult result =
        cli.Run({"sendmail", "-C", settings, "-oi", "--sign", "bob@example.net"}, message);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].Envelope,
              "MAIL FROM:<ann@example.org>\nRCPT TO:<bob@example.net>\n");
    const std::string signedText = server.Messages()[0].Data;
    EXPECT_TRUE(Contains(signedText, "Content-Type: multipart/signed")) << signedText;
    EXPECT_TRUE(Contains(signedText, "Subject: Plans\r\n"));
    const TOpenedMessage verified = OpenSecureMessage(signedText, CryptoEngine());
    ASSERT_EQ(verified.Signatures.size(), 1u);
    EXPECT_EQ(verified.Signatures[0].Status, TSignatureStatus::Good);
    // The 8-bit text went in re-encoded, so the signature survives transit.
    EXPECT_TRUE(Contains(verified.Opened, "The plans =C3=A9t=C3=A9")) << verified.Opened;

    result = cli.Run(
        {"sendmail", "-C", settings, "-t", "-oi", "--sign", "--encrypt", "--trust-unknown-keys"},
        message);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto messages = server.Messages();
    // The server keeps what it was sent over the whole test: one signed message from the first run
    // and two encrypted copies from the second. The loop below therefore starts at index 1.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].Envelope, "MAIL FROM:<ann@example.org>\nRCPT TO:<bob@example.net>\n");
    EXPECT_EQ(messages[2].Envelope, "MAIL FROM:<ann@example.org>\nRCPT TO:<dan@example.net>\n");
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(Contains(messages[i].Data, "Content-Type: multipart/encrypted"));
        EXPECT_FALSE(Contains(messages[i].Data, "The plans"));
        EXPECT_FALSE(Contains(messages[i].Data, "dan@example.net"));
        const TOpenedMessage opened = OpenSecureMessage(messages[i].Data, CryptoEngine());
        EXPECT_TRUE(opened.Decrypted);
        ASSERT_EQ(opened.Signatures.size(), 1u);
        EXPECT_EQ(opened.Signatures[0].Status, TSignatureStatus::Good);
    }

    struct TCase {
        std::vector<std::string> Args;
        int Status; // sysexits: 69 unavailable, 64 usage
        std::string Says;
    };
    const std::vector<TCase> refused = {
        {{"sendmail", "-C", settings, "-oi", "--encrypt", "--trust-unknown-keys",
          "carol@example.com"},
         69,
         "No key found for carol@example.com"},
        {{"sendmail", "-C", settings, "-oi", "--encrypt", "bob@example.net"},
         64,
         "--trust-unknown-keys"},
        {{"sendmail", "-C", settings, "-oi", "--smime", "bob@example.net"},
         64,
         "--smime needs --sign or --encrypt"},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Says);
        result = cli.Run(c.Args, message);
        EXPECT_EQ(result.ExitCode, c.Status);
        EXPECT_TRUE(Contains(result.Err, c.Says)) << result.Err;
    }
    // Still the three messages from before: the refused runs sent nothing, and the empty outbox
    // shows that they did not put the message aside for later either.
    EXPECT_EQ(server.Messages().size(), 3u);
    EXPECT_TRUE(cli.OutboxEntries().empty());
}
