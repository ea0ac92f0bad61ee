/*
 * Exercises the message objects TmsMessage and TmsArticle in memory: defaults, setters, Assign,
 * Clear, Validate and loading from a store. Much of it turns on ContentType, which is worked out
 * at the read from encoding, body and attachments and is then stored, so the order of reads and
 * writes inside a test matters. Item and Fill build the input, and ValidateError turns a refusal
 * into text that the tables can compare. The MessageLoaded tests load in two steps: ReadProperties
 * brings back the attachments without content, then LoadFromStore reads their files.
 */
#include "mail/core/errors.h"
#include "mail/message/message.h"
#include "platform/surface/componentstore.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// An attachment without a file behind it.
std::unique_ptr<TmsAttItem> Item(const std::string& fileName, const std::string& type = "",
                                 const std::string& content = "") {
    // With no type given, SetContentType is not called and the item's type follows from its file
    // name: "photo.gif" reads as "image/gif".
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(fileName);
    if (!type.empty())
        item->SetContentType(type);
    item->Stream().WriteString(content);
    return item;
}

// A message with every field of both levels set.
void Fill(TmsMessage& message) {
    message.Sender().SetName("Ann");
    message.Sender().SetAddress("ann@x");
    message.SetSubject("Hello");
    message.SetCharSet(csISO8859);
    message.Headers().Add("X-Mailer: test");
    // A body line beside an attachment makes ContentType read "multipart/mixed" under meMIME,
    // whatever type was stored before.
    message.Body().Add("body line");
    message.Attachments().AddItem(Item("a.txt", "", "attached"));
    message.Recipients().Add("to@x", "To");
    message.CC().Add("cc@x", "");
    message.BCC().Add("bcc@x", "");
    // Priority and receipt differ from a new message's ptNormal and false, so that the tests can
    // tell a kept value from a reset one.
    message.SetPriority(ptHigh);
    message.SetReturnReceipt(true);
    message.SetTag(7);
}

// The text of the error Validate raises; empty when it passes.
std::string ValidateError(TmsCustomMessage& message) {
    // Only EMessageError becomes text; another exception passes through and fails the test. The
    // parameter is the common base, so the mail and the article tables can both use this.
    try {
        message.Validate();
        return {};
    } catch (const EMessageError& e) {
        return e.Message();
    }
}

} // namespace

TEST(Message, NewMessageDefaults) {
    TmsMessage message;
    EXPECT_EQ(message.ContentType(), "text/plain");
    EXPECT_EQ(message.Encoding(), meMIME);
    EXPECT_EQ(message.CharSet(), csUSASCII);
    EXPECT_EQ(message.Priority(), ptNormal);
    EXPECT_FALSE(message.ReturnReceipt());
    EXPECT_EQ(message.Subject(), "");
    EXPECT_EQ(message.Sender().Address(), "");
    // Counts are not negative, so a sum of 0 means that each list is empty.
    EXPECT_EQ(message.Recipients().Count() + message.CC().Count() + message.BCC().Count(), 0);
    EXPECT_EQ(message.Attachments().Count() + message.Body().Count() + message.Headers().Count(),
              0);
    EXPECT_EQ(message.Version(), "2.0");
    // The write is accepted without an error and has no effect.
    message.SetVersion("9.9");
    EXPECT_EQ(message.Version(), "2.0");

    TmsArticle article;
    EXPECT_EQ(article.ContentType(), "text/plain");
    EXPECT_EQ(article.NewsGroups(), "");
    EXPECT_EQ(article.Version(), "2.0");
}

TEST(Message, OwnerDestroysIt) {
    auto owner = std::make_unique<TComponent>();
    // The owner given to the constructor deletes the message, so the test holds a plain pointer
    // and must not delete it.
    auto* message = new TmsMessage(owner.get());
    message->Recipients().Add("a@x", "");
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), message);
    owner.reset(); // frees the message and its lists (the sanitizer build sees a leak)
}

TEST(MessageContentType, FollowsBodyAndAttachments) {
    // The rows follow these rules. Without attachments, body lines give the stored type, or
    // "text/plain" if none is stored; no body lines give "text/plain". Attachments that are all
    // named "_alt." something give "multipart/alternative", even a single one. Without body lines,
    // a lone "_rtfbody.rtf" or "_htmbody.htm" gives its text type and any other lone attachment
    // its own type. The rest is "multipart/mixed". Names are compared in any case and without
    // their folder.
    const struct {
        const char* title;
        // True adds one empty line: the number of lines makes a body, not their text.
        bool body;
        std::vector<std::pair<std::string, std::string>> attachments; // file name, type
        const char* stored;
        const char* expected;
    } cases[] = {
        {"body, none, stored", true, {}, "text/html", "text/html"},
        {"body, none, nothing stored", true, {}, "", "text/plain"},
        {"no body, none", false, {}, "text/html", "text/plain"},
        {"alternatives with body",
         true,
         {{"_alt.htm", ""}, {"_alt.rtf", ""}},
         "",
         "multipart/alternative"},
        {"alternatives in folders, any case",
         false,
         {{"/tmp/_ALT.htm", ""}},
         "",
         "multipart/alternative"},
        {"one not an alternative",
         true,
         {{"_alt.htm", ""}, {"_alt.rtf", ""}, {"photo.gif", ""}},
         "",
         "multipart/mixed"},
        {"folder named _alt. is no alternative",
         false,
         {{"/x/_alt.d/photo.gif", ""}},
         "",
         "image/gif"},
        {"rtf body", false, {{"_RTFBODY.RTF", ""}}, "", "text/rtf"},
        {"html body", false, {{"dir/_htmbody.htm", ""}}, "", "text/html"},
        {"rtf body beside body lines", true, {{"_rtfbody.rtf", ""}}, "", "multipart/mixed"},
        {"lone attachment", false, {{"photo.gif", "image/gif"}}, "text/html", "image/gif"},
        {"lone attachment's own type", false, {{"data", "x-app/custom"}}, "", "x-app/custom"},
        {"two attachments", false, {{"a.gif", ""}, {"_htmbody.htm", ""}}, "", "multipart/mixed"},
        {"body and attachment", true, {{"a.gif", ""}}, "text/html", "multipart/mixed"},
    };
    for (const auto& c : cases) {
        TmsMessage message;
        message.SetContentType(c.stored);
        if (c.body)
            message.Body().Add("");
        for (const auto& [name, type] : c.attachments)
            message.Attachments().AddItem(Item(name, type));
        EXPECT_EQ(message.ContentType(), c.expected) << c.title;

        // The switch to meUU has to follow the MIME check, because a read under meUU empties the
        // stored type.
        message.SetEncoding(meUU);
        EXPECT_EQ(message.ContentType(), "") << c.title << " (UU)";
    }
}

TEST(MessageContentType, WritesAreLowerCasedAndReadsAreKept) {
    TmsMessage message;
    message.Body().Add("<p>Hi</p>");
    message.SetContentType("TEXT/HTML");
    EXPECT_EQ(message.ContentType(), "text/html");
    message.Attachments().AddItem(Item("photo.gif"));
    // This read is a step of the test as well as a check: it puts "multipart/mixed" in place of
    // the stored "text/html", which the read after Clear depends on.
    EXPECT_EQ(message.ContentType(), "multipart/mixed");
    // The last read is what a message with body lines and no attachments keeps.
    message.Attachments().Clear();
    EXPECT_EQ(message.ContentType(), "multipart/mixed");

    // 300 characters is more than a one-byte length can count (255), so a cut text would show. The
    // subject is tried with the same length further down.
    message.SetContentType(std::string(300, 'T'));
    EXPECT_EQ(message.ContentType(), std::string(300, 't'));

    // A UU read empties the stored type.
    message.SetContentType("text/html");
    message.SetEncoding(meUU);
    EXPECT_EQ(message.ContentType(), "");
    // The body line is still there, so a surviving "text/html" would be read here; "text/plain"
    // shows that nothing is stored any more.
    message.SetEncoding(meMIME);
    EXPECT_EQ(message.ContentType(), "text/plain");
}

TEST(MessageSetters, CopyTheGivenObjects) {
    TmsMessage message;
    {
        // The sources are changed after the calls and destroyed at the end of this block, so a
        // message that kept a reference to them would fail the checks that follow.
        TStringList lines{"one", "two"};
        TmsAddressList list;
        list.Add("a@x", "Ann");
        message.SetBody(lines);
        message.SetHeaders(lines);
        message.SetRecipients(list);
        message.SetCC(list);
        message.SetBCC(list);
        lines.Add("three");
        list.Items(0).SetName("Changed");
    }
    EXPECT_EQ(message.Body(), (TStringList{"one", "two"}));
    EXPECT_EQ(message.Headers(), (TStringList{"one", "two"}));
    for (const TmsAddressList* list : {&message.Recipients(), &message.CC(), &message.BCC()}) {
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->Items(0).Name(), "Ann");
    }
    message.SetSubject(std::string(300, 's'));
    EXPECT_EQ(message.Subject(), std::string(300, 's'));
}

TEST(MessageSetters, SetAttachmentsCopiesContentsAndResetsTheType) {
    TmsMessage message;
    message.Body().Add("text");
    message.SetContentType("text/html");
    // Held by pointer so that it can be destroyed before the contents are compared: the bytes read
    // afterwards must be the message's own.
    auto source = std::make_unique<TmsAttList>();
    source->AddItem(Item("a.txt", "", "first"));
    source->AddItem(Item("b.gif", "", "second"));
    message.SetAttachments(*source);
    source.reset();
    ASSERT_EQ(message.Attachments().Count(), 2);
    EXPECT_EQ(message.Attachments().Items(0).Stream().Bytes(), "first");
    EXPECT_EQ(message.Attachments().Items(1).Stream().Bytes(), "second");
    EXPECT_EQ(message.Attachments().Items(1).ContentType(), "image/gif");

    // Setting an empty list leaves "text/plain" stored: the earlier HTML type is gone.
    message.SetAttachments(TmsAttList());
    EXPECT_EQ(message.Attachments().Count(), 0);
    EXPECT_EQ(message.ContentType(), "text/plain");

    message.Attachments().AddItem(Item("c.txt", "", "third"));
    // Source and target are the same list here. Emptying the target before copying would lose
    // "third".
    message.SetAttachments(message.Attachments());
    ASSERT_EQ(message.Attachments().Count(), 1);
    EXPECT_EQ(message.Attachments().Items(0).Stream().Bytes(), "third");
}

TEST(MessageSetters, SetAttachmentsInDesignModeKeepsOnlyWhatIsStored) {
    TmsMessage message;
    message.SetDesigning(true);
    TmsAttList source;
    // The type is not one that the name "a.txt" would suggest, so finding it in the copy shows
    // that it was carried over and not derived anew.
    source.AddItem(Item("a.txt", "text/x-own", "content"));
    source.Items(0).SetEncoding(aeBase64);
    // In design mode name, type and encoding are copied and the bytes are not; outside it, as in
    // the test before, the bytes come along.
    message.SetAttachments(source);
    const TmsAttItem& copy = message.Attachments().Items(0);
    EXPECT_EQ(copy.FileName(), "a.txt");
    EXPECT_EQ(copy.ContentType(), "text/x-own");
    EXPECT_EQ(copy.Encoding(), aeBase64);
    EXPECT_TRUE(copy.Stream().Bytes().empty());
}

TEST(MessageAssign, MessageToMessageIsADeepCopy) {
    auto source = std::make_unique<TmsMessage>();
    Fill(*source);
    source->SetContentType("text/html"); // reads "multipart/mixed": there is an attachment
    TmsMessage target;
    // Assign must replace this entry, not add to it: the count checked below is 1, not 2.
    target.Recipients().Add("old@x", "");
    target.Assign(*source);
    // From here on the source is altered and then destroyed, so any list or item shared with the
    // target would show up in the checks.
    source->Recipients().Items(0).SetName("Changed");
    source->Body().Add("more");
    source.reset();

    EXPECT_EQ(target.Sender().Name(), "Ann");
    EXPECT_EQ(target.Sender().Address(), "ann@x");
    EXPECT_EQ(target.Subject(), "Hello");
    EXPECT_EQ(target.CharSet(), csISO8859);
    EXPECT_EQ(target.Headers(), (TStringList{"X-Mailer: test"}));
    EXPECT_EQ(target.Body(), (TStringList{"body line"}));
    ASSERT_EQ(target.Attachments().Count(), 1);
    EXPECT_EQ(target.Attachments().Items(0).Stream().Bytes(), "attached");
    ASSERT_EQ(target.Recipients().Count(), 1);
    EXPECT_EQ(target.Recipients().Items(0).Name(), "To");
    EXPECT_EQ(target.CC().Items(0).Address(), "cc@x");
    EXPECT_EQ(target.BCC().Items(0).Address(), "bcc@x");
    EXPECT_EQ(target.Priority(), ptHigh);
    EXPECT_TRUE(target.ReturnReceipt());
    EXPECT_EQ(target.Tag(), 7);
    // The type read from the source is stored: it shows once the attachments are gone.
    target.Attachments().Clear();
    EXPECT_EQ(target.ContentType(), "multipart/mixed");
}

TEST(MessageAssign, TheStoredTypeComesFromTheSourcesRead) {
    TmsMessage source;
    source.Body().Add("<p>Hi</p>");
    source.SetContentType("text/html");
    source.SetEncoding(meUU);
    TmsMessage target;
    target.Body().Add("x");
    target.Assign(source);
    EXPECT_EQ(target.Encoding(), meUU);
    target.SetEncoding(meMIME);
    EXPECT_EQ(target.ContentType(), "text/plain"); // the source's UU read was empty

    source.SetEncoding(meMIME);
    // The type has to be set again, because the read under meUU emptied it in the source too.
    source.SetContentType("text/html");
    target.Assign(source);
    EXPECT_EQ(target.ContentType(), "text/html");
}

TEST(MessageAssign, BetweenMailAndNewsOnlyTheCommonPart) {
    TmsArticle article;
    article.SetSubject("News");
    article.SetNewsGroups("comp.mail");
    article.MessageID = "<id@x>";
    article.Path = "a!b";
    TmsMessage message;
    Fill(message);
    // The sender belongs to the common part and is overwritten even by the article's empty one.
    // Recipients, priority and receipt have no counterpart in an article and keep what Fill gave
    // them.
    message.Assign(article);
    EXPECT_EQ(message.Subject(), "News");
    EXPECT_EQ(message.Sender().Address(), "");
    EXPECT_EQ(message.Recipients().Count(), 1);
    EXPECT_EQ(message.BCC().Count(), 1);
    EXPECT_EQ(message.Priority(), ptHigh);
    EXPECT_TRUE(message.ReturnReceipt());

    TmsArticle other;
    // Set before the Assign so that a kept value can be told from one that was emptied.
    other.SetNewsGroups("alt.test");
    other.Assign(message);
    EXPECT_EQ(other.NewsGroups(), "alt.test");
    EXPECT_EQ(other.Subject(), "News");

    // Between two articles the newsgroups go over as well. MessageID and Path do not: the target's
    // stay empty although the source has both.
    other.Assign(article);
    EXPECT_EQ(other.NewsGroups(), "comp.mail");
    EXPECT_EQ(other.MessageID, "");
    EXPECT_EQ(other.Path, "");
}

TEST(MessageAssign, FromAnotherKindFailsAndChangesNothing) {
    TmsMessage message;
    Fill(message);
    TmsAddressList list;
    list.Add("x@y", "");
    // The error names both classes, source first. It must be raised before any field is touched,
    // since the recipient and the subject from Fill are checked afterwards.
    test::ExpectError<EConvertError>([&] { message.Assign(list); },
                                     "Cannot assign a TmsAddressList to a TmsMessage");
    EXPECT_EQ(message.Recipients().Items(0).Address(), "to@x");
    EXPECT_EQ(message.Subject(), "Hello");

    TmsArticle article;
    TComponent component;
    EXPECT_THROW(article.Assign(component), EConvertError);
}

TEST(MessageClear, EmptiesTheContentAndKeepsPriorityAndReceipt) {
    TmsMessage message;
    Fill(message);
    // Encoding and type are moved off their defaults first, or the checks could not show that
    // Clear resets them.
    message.SetEncoding(meUU);
    message.SetContentType("text/html");
    message.Clear();
    EXPECT_EQ(message.Sender().Name() + message.Sender().Address() + message.Subject(), "");
    EXPECT_EQ(message.Body().Count() + message.Headers().Count() + message.Attachments().Count(),
              0);
    EXPECT_EQ(message.Recipients().Count() + message.CC().Count() + message.BCC().Count(), 0);
    EXPECT_EQ(message.Encoding(), meMIME);
    EXPECT_EQ(message.CharSet(), csUSASCII);
    EXPECT_EQ(message.Priority(), ptHigh);
    EXPECT_TRUE(message.ReturnReceipt());
    EXPECT_EQ(message.Tag(), 7);
    // A stored type shows only when there are body lines and no attachments, so a line is added
    // before the read.
    message.Body().Add("text");
    EXPECT_EQ(message.ContentType(), "text/plain"); // the stored type was emptied

    TmsArticle article;
    article.SetNewsGroups("comp.mail");
    article.SetSubject("News");
    article.MessageID = "<id@x>";
    article.Path = "a!b";
    // Clear leaves the same two fields alone that Assign does not copy, MessageID and Path.
    article.Clear();
    EXPECT_EQ(article.NewsGroups(), "");
    EXPECT_EQ(article.Subject(), "");
    EXPECT_EQ(article.MessageID, "<id@x>");
    EXPECT_EQ(article.Path, "a!b");
}

TEST(MessageValidate, ChecksSenderThenRecipients) {
    const char* const noSender = "The address of sender is required";
    const char* const noRecipient = "At least one Recipient, CC or BCC must be entered";
    const struct {
        const char* title;
        const char* sender;
        // For the three recipient columns null adds no entry, while "" adds an entry with an empty
        // address. Validate takes neither for a recipient, and one non-empty address in any of the
        // three lists is enough.
        const char* to;
        const char* cc;
        const char* bcc;
        const char* error; // empty: passes
    } cases[] = {
        {"nothing set", "", "", "", "", noSender},
        {"recipient but no sender", "", "to@x", "", "", noSender},
        {"no recipients", "ann@x", nullptr, nullptr, nullptr, noRecipient},
        {"only empty addresses", "ann@x", "", "", "", noRecipient},
        {"a recipient", "ann@x", "to@x", nullptr, nullptr, ""},
        {"only a copy", "ann@x", "", "cc@x", nullptr, ""},
        {"only a blind copy", "ann@x", nullptr, nullptr, "bcc@x", ""},
    };
    for (const auto& c : cases) {
        TmsMessage message;
        message.Sender().SetAddress(c.sender);
        // A name is set in every row, so the sender rows also show that a name does not stand in
        // for the address.
        message.Sender().SetName("Named, but no address");
        if (c.to)
            message.Recipients().Add(c.to, "");
        if (c.cc)
            message.CC().Add(c.cc, "");
        if (c.bcc)
            message.BCC().Add(c.bcc, "");
        EXPECT_EQ(ValidateError(message), c.error) << c.title;
    }
}

TEST(MessageValidate, ArticleChecksSenderNewsgroupsThenSubject) {
    // Each row lacks one thing fewer or a different one, which fixes the order: with all three
    // empty the sender is reported, and a missing newsgroup comes before a missing subject. No row
    // sets a recipient, and the last one passes.
    const struct {
        const char* sender;
        const char* groups;
        const char* subject;
        const char* error;
    } cases[] = {
        {"", "", "", "The address of sender is required"},
        {"ann@x", "", "", "Newsgroup header is required"},
        {"ann@x", "", "Hi", "Newsgroup header is required"},
        {"ann@x", "comp.mail", "", "Subject header is required"},
        {"ann@x", "comp.mail", "Hi", ""},
    };
    for (const auto& c : cases) {
        TmsArticle article;
        article.Sender().SetAddress(c.sender);
        article.SetNewsGroups(c.groups);
        article.SetSubject(c.subject);
        EXPECT_EQ(ValidateError(article), c.error) << c.groups << "/" << c.subject;
    }
}

// SetUp saves the properties of two attachments into store, while their files stay in dir. The
// saved properties hold no content, so a test that wants the bytes needs the files still in place
// when LoadFromStore runs.
class MessageLoaded : public ::testing::Test {
protected:
    // A store of two attachments written from files that exist.
    void SetUp() override {
        TmsAttList list;
        list.Add(dir.Write("a.txt", "first"));
        list.Add(dir.Write("b.gif", "GIF89a"));
        WriteProperties(list, store);
    }

    test::TempDir dir;
    TComponentStore store;
};

TEST_F(MessageLoaded, ReadsEveryAttachmentsContentFromItsFile) {
    TmsMessage message;
    ReadProperties(message.Attachments(), store);
    // Size 0 at this point shows that the bytes found later come from LoadFromStore and not from
    // the store's properties.
    ASSERT_EQ(message.Attachments().Items(0).Stream().Size(), 0);
    // The store passed here is empty, since the attachments are already in the message; the call
    // is made for the step that reads their files.
    message.LoadFromStore(TComponentStore());
    EXPECT_EQ(message.Attachments().Items(0).Stream().Bytes(), "first");
    EXPECT_EQ(message.Attachments().Items(1).Stream().Bytes(), "GIF89a");
}

TEST_F(MessageLoaded, InDesignModeLeavesTheContentEmpty) {
    TmsArticle article;
    article.SetDesigning(true);
    ReadProperties(article.Attachments(), store);
    std::filesystem::remove(dir.File("a.txt")); // a designer need not see the files
    article.LoadFromStore(TComponentStore());
    EXPECT_EQ(article.Attachments().Items(0).Stream().Size(), 0);
    // "b.gif" is still on disk, so its empty content shows that the files are not read at all in
    // design mode, rather than that a missing one is tolerated.
    EXPECT_EQ(article.Attachments().Items(1).Stream().Size(), 0);
}

TEST_F(MessageLoaded, AMissingFileFailsWithTheFileOpenError) {
    TmsMessage message;
    ReadProperties(message.Attachments(), store);
    // Only the second file is removed, so the error has to name the attachment that failed, with
    // its full path.
    std::filesystem::remove(dir.File("b.gif"));
    test::ExpectError<EFOpenError>([&] { message.LoadFromStore(TComponentStore()); },
                                   "Cannot open file " + dir.File("b.gif"));
}

// The body's type outlives the computed content type (a body sent as HTML with attachments),
// and it and the body's own charset go with Assign and away with Clear.
TEST(MessageBodyType, SurvivesAttachmentsAndFollowsAssignAndClear) {
    TmsMessage source;
    source.SetBody({"<p>Hi</p>"});
    source.SetContentType("TEXT/HTML");
    source.SetBodyCharSetName("windows-1252");
    source.Attachments().AddItem(std::make_unique<TmsAttItem>());
    source.Attachments().AddItem(std::make_unique<TmsAttItem>());
    // This read replaces the stored content type, yet BodyType still answers "text/html": the two
    // are kept apart.
    EXPECT_EQ(source.ContentType(), "multipart/mixed");
    EXPECT_EQ(source.BodyType(), "text/html");
    source.SetContentType("multipart/mixed"); // no body type: the body's stays
    EXPECT_EQ(source.BodyType(), "text/html");

    TmsMessage copy;
    copy.Assign(source);
    EXPECT_EQ(copy.BodyType(), "text/html");
    EXPECT_EQ(copy.BodyCharSetName(), "windows-1252");
    // After Clear the body type falls back to "text/plain" and the charset name to the empty
    // string.
    copy.Clear();
    EXPECT_EQ(copy.BodyType(), "text/plain");
    EXPECT_EQ(copy.BodyCharSetName(), "");
}
