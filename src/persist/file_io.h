// The small file functions of the three files the game keeps in its working
// folder: where they are, the checked open of a file to read, the
// little-endian byte writers and readers, and the one way a file is written
// (whole or not at all).
#pragma once
#include <cstdint>
#include <cstdio>

// The path to open for one of the game's files: the name itself, relative to the working folder.
const char *persist_path(const char *name);
// Opens a regular file to read, never waiting on a FIFO or a device; null for anything else,
// and then *refused (when given) tells whether the file is there but may not be read by this user.
FILE *file_open_regular(const char *path, bool *refused = nullptr);
// Opens a regular file of exactly size bytes to read, at its start, having read at most
// one byte past size to learn its length; null otherwise, *refused as for file_open_regular.
FILE *file_open_checked(const char *path, long size, bool *refused = nullptr);

// The test seam: the open of a file to read, in place of open(2) (a refused open as root); null for the real one.
typedef int (*FileOpenCall)(const char *path, int flags);
void file_set_open(FileOpenCall open_call);

// Writers: the low 8, 16 or all 32 bits, least significant byte first; 1 when written.
int put_u8(uint32_t value, FILE *f);
int put_u16(uint32_t value, FILE *f);
int put_u32(uint32_t value, FILE *f);
// Readers: the next 1, 2 or 4 bytes, the first as bits 0..7. Only used on files of checked length.
uint8_t get_u8(FILE *f);
uint16_t get_u16(FILE *f);
uint32_t get_u32(FILE *f);

// Writes a file's whole content; 1 when every byte was written.
typedef int (*FileBodyWriter)(FILE *f, const void *data);
// Writes path through write_body into a new temporary file beside it (a stale
// one, or a link planted there, is removed first and never written through),
// syncs it, renames it over path and syncs the folder: 1 when done; 0 when
// anything failed, the temporary file removed and the old file left as it was.
int file_replace(const char *path, FileBodyWriter write_body, const void *data);

// Takes the folder of path for this process alone, waiting a little for another
// copy of the game to let it go; 1 when taken, 0 when it could not be (go on without it).
int file_lock_folder(const char *path);
// Lets the folder go again.
void file_unlock_folder();
