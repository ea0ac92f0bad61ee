/* Comparison peer: GMime 3 composing and parsing the same messages as tarvo-cli, as a whole
 * process that streams as GMime is meant to be used (bench/cost_by_size.py).
 *   gmime_peer compose BODY OUT [ATTACHMENT]  BODY as the text part (quoted-printable where it
 *                                             needs it), ATTACHMENT as Base64, CR LF lines
 *   gmime_peer parse MESSAGE OUT              the decoded bytes of every leaf part to OUT
 * Prints the number of bytes written or decoded, so a run can be checked. Output goes through
 * stdio: GMime's fs stream would fsync on flush, which tarvo-cli does not do either. */
#include <fcntl.h>
#include <gmime/gmime.h>
#include <stdio.h>
#include <string.h>

static GMimeStream* output(const char* path) {
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return NULL;
    setvbuf(file, NULL, _IOFBF, 1 << 16);
    return g_mime_stream_file_new(file);
}

static GMimePart* file_part(const char* path, const char* type, const char* subtype,
                            GMimeContentEncoding encoding) {
    GMimeStream* source = g_mime_stream_fs_open(path, O_RDONLY, 0, NULL);
    if (source == NULL)
        return NULL;
    GMimePart* part = g_mime_part_new_with_type(type, subtype);
    GMimeDataWrapper* content =
        g_mime_data_wrapper_new_with_stream(source, GMIME_CONTENT_ENCODING_DEFAULT);
    g_mime_part_set_content(part, content);
    g_mime_part_set_content_encoding(part, encoding);
    g_object_unref(content);
    g_object_unref(source);
    return part;
}

static int compose(const char* body, const char* out_path, const char* attachment) {
    GMimeMessage* message = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, "Ann Lee", "ann@example.com");
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, "", "bob@example.com");
    g_mime_message_set_subject(message, "Benchmark", NULL);

    GMimePart* text = file_part(body, "text", "plain", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    if (text == NULL)
        return 2;
    GMimeObject* top = GMIME_OBJECT(text);
    if (attachment != NULL) {
        GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
        g_mime_multipart_add(mixed, GMIME_OBJECT(text));
        GMimePart* part =
            file_part(attachment, "application", "octet-stream", GMIME_CONTENT_ENCODING_BASE64);
        if (part == NULL)
            return 2;
        g_mime_part_set_filename(part, "data.bin");
        g_mime_multipart_add(mixed, GMIME_OBJECT(part));
        g_object_unref(part);
        g_object_unref(text);
        top = GMIME_OBJECT(mixed);
    }
    g_mime_message_set_mime_part(message, top);

    GMimeStream* out = output(out_path);
    if (out == NULL)
        return 2;
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    ssize_t written = g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out);
    if (g_mime_stream_flush(out) < 0)
        written = -1;
    printf("%zd\n", written);
    g_mime_format_options_free(options);
    g_object_unref(out);
    g_object_unref(top);
    g_object_unref(message);
    return written > 0 ? 0 : 1;
}

static gint64 decoded_total;

static void decode_leaf(GMimeObject* parent, GMimeObject* object, gpointer out) {
    (void)parent;
    if (!GMIME_IS_PART(object))
        return;
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
    if (content != NULL)
        decoded_total += g_mime_data_wrapper_write_to_stream(content, out);
}

static int parse(const char* path, const char* out_path) {
    GMimeStream* stream = g_mime_stream_fs_open(path, O_RDONLY, 0, NULL);
    GMimeStream* out = output(out_path);
    if (stream == NULL || out == NULL)
        return 2;
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, NULL);
    if (message == NULL)
        return 1;
    g_mime_message_foreach(message, decode_leaf, out);
    g_mime_stream_flush(out);
    printf("%lld\n", (long long)decoded_total);
    g_object_unref(out);
    g_object_unref(message);
    g_object_unref(parser);
    g_object_unref(stream);
    return 0;
}

int main(int argc, char** argv) {
    g_mime_init();
    int rc = 64;
    if ((argc == 4 || argc == 5) && strcmp(argv[1], "compose") == 0)
        rc = compose(argv[2], argv[3], argc == 5 ? argv[4] : NULL);
    else if (argc == 4 && strcmp(argv[1], "parse") == 0)
        rc = parse(argv[2], argv[3]);
    else
        fprintf(stderr, "usage: gmime_peer compose BODY OUT [ATTACHMENT] | parse MESSAGE OUT\n");
    g_mime_shutdown();
    return rc;
}
