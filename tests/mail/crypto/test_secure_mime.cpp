// Signed and encrypted messages: the canonical form, and round trips through gpg in throw-away
// keyrings, checked by gpg itself where it matters.
#include "mail/codec/codings.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/parameters.h"
#include "support/tempdir.h"
#include "support/throwaway_keyring.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

using test::ThrowawayKeyring;

// Ann sends and Bob receives unless a test changes the request. The same addresses name the keys
// and certificates, so lookups by address find them.
constexpr const char* Ann = "ann@example.org";
constexpr const char* Bob = "bob@example.net";

// Body is put in as it stands, so the caller supplies its CRLF line ends. The fixed Subject lets
// tests check which headers stay readable outside the protected part.
std::string Message(const std::string& ContentType, const std::string& Encoding,
                    const std::string& Body) {
    return "From: Ann <ann@example.org>\r\nTo: Bob <bob@example.net>\r\nSubject: Plans\r\n"
           "Date: Mon, 04 Jan 2027 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
           "Content-Type: " +
           ContentType + "\r\nContent-Transfer-Encoding: " + Encoding + "\r\n\r\n" + Body;
}

std::string Body(std::string_view Entity) {
    // SplitEntity gives views into its argument, which may be a temporary, as in
    // Body(PartsOf(...)[1]); the copy outlives it.
    return std::string(SplitEntity(Entity).Body);
}

// ---- the canonical form

struct TCanonicalCase {
    // Shown by SCOPED_TRACE with each failure, since all cases run through the same checks.
    const char* Name;
    std::string Entity;
    std::string Encoding;  // the transfer encoding it ends with
    std::string BodyHolds; // what its body must hold
    std::string Decoded;   // what the body decodes to (quoted-printable)
};

TEST(CanonicalEntity, ProtectsWhatATransportMayChange) {
    // Quoted-printable writes a byte as '=' and two hex digits: 'F' is 46, '.' is 2E and a blank
    // is 20. Escaping one character is enough to break up "From ", a lone dot or a blank at a line
    // end. The "8bit" literals are split before the 'e' because it would otherwise be read as a
    // further digit of \x9f.
    const std::vector<TCanonicalCase> cases = {
        {"from-line", "Content-Type: text/plain\r\n\r\nHi\r\nFrom here on\r\n", "quoted-printable",
         "=46rom here on\r\n", "Hi\r\nFrom here on\r\n"},
        {"lone-dot", "Content-Type: text/plain\r\n\r\nabove\r\n.\r\nbelow\r\n", "quoted-printable",
         "\r\n=2E\r\n", "above\r\n.\r\nbelow\r\n"},
        {"signature-blank", "Content-Type: text/plain\r\n\r\nText\r\n-- \r\nAnn\r\n",
         "quoted-printable", "--=20\r\n", "Text\r\n-- \r\nAnn\r\n"},
        {"eight-bit",
         "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
         "8bit\r\n\r\nGr\xc3\xbc\xc3\x9f"
         "e\r\n",
         "quoted-printable", "Gr=C3=BC=C3=9Fe",
         "Gr\xc3\xbc\xc3\x9f"
         "e\r\n"},
        {"lf-lines", "Content-Type: text/plain\n\nFrom a\nb\n", "quoted-printable",
         "=46rom a\r\nb\r\n", "From a\r\nb\r\n"},
        {"clean-7bit-stays", "Content-Type: text/plain\r\n\r\nplain text\r\n", "", "plain text\r\n",
         ""},
    };
    for (const TCanonicalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string canonical = CanonicalEntity(c.Entity);
        const TEntitySplit split = SplitEntity(canonical);
        EXPECT_NE(std::string(split.Body).find(c.BodyHolds), std::string::npos) << canonical;
        // An empty Encoding marks an entity that needs no change. It must come back byte for byte,
        // with no header added, and Decoded is not used.
        if (c.Encoding.empty()) {
            EXPECT_EQ(canonical, c.Entity);
            continue;
        }
        EXPECT_NE(std::string(split.Header).find("Content-Transfer-Encoding: " + c.Encoding),
                  std::string::npos)
            << canonical;
        // The new encoding has to replace the old declaration; a header naming both would leave
        // the reader to guess.
        EXPECT_EQ(std::string(split.Header).find("8bit"), std::string::npos);
        // Every line 7-bit, no blank before a line end, none starts "From ".
        for (char byte : canonical)
            EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
        EXPECT_EQ(canonical.find(" \r\n"), std::string::npos);
        EXPECT_EQ(canonical.find("\nFrom "), std::string::npos);
        // The content is the same once decoded.
        std::string decoded;
        // The body is decoded one line at a time, without line ends. The walk relies on every
        // line, the last one included, ending in CRLF, because pos moves on from the place where
        // it was found.
        for (std::size_t pos = 0; pos < split.Body.size();) {
            const std::size_t end = split.Body.find("\r\n", pos);
            std::string_view line = split.Body.substr(pos, end - pos);
            // A trailing '=' is a soft break: the encoder split a long line there and the content
            // has no line end. The test for an empty line comes first because back() needs a
            // character.
            const bool soft = !line.empty() && line.back() == '=';
            if (soft)
                line.remove_suffix(1);
            decoded += DecodeQuotedPrintable(line);
            // The line end was cut off by the search, so a hard one is put back to compare with
            // the content.
            if (!soft)
                decoded += "\r\n";
            pos = end + 2;
        }
        EXPECT_EQ(decoded, c.Decoded);
    }
}

TEST(CanonicalEntity, ReencodesOnlyThePartsThatNeedIt) {
    // Only the text part holds something to protect, its "From " line. The base64 part, the
    // preamble and the epilogue have to come through untouched.
    const std::string entity = "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
                               "preamble\r\n--b1\r\nContent-Type: text/plain\r\n\r\nFrom me\r\n"
                               "--b1\r\nContent-Type: application/pdf\r\n"
                               "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n"
                               "--b1--\r\nepilogue\r\n";
    const std::string canonical = CanonicalEntity(entity);
    // The encoding header goes into the part that was changed, after the headers it already had,
    // and not into the outer header.
    EXPECT_NE(canonical.find("preamble\r\n--b1\r\nContent-Type: text/plain\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n\r\n=46rom me"),
              std::string::npos)
        << canonical;
    // The second part runs on through the closing delimiter to the epilogue as one unbroken match,
    // so nothing was added between them.
    EXPECT_NE(canonical.find("--b1\r\nContent-Type: application/pdf\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n--b1--\r\n"
                             "epilogue\r\n"),
              std::string::npos)
        << canonical;
}

TEST(CanonicalEntity, RefusesEightBitBytesInAnEncodedPart) {
    // The part claims to be quoted-printable but holds the raw bytes C3 BC. An entity like this is
    // refused with an exception, not silently encoded a second time.
    EXPECT_THROW(CanonicalEntity("Content-Type: text/plain\r\nContent-Transfer-Encoding: "
                                 "quoted-printable\r\n\r\nGr\xc3\xbc\r\n"),
                 ECryptoError);
}

// ---- through gpg

class SecureMime : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so no key is made, and googletest then leaves out
        // the test body.
        if (!test::HaveGnuPG())
            GTEST_SKIP() << "gpg is not installed";
        AnnKey = Own.MakeKey(Ann);
        // Bob's key in a keyring of his own; Ann has his public key, checked by nobody.
        BobKey = Correspondent.MakeKey(Bob);
        // Only Bob's public key goes over. Ann can therefore encrypt to him, but a request to sign
        // as Bob has to fail, which a later test uses.
        Own.Import(Correspondent.Export(Bob));
    }

    TSecureRequest Request(bool Sign, bool Encrypt) const {
        TSecureRequest request;
        request.Sign = Sign;
        request.Encrypt = Encrypt;
        request.Sender = Ann;
        request.Recipients = {Bob};
        // Bob's key was imported without being checked, so with false here FindSecureKeys would
        // raise EUnknownKeyError for each encrypting request.
        request.TrustUnknownKeys = true;
        return request;
    }

    std::string Secure(const std::string& Text, const TSecureRequest& R) {
        // The keys are looked up as an argument, so a missing or unusable key raises before
        // SecureMessage starts.
        return SecureMessage(Text, R, FindSecureKeys(R, CryptoEngine()), CryptoEngine());
    }

    // gpg's own word on a detached signature of Data.
    int GpgVerify(const std::string& Data, const std::string& Signature) {
        // Data has to be the exact bytes that were signed, with the part's own headers and CRLF
        // line ends. The result is gpg's exit code, 0 for a good signature.
        const std::string data = Files.Write("data", Data);
        const std::string signature = Files.Write("data.asc", Signature);
        std::string output;
        return Own.Run({"--batch", "--verify", signature, data}, &output);
    }

    // The tests use this as the keyring behind CryptoEngine(): it holds Ann's secret key and Bob's
    // public key. Correspondent holds Bob's secret key and stands for the receiving side.
    ThrowawayKeyring Own;
    ThrowawayKeyring Correspondent{false};
    test::TempDir Files;
    // Both strings hold the fingerprints MakeKey returned, to compare with what the engine
    // reports. They stay empty in SecureSMime, which makes certificates instead.
    std::string AnnKey;
    std::string BobKey;
};

// Cuts a multipart message into its raw parts, headers included. The bytes must stay exactly as
// sent, because a detached signature covers the whole first part.
std::vector<std::string> PartsOf(const std::string& Message) {
    const TEntitySplit split = SplitEntity(Message);
    const std::string header(split.Header);
    const std::size_t type = header.find("Content-Type:");
    // 13 is the length of "Content-Type:", so the parameter is searched in the value that follows
    // the name.
    const std::string boundary = GetParameter("boundary", header.substr(type + 13));
    std::vector<std::string> parts;
    // The CRLF before a delimiter line belongs to the delimiter, not to the part. Left in the
    // part, it would add two bytes that were never signed and the check would fail.
    const std::string delimiter = "\r\n--" + boundary;
    // The added CRLF lets the first delimiter be found when the body begins with it and has no
    // preamble.
    const std::string body = "\r\n" + std::string(split.Body);
    std::size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        const std::size_t start = body.find("\r\n", pos + delimiter.size()) + 2;
        // Two dashes right after the boundary mark the closing delimiter; what follows it is
        // epilogue, not a part.
        if (body.compare(pos + delimiter.size(), 2, "--") == 0)
            break;
        // Without a further delimiter next is npos: substr then takes the rest of the body and the
        // loop ends.
        const std::size_t next = body.find(delimiter, start);
        parts.push_back(body.substr(start, next - start));
        pos = next;
    }
    return parts;
}

TEST_F(SecureMime, ASignedMessageVerifiesWithGpgAndFailsOnAChangedByte) {
    // The body holds a "From " line and a signature line with a trailing blank, so signing has to
    // work on the canonical form and not on this text.
    const std::string text = Message("text/plain; charset=\"us-ascii\"", "7bit",
                                     "Dear Bob,\r\nFrom Monday on.\r\n-- \r\nAnn\r\n");
    const std::string signedText = Secure(text, Request(true, false));
    EXPECT_NE(signedText.find("Content-Type: multipart/signed; micalg=\"pgp-sha256\""),
              std::string::npos)
        << signedText;
    EXPECT_NE(signedText.find("protocol=\"application/pgp-signature\""), std::string::npos);
    EXPECT_NE(signedText.find("Subject: Plans\r\n"), std::string::npos);
    const std::vector<std::string> parts = PartsOf(signedText);
    ASSERT_EQ(parts.size(), 2u) << signedText;
    EXPECT_NE(parts[0].find("=46rom Monday on."), std::string::npos);
    // The first part goes in whole, headers included; of the second only the body counts, which is
    // the armored signature.
    EXPECT_EQ(GpgVerify(parts[0], Body(parts[1])), 0);

    const TOpenedMessage opened = OpenSecureMessage(signedText, CryptoEngine());
    ASSERT_EQ(opened.Signatures.size(), 1u);
    EXPECT_EQ(opened.Signatures[0].Status, TSignatureStatus::Good);
    EXPECT_EQ(opened.Signatures[0].Signer, Ann);
    EXPECT_EQ(opened.Signatures[0].Fingerprint, AnnKey);
    // The signed part has no Subject of its own, so opening must bring the outer headers back.
    EXPECT_NE(opened.Opened.find("Subject: Plans"), std::string::npos);

    std::string tampered = signedText;
    // The replacement has the same length and changes one letter, so the structure still parses
    // and only the signature can object.
    tampered.replace(tampered.find("Dear Bob"), 8, "Dear Bub");
    EXPECT_NE(GpgVerify(PartsOf(tampered)[0], Body(PartsOf(tampered)[1])), 0);
    const TOpenedMessage bad = OpenSecureMessage(tampered, CryptoEngine());
    ASSERT_EQ(bad.Signatures.size(), 1u);
    // A failed check is a result and not an exception: the message still opens, and the caller
    // must look at Status.
    EXPECT_EQ(bad.Signatures[0].Status, TSignatureStatus::Bad);
}

TEST_F(SecureMime, AnEncryptedMessageOpensForTheRecipientAndTheSender) {
    const std::string text =
        Message("text/plain; charset=\"us-ascii\"", "7bit", "Secret plans\r\n");
    const std::string encrypted = Secure(text, Request(false, true));
    EXPECT_NE(encrypted.find("Content-Type: multipart/encrypted;"), std::string::npos);
    // The content must be gone from the text, while the Subject checked next stays readable: only
    // the body is encrypted, not the mail headers.
    EXPECT_EQ(encrypted.find("Secret plans"), std::string::npos);
    EXPECT_NE(encrypted.find("Subject: Plans\r\n"), std::string::npos);
    const std::vector<std::string> parts = PartsOf(encrypted);
    ASSERT_EQ(parts.size(), 2u);
    // The first part only states the version of the format; the encrypted data is in the second.
    EXPECT_NE(parts[0].find("Version: 1"), std::string::npos);

    // The sender's keyring opens it (the sent copy stays readable)...
    const TOpenedMessage opened = OpenSecureMessage(encrypted, CryptoEngine());
    EXPECT_TRUE(opened.Decrypted);
    EXPECT_NE(opened.Opened.find("Secret plans"), std::string::npos);
    // No signature means an empty list, not an entry with some "unsigned" status.
    EXPECT_TRUE(opened.Signatures.empty());
    // ... and so does the recipient's, with gpg alone.
    const std::string cipher = Files.Write("cipher.asc", Body(parts[1]));
    std::string plain;
    // Bob's keyring never went through CryptoEngine(), so this shows that the data was really
    // encrypted to his key.
    EXPECT_EQ(Correspondent.Run({"--batch", "--decrypt", cipher}, &plain), 0) << plain;
    EXPECT_NE(plain.find("Secret plans"), std::string::npos);
}

TEST_F(SecureMime, SignedAndEncryptedInOneStep) {
    const std::string text = Message("text/plain; charset=\"us-ascii\"", "7bit", "Both\r\n");
    const std::string secured = Secure(text, Request(true, true));
    EXPECT_NE(secured.find("multipart/encrypted"), std::string::npos);
    // The signature travels inside the encrypted data, so nothing outside may reveal that the
    // message is signed.
    EXPECT_EQ(secured.find("multipart/signed"), std::string::npos);
    const TOpenedMessage opened = OpenSecureMessage(secured, CryptoEngine());
    EXPECT_TRUE(opened.Decrypted);
    ASSERT_EQ(opened.Signatures.size(), 1u);
    EXPECT_EQ(opened.Signatures[0].Status, TSignatureStatus::Good);
    EXPECT_NE(opened.Opened.find("Both"), std::string::npos);
}

TEST_F(SecureMime, EveryRecipientNeedsAUsableKeyBeforeAnythingIsDone) {
    const std::string expired = "old@example.org";
    Own.MakeKey(expired, 1, true);
    const std::string revoked = "gone@example.org";
    // MakeKey returns the fingerprint, which names the key to revoke.
    Own.Revoke(Own.MakeKey(revoked));
    struct TCase {
        std::string Address;
        TKeyProblem Problem;
    };
    const std::vector<TCase> cases = {
        {"nobody@example.org", TKeyProblem::Missing},
        // Never a part of a user id: the key of bob@example.net is not one of ob@example.net.
        {"ob@example.net", TKeyProblem::Missing},
        {expired, TKeyProblem::Expired},
        {revoked, TKeyProblem::Revoked},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address);
        TSecureRequest request = Request(false, true);
        // Bob comes first and has a usable key, so one bad address after a good one must be enough
        // to stop the request.
        request.Recipients = {Bob, c.Address};
        try {
            FindSecureKeys(request, CryptoEngine());
            // Reached only when nothing was raised; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EKeyError& e) {
            EXPECT_EQ(e.Address(), c.Address);
            EXPECT_EQ(e.Problem(), c.Problem);
            EXPECT_NE(e.Message().find(c.Address), std::string::npos);
        }
    }
    // A signer without a secret key.
    TSecureRequest request = Request(true, false);
    // Own has Bob's public key only, which is enough to encrypt to him but not to sign for him.
    request.Sender = Bob;
    EXPECT_THROW(FindSecureKeys(request, CryptoEngine()), EKeyError);
}

TEST_F(SecureMime, AKeyNobodyCheckedIsUsedOnlyOnceAgreedTo) {
    TSecureRequest request = Request(false, true);
    request.TrustUnknownKeys = false;
    try {
        FindSecureKeys(request, CryptoEngine());
        ADD_FAILURE() << "no error";
    } catch (const EUnknownKeyError& e) {
        EXPECT_EQ(e.Address(), Bob);
        // The error carries the full fingerprint, so a caller can show it, ask, and repeat the
        // request with the answer.
        EXPECT_EQ(e.Fingerprint(), BobKey);
        EXPECT_NE(e.Message().find(BobKey), std::string::npos);
    }
    // TrustUnknownKeys is still false here: the agreement covers this one fingerprint and not
    // unknown keys in general.
    request.AgreedFingerprints = {BobKey};
    const TSecureKeys keys = FindSecureKeys(request, CryptoEngine());
    // One recipient gives two keys, his and then the sender's own. The second is what lets Ann
    // open her sent copy.
    ASSERT_EQ(keys.EncryptTo.size(), 2u);
    EXPECT_EQ(keys.EncryptTo[0].Fingerprint, BobKey);
    EXPECT_EQ(keys.EncryptTo[1].Fingerprint, AnnKey);
}

TEST_F(SecureMime, PythonsEmailReadsTheStructuresWithoutADefect) {
    // The input is itself a multipart with its own boundary, so the new outer boundary and the
    // nested one must not be confused.
    const std::string text =
        Message("multipart/mixed; boundary=\"xx\"", "7bit",
                "--xx\r\nContent-Type: text/plain\r\n\r\nHello\r\n--xx\r\nContent-Type: "
                "application/octet-stream; name=\"a.bin\"\r\nContent-Transfer-Encoding: "
                "base64\r\n\r\nAAEC\r\n--xx--\r\n");
    // The first pair is spelled out so that the element type of the list can be deduced; the
    // others then follow it.
    for (const auto& [sign, encrypt] : {std::pair{true, false}, {false, true}, {true, true}}) {
        const std::string secured = Secure(text, Request(sign, encrypt));
        const std::string path = Files.Write("secured.eml", secured);
        QProcess python;
        // The script prints the outer type, the number of its direct parts, and a list of the
        // parts at any depth in which Python's parser noted a defect.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys,email,email.policy\n"
                                     "m=email.message_from_binary_file(open(sys.argv[1],'rb'),"
                                     "policy=email.policy.default)\n"
                                     "bad=[(p.get_content_type(),p.defects) for p in m.walk() "
                                     "if p.defects]\n"
                                     "print(m.get_content_type(),len(m.get_payload()),bad)"),
                      QString::fromStdString(path)});
        // False after 30 seconds, and also when python3 could not be started, so a missing
        // interpreter fails the test and does not skip it.
        ASSERT_TRUE(python.waitForFinished(30000));
        // readAll takes standard output only; if the script stops with a traceback, the text is
        // empty and the comparison fails.
        const std::string out = python.readAll().toStdString();
        // With both options the outer type is that of encryption, as the signature lies inside.
        const std::string type = encrypt ? "multipart/encrypted" : "multipart/signed";
        EXPECT_EQ(out, type + " 2 []\n") << sign << encrypt;
    }
}

class SecureSMime : public SecureMime {
protected:
    // The base SetUp is not called, so no OpenPGP keys exist here and a request that fell back to
    // that protocol would find none.
    void SetUp() override {
        if (!test::HaveGnuPG())
            GTEST_SKIP() << "gpg is not installed";
        Own.MakeCertificate(Ann);
        const std::string bob = Correspondent.MakeCertificate(Bob);
        Own.ImportCertificate(Correspondent.Authority());
        Own.ImportCertificate(bob);
        // A certificate is accepted through its issuer. Without this step Bob's would be known but
        // not usable, as the last test shows for Carol's.
        Own.TrustAuthority(Correspondent.Authority());
    }

    TSecureRequest SMimeRequest(bool Sign, bool Encrypt) const {
        TSecureRequest request = Request(Sign, Encrypt);
        request.Protocol = TCryptoProtocol::SMime;
        // Overrides the true set by Request: the certificates must pass because of the trusted
        // authority and not because unknown ones are let through.
        request.TrustUnknownKeys = false;
        return request;
    }
};

TEST_F(SecureSMime, SignedEncryptedAndBothRoundTrip) {
    const std::string text = Message("text/plain; charset=\"us-ascii\"", "7bit",
                                     "Contract attached.\r\nFrom now on\r\n");
    const std::string signedText = Secure(text, SMimeRequest(true, false));
    // The hash is named "sha-256" here and "pgp-sha256" for OpenPGP; each protocol has its own
    // spelling.
    EXPECT_NE(signedText.find("Content-Type: multipart/signed; micalg=\"sha-256\""),
              std::string::npos)
        << signedText;
    EXPECT_NE(signedText.find("protocol=\"application/pkcs7-signature\""), std::string::npos);
    const std::vector<std::string> parts = PartsOf(signedText);
    ASSERT_EQ(parts.size(), 2u);
    // gpgsm's own word on the signature.
    std::string letters = Body(parts[1]);
    // The base64 text is wrapped over several lines, so the line ends are removed to hand
    // DecodeBase64 one unbroken run of letters.
    std::erase(letters, '\r');
    std::erase(letters, '\n');
    std::string der;
    DecodeBase64(letters, der);
    const std::string data = Files.Write("data", parts[0]);
    const std::string signature = Files.Write("data.p7s", der);
    std::string output;
    // The last argument picks the program to run; gpgsm reads the decoded binary signature, where
    // the OpenPGP test gave gpg the armored text.
    EXPECT_EQ(Own.Run({"--batch", "--verify", signature, data}, &output, "gpgsm"), 0) << output;

    const TOpenedMessage opened = OpenSecureMessage(signedText, CryptoEngine());
    ASSERT_EQ(opened.Signatures.size(), 1u);
    EXPECT_EQ(opened.Signatures[0].Status, TSignatureStatus::Good);

    std::string tampered = signedText;
    // Again one letter of equal length, so what changes is the signed content and not the
    // structure around it.
    tampered.replace(tampered.find("Contract"), 8, "Kontract");
    const TOpenedMessage bad = OpenSecureMessage(tampered, CryptoEngine());
    ASSERT_EQ(bad.Signatures.size(), 1u);
    EXPECT_EQ(bad.Signatures[0].Status, TSignatureStatus::Bad);

    const std::string encrypted = Secure(text, SMimeRequest(false, true));
    // An encrypted S/MIME message is one single part and not a multipart, so PartsOf has no use
    // here.
    EXPECT_NE(encrypted.find("Content-Type: application/pkcs7-mime; smime-type=enveloped-data;"),
              std::string::npos)
        << encrypted;
    EXPECT_NE(encrypted.find("name=\"smime.p7m\""), std::string::npos);
    EXPECT_EQ(encrypted.find("Contract"), std::string::npos);
    const TOpenedMessage decrypted = OpenSecureMessage(encrypted, CryptoEngine());
    EXPECT_TRUE(decrypted.Decrypted);
    EXPECT_NE(decrypted.Opened.find("Contract attached."), std::string::npos);

    // Signed, then encrypted: opening finds the signature inside.
    const std::string both = Secure(text, SMimeRequest(true, true));
    // The outer type is the same as for encryption alone; that there is a signature shows only
    // after decrypting.
    EXPECT_NE(both.find("smime-type=enveloped-data"), std::string::npos);
    const TOpenedMessage openedBoth = OpenSecureMessage(both, CryptoEngine());
    EXPECT_TRUE(openedBoth.Decrypted);
    ASSERT_EQ(openedBoth.Signatures.size(), 1u);
    EXPECT_EQ(openedBoth.Signatures[0].Status, TSignatureStatus::Good);
    EXPECT_NE(openedBoth.Opened.find("Contract attached."), std::string::npos);
}

TEST_F(SecureSMime, OpaqueSignedDataUnderEitherTypeNameIsVerified) {
    // This is the whole signed entity, without mail headers; From, To and Subject come from the
    // message built around it below.
    const std::string content = "Content-Type: text/plain\r\n\r\nOpaque text\r\n";
    const std::string input = Files.Write("content", content);
    const std::string output = Files.File("content.p7m");
    std::string said;
    // --sign without a detached form puts the content into the signature itself. gpgsm makes it
    // directly, so opening is tested on data that SecureMessage did not write. A failure here ends
    // the test, as there would be no file to read.
    ASSERT_EQ(Own.Run({"--batch", "--local-user", Ann, "--sign", "--output", output, input}, &said,
                      "gpgsm"),
              0)
        << said;
    // The "x-" form is the older name of the same type and has to be treated alike.
    for (const char* type : {"application/pkcs7-mime", "application/x-pkcs7-mime"}) {
        SCOPED_TRACE(type);
        const std::string message =
            "From: ann@example.org\r\nTo: bob@example.net\r\nSubject: Opaque\r\n"
            "MIME-Version: 1.0\r\nContent-Type: " +
            std::string(type) +
            "; smime-type=signed-data; name=\"smime.p7m\"\r\n"
            "Content-Transfer-Encoding: base64\r\n\r\n" +
            EncodeBase64(test::ReadFileBytes(output)) + "\r\n";
        // Recognition comes first: a type name it did not know would be shown as a plain
        // attachment and its signature never checked.
        ASSERT_TRUE(IsSecureMessage(message));
        const TOpenedMessage opened = OpenSecureMessage(message, CryptoEngine());
        ASSERT_EQ(opened.Signatures.size(), 1u);
        EXPECT_EQ(opened.Signatures[0].Status, TSignatureStatus::Good);
        // The text was base64 inside the signature, so finding it proves that the content was
        // taken out, and the next check that the outer Subject was joined to it.
        EXPECT_NE(opened.Opened.find("Opaque text"), std::string::npos) << opened.Opened;
        EXPECT_NE(opened.Opened.find("Subject: Opaque"), std::string::npos);
    }
}

TEST_F(SecureSMime, ACertificateWithoutATrustedIssuerIsNotUsed) {
    // A third keyring with an authority of its own, so Carol's certificate has a different issuer
    // from Bob's.
    ThrowawayKeyring stranger(false);
    const std::string carol = stranger.MakeCertificate("carol@example.com");
    Own.ImportCertificate(stranger.Authority()); // known, but trusted by nobody here
    Own.ImportCertificate(carol);
    TSecureRequest request = SMimeRequest(false, true);
    request.Recipients = {"carol@example.com"};
    // The only step missing compared with Bob's certificate in SetUp is TrustAuthority, and that
    // alone must be enough to refuse it.
    EXPECT_THROW(FindSecureKeys(request, CryptoEngine()), EKeyError);
}

} // namespace
} // namespace tarvo
