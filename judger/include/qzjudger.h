/* qzjudger.h: the C interface of libQZJudger.so, which judges finished games of Go: it takes the
 * moves of a game (and, where the host has them, an AI engine's ownership data), decides which
 * stones are dead and counts the territory.
 *
 * Calling convention: every export uses the platform's C calling convention (on x86-64 Linux
 * the System V ABI), DoAJudgeWithoutAI included; no export takes its arguments in registers of
 * its own choosing.
 *
 * Moves ("move triplets"): three bytes a move, a colour letter ("B" or "W") and two point
 * letters, column first then row, "A".."H" = 1..8 and "J".."T" = 9..19 in either case ("I" is not
 * used). The first point letter decides what the move is, the same on every export that takes
 * moves (triplets, the UTF-8 text of DoAJudgeWithOwnershipData_New and the record text of
 * DoJudgeForCocos and DoJudgeForCocosFromFile, where the point is the two characters after "["):
 *   "W"          a pass, whatever follows ("WW");
 *   "00"         a pass as well;
 *   "X", "V"     a marker, which places no stone ("V" is no column here: the boards have at
 *                most 19 lines);
 *   "Z"          followed by a digit n: n handicap stones;
 * these letters in either case ("XX", "Xa", "xx" are all the marker). What follows a pass or
 * marker letter may be any byte in triplets; in record text it cannot be ";" or "<", which the
 * text itself uses. In move triplets and the text of DoAJudgeWithOwnershipData_New a trailing
 * group of one or two bytes is ignored, and a lower-case colour letter ends the game there;
 * record text has neither: there a lower-case colour letter is no move.
 *
 * Input that is no game gives the export's failure value (below) instead of a judgement of
 * part of it: a move whose colour is not "B" or "W", whose point letters are none of the above
 * and no point on the board of the given size (so "BTT" on 9 lines, or "BAX": "X" is no row), a
 * move onto an occupied point, more than 10,000 moves, and record text (DoJudgeForCocos, the
 * file of DoJudgeForCocosFromFile) that cannot be read as moves to its end. A node of record text
 * holds one move: after its point only setup stones (inside the brackets, a colour letter and two
 * point letters each) and tags may follow, so "B[CC]W[DD];" is no game. In record text
 * variations count as moves too, and reading stops at the move past 10,000, so a longer text
 * costs no more memory than that. An empty move list or text is the empty board. In record text
 * the last move counts whether or not a ";" follows it.
 *
 * Board sizes: 3 to 19 lines. Any other size gives the export's failure value before anything
 * is judged. Where an argument is "uint32_t boardSize", only its low byte is the size (so 265
 * reads as 9); DoAJudgeWithOwnershipData_New takes the whole 32-bit value.
 *
 * Byte arrays the library returns are preceded by their length: the four bytes in front of the
 * returned address hold the number of data bytes as a 32-bit little-endian integer. They belong
 * to the library and stay valid until the same thread's next call of an export that uses the
 * same result (the result buffer is shared by DoAJudge, DoAJudgeWithoutAI, DoAJudgeWithAI_ANPN,
 * DoAJudgeWithAI_AN, DoAJudgeWithOwnershipData and DoAJudheWithOwnership_V2), the thread's end or
 * unloading. Hosts must not free them.
 *
 * Failure: no export lets an error reach the host. A failing export returns NULL (the move
 * reading exports GetMuInfoWithAI and GetJudgerAndNextStepWithAI have no result), except
 * DoJudgeForCocosFromFile, which returns the five bytes "error". A NULL address with a non-zero
 * length, or a negative length, is a failure.
 *
 * Threads: any thread may call any export at any time. Calls from several threads run one at a
 * time (each export holds the library's one lock while it runs), and each thread has result
 * buffers of its own, so a call never changes a result another thread was given.
 *
 * Result records (all integers little endian, signed 16-bit, the low 16 bits of the count):
 *   JudgeResult199 (199 bytes)
 *     0..94    territory board (1 black's point, 2 white's point, 0 neither), packed
 *     95..189  final board (stones left after dead-stone removal: 1 black, 2 white), packed
 *     190      white's territory count (Mu: territory points + dead black stones + prisoners)
 *     192      black's territory count
 *     194      0
 *     195      white's prisoners: black stones white captured (with V2 also the black stones
 *              the ownership took off)
 *     197      black's prisoners
 *   JudgeResult196 (196 bytes): bytes 0..193 as above, then at 194 the number of empty points
 *     neither side owns.
 *   A packed board is 95 bytes: the board placed in the top-left corner of a 19 x 19 board, 5
 *   bytes a column (x outer), 2 bits a point (y inner, low bits first); when the board has fewer
 *   than 19 lines its last byte is the size + 99 (108 for 9 x 9).
 *
 * Engine data:
 *   AIDataStream: 32-bit little-endian floats, rows first (row 0 first, columns left to right):
 *     with policy, N x N policy values, then one more value (dropped) on 19 x 19 only; then
 *     N x N ownership values from -1 to 1 relative to the side to move (positive: the side to
 *     move owns the point). So 723 floats for 19 x 19 with policy, 338 for 13 x 13.
 *   OwnershipBytes: N x N bytes, rows first; byte c stands for (c - 200) / 100 when c > 100,
 *     else c / 100; positive for black (0 = 0, 60 = 0.6, 100 = 1.0, 160 = -0.4, 200 = 0).
 *   Data shorter than its layout needs is read as far as it goes; the values missing are 0.
 */
#ifndef QZJUDGER_H
#define QZJUDGER_H

#include <stdint.h>

#ifdef __cplusplus
#include <cstdint>
extern "C" {
typedef char16_t qzjudger_char16;
#else
#include <uchar.h>
typedef char16_t qzjudger_char16;
#endif

/* The count text: black's territory count, "`", white's, as UTF-8 bytes without a terminator
 * (length in front), from ownership and policy given as an AIDataStream with policy. */
const uint8_t* DoAJudge(const uint8_t* moves, int32_t movesLen, uint32_t boardSize, const uint8_t* aiData,
                        int32_t aiLen);

/* JudgeResult199 of the moves alone. An empty move list gives the record of the empty board. */
const uint8_t* DoAJudgeWithoutAI(const uint8_t* moves, int32_t movesLen, uint32_t boardSize);

/* JudgeResult199 with an AIDataStream carrying policy and ownership; the stones the ownership
 * calls dead (|ownership| >= 0.6 against them) are taken off before the judgement. */
const uint8_t* DoAJudgeWithAI_ANPN(const uint8_t* moves, int32_t movesLen, uint32_t boardSize,
                                   const uint8_t* aiData, int32_t aiLen);

/* The same with an AIDataStream of ownership only. */
const uint8_t* DoAJudgeWithAI_AN(const uint8_t* moves, int32_t movesLen, uint32_t boardSize,
                                 const uint8_t* aiData, int32_t aiLen);

/* JudgeResult196 with OwnershipBytes; writes two lines on standard output. */
const uint8_t* DoAJudgeWithOwnershipData(const uint8_t* moves, int32_t movesLen, uint32_t boardSize,
                                         const uint8_t* aiData, int32_t aiLen);

/* JudgeResult199 with OwnershipBytes: the stones the ownership calls dead are taken off and the
 * rest is judged as it stands; the prisoner counts include the stones taken off. An empty move
 * list gives the record of the empty board. (The name is spelled so.) */
const uint8_t* DoAJudheWithOwnership_V2(const uint8_t* moves, int32_t movesLen, uint32_t boardSize,
                                        const uint8_t* aiData, int32_t aiLen);

/* The summary "%d|%d|%d|%d|%d|%d|%.2f|%.2f": black's and white's territory counts, the points
 * neither owns, black's and white's counts from the ownership alone, the undecided empty points,
 * black's and white's area estimates (the decimal separator of the process's locale); for an
 * empty move text "0|0|0|0|0|0". movesUtf8 is a UTF-8 move text read three characters a move;
 * ownership holds boardSize x boardSize floats, positive for black, whose first row is the
 * board's last (row boardSize - 1). Returns a zero-terminated UTF-8 block from malloc: the HOST
 * must free() it. NULL on failure. */
char* DoAJudgeWithOwnershipData_New(const uint8_t* movesUtf8, int32_t movesLen, const float* ownership,
                                    int32_t boardSize);

/* Read the moves and discard them. */
void GetMuInfoWithAI(const uint8_t* moves, int32_t movesLen);
void GetJudgerAndNextStepWithAI(const uint8_t* moves, int32_t movesLen);

/* The 199 bytes of JudgeResult199 as decimal numbers joined by ",", a zero-terminated UTF-16
 * text owned by the library (valid until the next DoJudgeForCocos). movesText is zero-terminated
 * UTF-16 record text ("B[PD];W[DD];..."). The first call of this or of DoJudgeForCocosFromFile
 * writes the four eye-shape tables FourShapeAll.dat, FiveShapeAll.dat, SixShapeAll.dat and
 * ShapeData.dat into the current folder; a failed write is tried again on the next call and
 * does not stop the judgement. */
const qzjudger_char16* DoJudgeForCocos(const qzjudger_char16* movesText, uint32_t boardSize);

/* pathText: zero-terminated UTF-16 Base64 of a file path's UTF-8 bytes. The file holds record
 * text: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; a file without one is read in
 * the system's ANSI code page (QZ_ANSI_CODEPAGE, CP936 unless set), not as UTF-8 (a code page
 * name iconv does not know fails only such files). A file of more than 2,560,000 bytes (256 for
 * each of 10,000 moves) is no game and is not read. Returns the comma list of DoJudgeForCocos
 * prefixed by its length in characters and "`", one byte a character, length in front; "error"
 * for a missing file or any failure. */
const uint8_t* DoJudgeForCocosFromFile(const qzjudger_char16* pathText, uint32_t boardSize);

/* Do nothing. */
void TestPro(void);
void DoTest(void);

#ifdef __cplusplus
}
#endif

#endif /* QZJUDGER_H */
