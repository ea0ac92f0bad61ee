/*
 * Covers attachments from a single item up to the list that loads, copies and stores them, and
 * ends with the removal of header fields from a message's lines. Setting a file name derives the
 * content type and transfer encoding, and adding a path to the list also reads the file's bytes
 * into the item's stream. Explicit types and encodings therefore have to be set after the name.
 * Storing a list keeps name, type and encoding but drops the content, so a list read back has
 * items with empty streams.
 */
#include "mail/message/message_parts.h"
#include "platform/surface/componentstore.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;

TEST(AttEncoding, NamesAsWrittenInTransferEncodingLines) {
    EXPECT_EQ(EncodingNames[aeSevenBit], "7bit");
    EXPECT_EQ(EncodingNames[aeBase64], "Base64");
    EXPECT_EQ(EncodingNames[aeQuotedPrintable], "Quoted-Printable");
    // Checked at compile time: widening one of these enums beyond a byte stops the build instead
    // of failing a test.
    static_assert(sizeof(TmsAttEncoding) == 1 && sizeof(TmsPriority) == 1 &&
                  sizeof(TmsCharSet) == 1 && sizeof(TmsMsgEncoding) == 1);
}

TEST(AttItem, StartsEmptyAsSevenBit) {
    TmsAttItem item;
    EXPECT_EQ(item.Stream().Size(), 0);
    EXPECT_EQ(item.FileName(), "");
    EXPECT_EQ(item.ContentType(), "");
    EXPECT_EQ(item.Encoding(), aeSevenBit);
}

TEST(AttItem, SetFileNameDerivesTypeAndEncoding) {
    // The extension picks the type, ignoring case, and the type picks the encoding: the text types
    // here get Quoted-Printable, message/rfc822 gets 7bit and the others Base64. A missing or
    // unknown extension falls back to application/octet-stream. The names are just strings;
    // setting one doesn't need a file to exist.
    const struct {
        const char* name;
        const char* type;
        TmsAttEncoding encoding;
    } cases[] = {
        {"/home/ann/report.txt", "text/plain", aeQuotedPrintable},
        {"page.HTM", "text/html", aeQuotedPrintable},
        {"letter.rtf", "application/rtf", aeBase64}, // the system's type for .rtf
        {"forward.eml", "message/rfc822", aeSevenBit},
        {"photo.gif", "image/gif", aeBase64},
        {"Makefile", "application/octet-stream", aeBase64},
        {"x.nosuchextension", "application/octet-stream", aeBase64},
    };
    for (const auto& c : cases) {
        TmsAttItem item;
        item.SetFileName(c.name);
        EXPECT_EQ(item.FileName(), c.name);
        EXPECT_EQ(item.ContentType(), c.type) << c.name;
        EXPECT_EQ(item.Encoding(), c.encoding) << c.name;
    }
}

TEST(AttItem, EmptyFileNameKeepsTypeAndEncodingAndLongNamesStayWhole) {
    TmsAttItem item;
    item.SetContentType("image/png");
    item.SetEncoding(aeQuotedPrintable);
    // Deriving from a name without an extension would give application/octet-stream and Base64, so
    // an empty name has to skip that step to keep the values set above.
    item.SetFileName("");
    EXPECT_EQ(item.ContentType(), "image/png");
    EXPECT_EQ(item.Encoding(), aeQuotedPrintable);

    item.SetFileName(std::string(300, 'f') + ".txt"); // the extension still gives the type
    EXPECT_EQ(item.FileName(), std::string(300, 'f') + ".txt");
    EXPECT_EQ(item.ContentType(), "text/plain");
    item.SetContentType(std::string(300, 't'));
    EXPECT_EQ(item.ContentType().size(), 300u);
}

TEST(AttItem, AssignCopiesTheWholeContentWhateverThePosition) {
    TmsAttItem source;
    source.SetFileName("a.txt");
    source.SetEncoding(aeBase64);
    // The length is passed explicitly because the zero byte in the middle would otherwise end the
    // text after "ab".
    source.Stream().WriteString(std::string("ab\0cd", 5));
    ASSERT_EQ(source.Stream().Position(), 5); // at the end: a copy from here would be empty
    TmsAttItem target;
    // The old content is longer than the new five bytes, so a copy that overwrites without
    // truncating would leave a tail behind.
    target.Stream().WriteString("old content that is longer");
    target.Assign(source);
    EXPECT_EQ(target.Stream().Bytes(), std::string_view("ab\0cd", 5));
    // The copy is rewound, so a reader of the target starts at the first byte.
    EXPECT_EQ(target.Stream().Position(), 0);
    EXPECT_EQ(target.FileName(), "a.txt");
    EXPECT_EQ(target.ContentType(), "text/plain");
    EXPECT_EQ(target.Encoding(), aeBase64);

    TmsAttList other;
    test::ExpectError<EConvertError>([&] { target.Assign(other); },
                                     "Cannot assign a TmsAttList to a TmsAttItem");
}

TEST(AttList, AddReadsTheFileExactly) {
    test::TempDir dir;
    // The 17 bytes are 6 + 2 for the first line, 6 + 1 for the second, then a zero and 0xFF. The
    // mixed line ends would reveal a text-mode conversion, the zero a cut.
    const std::string bytes("line 1\r\nline 2\n\0\xff", 17);
    const std::string path = dir.Write("report.txt", bytes);
    TmsAttList list;
    list.Add(path);
    ASSERT_EQ(list.Count(), 1);
    const TmsAttItem& item = list.Items(0);
    EXPECT_EQ(item.FileName(), path);
    EXPECT_EQ(item.ContentType(), "text/plain");
    EXPECT_EQ(item.Encoding(), aeQuotedPrintable);
    EXPECT_EQ(item.Stream().Bytes(), bytes);

    list.Add(dir.Write("empty", "")); // duplicates and empty files are fine
    list.Add(path);
    EXPECT_EQ(list.Count(), 3);
    // The name "empty" has no extension, hence Base64; the encoding doesn't depend on the content.
    EXPECT_EQ(list.Items(1).Encoding(), aeBase64);
    EXPECT_EQ(list.Items(1).Stream().Size(), 0);
    EXPECT_THROW(list.Items(3), EListError);
}

TEST(AttList, AddOfAFileThatCannotBeOpenedFailsAndAddsNothing) {
    test::TempDir dir;
    TmsAttList list;
    list.Add(dir.Write("a.txt", "a"));
    // The second path is a directory, which some systems let a program open and refuse only on
    // reading. Both must fail before an item is added, so the count stays at 1.
    for (const std::string& path : {dir.File("missing.txt"), dir.Path()}) {
        test::ExpectError<EFOpenError>([&] { list.Add(path); }, "Cannot open file " + path);
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST(AttList, AddReadsAFileWhoseNameIsLongerThanAShortText) {
    test::TempDir dir;
    const std::string folder(200, 'd');
    std::filesystem::create_directory(dir.File(folder));
    // Folder and file name have 200 and 104 characters, each below the usual 255 limit for one
    // path component, while the joined path exceeds it.
    const std::string path = dir.Write(folder + "/" + std::string(100, 'f') + ".txt", "content");
    ASSERT_GT(path.size(), 255u);
    TmsAttList list;
    list.Add(path);
    EXPECT_EQ(list.Items(0).FileName(), path);
    EXPECT_EQ(list.Items(0).ContentType(), "text/plain");
    EXPECT_EQ(list.Items(0).Stream().Bytes(), "content");
}

TEST(AttList, AssignCopiesContentsSoTheSourceMayGo) {
    test::TempDir dir;
    auto source = std::make_unique<TmsAttList>();
    source->Add(dir.Write("a.txt", "first"));
    source->Add(dir.Write("b.bin", std::string("\0\1\2", 3)));
    TmsAttList target;
    target.Add(dir.Write("old.txt", "old"));
    target.Assign(*source);
    // The contents are compared after the source is gone, so the target needs streams of its own
    // rather than references to the old ones.
    source.reset();
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(0).Stream().Bytes(), "first");
    EXPECT_EQ(target.Items(1).Stream().Bytes(), std::string_view("\0\1\2", 3));
    EXPECT_EQ(target.Items(1).Encoding(), aeBase64);

    target.Assign(target);
    EXPECT_EQ(target.Count(), 2);
    TmsAttItem item;
    // A single item is refused too, although the list is made of such items, and the two copied
    // ones stay.
    EXPECT_THROW(target.Assign(item), EConvertError);
    EXPECT_EQ(target.Count(), 2);
}

TEST(AttList, StoresNameTypeAndEncodingButNoContent) {
    test::TempDir dir;
    TmsAttList list;
    TComponentStore store;
    WriteProperties(list, store);
    EXPECT_FALSE(store.Has("Items"));

    list.Add(dir.Write("a.txt", "content"));
    auto custom = std::make_unique<TmsAttItem>();
    // The name goes first because setting it derives text/html and Quoted-Printable, which would
    // overwrite the two values set next.
    custom->SetFileName("body.html");
    custom->SetContentType("text/x-custom"); // stored as it stands, not derived again
    custom->SetEncoding(aeSevenBit);
    list.AddItem(std::move(custom));
    WriteProperties(list, store);
    // Each item takes three values, name, type and the encoding as an integer, between the list
    // start and the vaNull end marker: 1 + 2 * 3 + 1 = 8.
    const std::vector<TStoreValue> expected = {
        {TStoreValue::vaList, "", 0},
        {TStoreValue::vaString, dir.File("a.txt"), 0},
        {TStoreValue::vaString, "text/plain", 0},
        {TStoreValue::vaInteger, "", aeQuotedPrintable},
        {TStoreValue::vaString, "body.html", 0},
        {TStoreValue::vaString, "text/x-custom", 0},
        {TStoreValue::vaInteger, "", aeSevenBit},
        {TStoreValue::vaNull, "", 0},
    };
    EXPECT_EQ(store.Values("Items"), expected);

    TmsAttList restored;
    // Three items go in so that a count of two afterwards proves replacement. The file a.txt still
    // exists when the list is read back, so the empty stream shows that reading doesn't load it
    // again.
    restored.Add(dir.File("a.txt"));
    restored.Add(dir.File("a.txt"));
    restored.Add(dir.File("a.txt"));
    ReadProperties(restored, store);
    ASSERT_EQ(restored.Count(), 2);
    EXPECT_EQ(restored.Items(0).FileName(), dir.File("a.txt"));
    EXPECT_EQ(restored.Items(0).Stream().Size(), 0);
    // Deriving the type from "body.html" while reading would give text/html here and lose the
    // custom type.
    EXPECT_EQ(restored.Items(1).ContentType(), "text/x-custom");
    EXPECT_EQ(restored.Items(1).Encoding(), aeSevenBit);
}

TEST(AttList, ReadingRefusesAnEncodingOutsideTheNames) {
    TComponentStore store;
    // The encoding is a plain integer in the store, so its range has to be checked before it
    // becomes the enum and serves as an index into EncodingNames. The value 3 already lies
    // outside.
    store.Define("Items") = {{TStoreValue::vaList, "", 0},
                             {TStoreValue::vaString, "a.txt", 0},
                             {TStoreValue::vaString, "text/plain", 0},
                             {TStoreValue::vaInteger, "", 3},
                             {TStoreValue::vaNull, "", 0}};
    TmsAttList list;
    EXPECT_THROW(ReadProperties(list, store), EReadError);
}

TEST(RemoveHeader, RemovesTheFirstFieldWithItsContinuationLines) {
    // The name is matched at the start of a line, ignoring case and with or without its own colon.
    // Only the first match goes: in the third row "SUBJECT: a" is removed, while "Subject: b" and
    // its continuation stay.
    const struct {
        TStringList lines;
        const char* name;
        TStringList expected;
    } cases[] = {
        {{"Subject: a", "\tb", "X: c"}, "Subject", {"X: c"}},
        {{"Subject: a", " b", "\tc", "X: d"}, "subject:", {"X: d"}},
        {{"X: 1", "SUBJECT: a", "Subject: b", " c"}, "Subject", {"X: 1", "Subject: b", " c"}},
        {{"Subject-Line: a", "X: b"}, "Subject", {"Subject-Line: a", "X: b"}},
        {{"Subject : a"}, "Subject", {"Subject : a"}}, // no blank before the colon
        {{"X: a", " b"}, "Subject", {"X: a", " b"}},
        {{"Subject: a", "", " b"}, "Subject", {"", " b"}}, // an empty line ends the field
        {{}, "Subject", {}},
    };
    for (const auto& c : cases) {
        // RemoveHeader edits the lines in place and the table is const, so each case works on a
        // copy.
        TStringList lines;
        lines.Assign(c.lines);
        RemoveHeader(lines, c.name);
        EXPECT_EQ(lines.Lines(), c.expected.Lines()) << "name " << c.name;
    }
}
