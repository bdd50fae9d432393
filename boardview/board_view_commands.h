#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The texts a board view sends its host through OnSendOut. xy is the two point letters of a
// point, column first; colour 1 is black, anything else white.
namespace qz::board_command {

// The two point letters of a 1-based point; empty when either coordinate has no letter.
[[nodiscard]] std::string PointLetters(int column, int row);
// The node text of a move: "B[" or "W[" + xy + "];".
[[nodiscard]] std::string MoveText(std::uint8_t colour, std::string_view xy);

inline constexpr std::string_view kPositionChanged = "1";   // the current node changed
inline constexpr std::string_view kEndOfLine = "99";        // a step forward reached the end of the line
inline constexpr std::string_view kNotInAnswerTree = "NULL";
inline constexpr std::string_view kChosenOk = "CHOSENOK";
inline constexpr std::string_view kChosenValid = "CHOSENVALID";
inline constexpr std::string_view kChosenWrong = "CHOSENWRONG";
inline constexpr std::string_view kConfirmInvalid = "CONFIRM INVALID";
inline constexpr std::string_view kActiveIndicator = "ActiveIndicator";
inline constexpr std::string_view kDoubleClick = "DBClick";
inline constexpr std::string_view kCurrentWork = "CurrentWork";
inline constexpr std::string_view kSelectPoint = "SelectPoint";
inline constexpr std::string_view kChanged = "changed";
inline constexpr std::string_view kSetupStonePlaced = "shapeStepin";
inline constexpr std::string_view kSetupStoneRefused = "invalidxing";
inline constexpr std::string_view kNoJudgeResult = "Judge 1";

// "STEP " + xy: the user proposes a move at xy.
[[nodiscard]] std::string Step(std::string_view xy);
// "FSTEP " + move text: a homework move or reply the view has played.
[[nodiscard]] std::string PlayedStep(std::uint8_t colour, std::string_view xy);
// "NULL " + move text: a homework move outside the answer tree.
[[nodiscard]] std::string NotInAnswerTree(std::uint8_t colour, std::string_view xy);
// "STONE " + xy and "UNDOR " + xy: counting-mode clicks on a stone and on an empty point.
[[nodiscard]] std::string MarkDead(std::string_view xy);
[[nodiscard]] std::string RestoreDead(std::string_view xy);
// "CALCCH " + black's area + " " + white's area.
[[nodiscard]] std::string AreaCount(int black, int white);
// "BLACKD " + n and "WHITED " + n: the dead (captured) stones of a colour are now n.
[[nodiscard]] std::string BlackDead(int n);
[[nodiscard]] std::string WhiteDead(int n);
// "CHOOSE " + xy + "`" + text: the clicked point has a choice entry.
[[nodiscard]] std::string Choose(std::string_view xy, std::string_view text);
// "CONFIRM " + xy: move confirmation over an empty point.
[[nodiscard]] std::string Confirm(std::string_view xy);
// "deletegraph " + xy + " " + n: a mark at xy was right-clicked; n drawings on the node.
[[nodiscard]] std::string DeleteGraph(std::string_view xy, int drawings);
// "deletexing " + xy: a stone of the start of the line was right-clicked.
[[nodiscard]] std::string DeleteSetupStone(std::string_view xy);
// "RightClick " + x + " " + y, each the shortest decimal text of the pixel coordinate.
[[nodiscard]] std::string RightClick(float x, float y);
// "Judge 黑:" + black + "目, 白:" + white with one decimal + "目".
[[nodiscard]] std::string JudgeResult(int black, double white);

}  // namespace qz::board_command
