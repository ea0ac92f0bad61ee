/* The limit of the attachment compose: a plain table-driven Base64 encoder that writes the
 * same lines the composer writes (76 characters and CR LF each), from a mapped file into a
 * file, in 64 KiB blocks. Nothing else: no headers, no message. bench/base64_limit.py runs it
 * beside tarvo-cli compose.
 * Usage: base64_limit IN OUT */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

static void put(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written <= 0) {
            perror("write");
            exit(1);
        }
        data += written;
        size -= (size_t)written;
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: base64_limit IN OUT\n");
        return 2;
    }
    int in = open(argv[1], O_RDONLY);
    struct stat info;
    if (in < 0 || fstat(in, &info) != 0) {
        perror(argv[1]);
        return 1;
    }
    size_t size = (size_t)info.st_size;
    const unsigned char* data =
        size ? mmap(NULL, size, PROT_READ, MAP_PRIVATE, in, 0) : (const unsigned char*)"";
    int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (data == MAP_FAILED || out < 0) {
        perror("open");
        return 1;
    }
    static char block[65536 + 80];
    size_t used = 0;
    for (size_t pos = 0; pos < size; pos += 57) {
        size_t n = size - pos < 57 ? size - pos : 57;
        const unsigned char* s = data + pos;
        size_t i = 0;
        for (; i + 3 <= n; i += 3) {
            unsigned g = (unsigned)s[i] << 16 | (unsigned)s[i + 1] << 8 | s[i + 2];
            block[used++] = alphabet[g >> 18];
            block[used++] = alphabet[g >> 12 & 63];
            block[used++] = alphabet[g >> 6 & 63];
            block[used++] = alphabet[g & 63];
        }
        if (n - i == 1) {
            unsigned g = (unsigned)s[i] << 16;
            block[used++] = alphabet[g >> 18];
            block[used++] = alphabet[g >> 12 & 63];
            block[used++] = '=';
            block[used++] = '=';
        } else if (n - i == 2) {
            unsigned g = (unsigned)s[i] << 16 | (unsigned)s[i + 1] << 8;
            block[used++] = alphabet[g >> 18];
            block[used++] = alphabet[g >> 12 & 63];
            block[used++] = alphabet[g >> 6 & 63];
            block[used++] = '=';
        }
        block[used++] = '\r';
        block[used++] = '\n';
        if (used >= 65536) {
            put(out, block, used);
            used = 0;
        }
    }
    put(out, block, used);
    return close(out) == 0 ? 0 : 1;
}
