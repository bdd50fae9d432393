/* qzqipu: game records and board snapshots for hosts in any language.
 *
 * Encodings
 *   - Texts passed in and wide results are zero-terminated UTF-16 (char16_t, host byte order).
 *   - An argument marked "Base64" carries the standard-alphabet Base64 of the UTF-8 bytes of
 *     its text (line breaks inside it are skipped); the library decodes it first. Paths are
 *     file paths after decoding (UTF-8 file names).
 *   - Wide results that are Base64 are written in lines of 76 characters joined by CR LF.
 *   - Byte results are single-byte text followed by one zero byte.
 *   - Board sizes are 1 to 21, picture widths 1 to 8192 pixels; other values fail.
 *
 * Memory
 *   Each text-returning export keeps its result in a buffer of its own for each calling thread,
 *   owned by the library: the pointer stays valid until the same thread calls the same export
 *   again, the thread ends or the library is unloaded. Copy the text; never free the pointer.
 *
 * Threads
 *   Any thread may call any export at any time. Calls from several threads run one at a time
 *   (each export holds the library's one lock while it runs), and a call never changes a result
 *   another thread was given. The snapshot exports need the thread that first called one of
 *   them: on that first call, when the process has no Qt GUI application, the library starts its
 *   own (offscreen platform, no display needed) and keeps it.
 *
 * Records hold at most 200,000 moves (variations included). A longer record is refused: by
 * DoLoadQipu with an empty text, by DoSaveQipu and DoSaveQipuFromFile with 0.
 *
 * Errors
 *   No export lets an error escape: each returns the failure value named below.
 */
#ifndef QZQIPU_H
#define QZQIPU_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

/* Loads a record file (".ctn", any case: versions 2000, 3000, 3500) or an SGF file (".sgf").
 * path: Base64. Result (wide): the Base64 of "<board size>`<record text>" (the record text of
 * the whole move tree, line breaks removed). An SGF file without stones but with comments or
 * marks gives them as the start position's text instead ("I[00]<C …/C><T …/T>"), which
 * DoSaveQipu takes back. An SGF file that cannot be imported gives the Base64 of "0`". Failure (missing file, other extension, damaged record file, a record of more
 * than 200,000 moves): an empty text. */
const char16_t* DoLoadQipu(const char16_t* path);

/* Saves a record text as a record file (".ctn", any case; version 3500, written atomically)
 * or as SGF (".sgf"). record, path: Base64. Result: 1 saved; 0 for another extension, a bad
 * board size, a record text or path that cannot be decoded, or a file that cannot be written. */
int32_t DoSaveQipu(const char16_t* record, int32_t boardSize, const char16_t* path);

/* As DoSaveQipu with the record text read from the file source (Base64 path): a byte-order
 * mark selects its encoding, else the ANSI code page (setting QZ_ANSI_CODEPAGE, default
 * CP936); the text is trimmed. Result: 1 saved, 0 not (also for a missing source). */
int32_t DoSaveQipuFromFile(const char16_t* source, int32_t boardSize, const char16_t* path);

/* Draws the end of the record's main line on a board of boardSize lines, width x width pixels,
 * no coordinates, and saves the picture to path (Base64); the extension selects the format
 * (".png", ".jpg", ".bmp" and the others Qt can write). The board background is "board1.png"
 * in the current folder, written there first when missing. record: plain text (not Base64).
 * Result: 1 written; 0 when the picture was not written or a value is out of range. */
int32_t DoSaveBoardShot(const char16_t* record, int32_t boardSize, int32_t width, const char16_t* path);

/* As DoSaveBoardShot with the record text read from the file source (Base64 path), decoded as
 * for DoSaveQipuFromFile. Result: 1 written, 0 not (also for a missing source). */
int32_t DoSaveBoardShotFromFile(const char16_t* source, int32_t boardSize, int32_t width, const char16_t* path);

/* Runs a list of snapshot jobs from a UTF-8 file (Base64 path) holding a JSON array of objects
 * {"qipu": record text, "boardsize": integer, "width": integer, "path": output path}, all plain.
 * A job lacking a member, with a member of the wrong type or with a value out of range is
 * skipped. Result: 1 when the list ran (also when single jobs failed or were skipped); 0 for a
 * missing file, a file that is not a JSON array, or stone pictures that cannot be loaded. */
int32_t DoSaveBoardShotFromJSonFile(const char16_t* jobListPath);

/* Processor identification (CPUID leaf 1) as "eax-ebx-ecx-edx", each eight lower-case hex
 * digits (35 characters), with the per-core APIC-ID bits of ebx (bits 24 to 31) cleared so
 * the text is the same on every core of one machine; all zeros on processors without CPUID.
 * Result (wide); never fails. */
const char16_t* GetCUPInfo(void);

/* The same text as GetCUPInfo as a byte result (35 bytes and a zero byte). */
const char* GetCPUInfoForElectron(void);

/* The byte result "hello world". */
const char* OutStringTest(void);

/* Takes a plain text and returns; nothing is shown. */
void ShowAMsg(const char16_t* text);

/* Runs the snapshot job list named by the setting QZ_QIPU_TEST_JOBS (default "D:\tempShot.json")
 * when that file exists, then writes that path as a message to standard error. */
void DoTest(void);

/* a + b, wrapping around on overflow (32-bit two's complement). */
int32_t DoAdd(int32_t a, int32_t b);

#ifdef __cplusplus
}
#endif

#endif /* QZQIPU_H */
