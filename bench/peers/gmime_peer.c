/* Comparison peer: GMime 3 composing and parsing the same messages as the Tarvo benchmarks.
 *   gmime_peer compose ATTACHMENT OUT   a short text body and ATTACHMENT as Base64, CR LF lines
 *   gmime_peer parse MESSAGE            parse and decode every leaf part into memory
 * Prints the number of bytes written or decoded, so a run can be checked. */
#include <fcntl.h>
#include <gmime/gmime.h>
#include <stdio.h>
#include <string.h>

static int compose(const char* attachment, const char* out_path) {
    GMimeMessage* message = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, "Ann Lee", "ann@example.com");
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, "", "bob@example.com");
    g_mime_message_set_subject(message, "Benchmark", NULL);

    GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
    GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_text(text, "A short body.\n");
    g_mime_multipart_add(mixed, GMIME_OBJECT(text));

    GMimePart* part = g_mime_part_new_with_type("application", "octet-stream");
    g_mime_part_set_filename(part, "data.bin");
    GMimeStream* source = g_mime_stream_fs_open(attachment, O_RDONLY, 0, NULL);
    if (source == NULL)
        return 2;
    GMimeDataWrapper* content =
        g_mime_data_wrapper_new_with_stream(source, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(part, content);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_multipart_add(mixed, GMIME_OBJECT(part));
    g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));

    GMimeStream* out = g_mime_stream_fs_open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0644, NULL);
    if (out == NULL)
        return 2;
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    ssize_t written = g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out);
    g_mime_stream_flush(out);
    printf("%zd\n", written);
    g_mime_format_options_free(options);
    g_object_unref(out);
    g_object_unref(content);
    g_object_unref(source);
    g_object_unref(part);
    g_object_unref(text);
    g_object_unref(mixed);
    g_object_unref(message);
    return written > 0 ? 0 : 1;
}

static gint64 decoded_total;

static void decode_leaf(GMimeObject* parent, GMimeObject* object, gpointer unused) {
    (void)parent;
    (void)unused;
    if (!GMIME_IS_PART(object))
        return;
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
    if (content == NULL)
        return;
    GMimeStream* memory = g_mime_stream_mem_new();
    decoded_total += g_mime_data_wrapper_write_to_stream(content, memory);
    g_object_unref(memory);
}

static int parse(const char* path) {
    GMimeStream* stream = g_mime_stream_fs_open(path, O_RDONLY, 0, NULL);
    if (stream == NULL)
        return 2;
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, NULL);
    if (message == NULL)
        return 1;
    g_mime_message_foreach(message, decode_leaf, NULL);
    printf("%lld\n", (long long)decoded_total);
    g_object_unref(message);
    g_object_unref(parser);
    g_object_unref(stream);
    return 0;
}

int main(int argc, char** argv) {
    g_mime_init();
    int rc = 64;
    if (argc == 4 && strcmp(argv[1], "compose") == 0)
        rc = compose(argv[2], argv[3]);
    else if (argc == 3 && strcmp(argv[1], "parse") == 0)
        rc = parse(argv[2]);
    else
        fprintf(stderr, "usage: gmime_peer compose ATTACHMENT OUT | parse MESSAGE\n");
    g_mime_shutdown();
    return rc;
}
