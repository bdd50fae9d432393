/*
 * Checks how JSON text becomes a tree of library nodes, from well-formed input to text that is no
 * tree at all. BuildLibraryTree reports bad input through its result and the log, not by throwing.
 * The tests with nested nodes flatten the result with Outline, so that one string comparison
 * covers names, values, paths and nesting together.
 */
#include "editor/chooser/library_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/chooser/tests/chooser_test_support.h"

namespace qz {
namespace {

// The tree as one line per node: indent, name, "=" value, "@" value path.
std::string Outline(const std::vector<TLibraryNode>& nodes, const std::string& indent = "") {
  // Depth first: a node's line comes before those of its children, which are indented two spaces
  // more. An empty list gives an empty string and ends the recursion.
  std::string text;
  for (const TLibraryNode& node : nodes)
    text += indent + node.name + "=" + node.value + "@" + node.workPath + "\n" + Outline(node.children, indent + "  ");
  return text;
}

TEST(BuildLibraryTree, ValuePathsJoinTheValuesOfTheAncestors) {
  // Each non-empty value adds itself and a closing backquote to the path. Folder has an empty
  // value and adds nothing, so Leaf gets pkg.dat`x.prj` without a doubled backquote.
  const TLibraryTree tree = BuildLibraryTree(R"({"children":[
    {"name":"Book","value":"pkg.dat","children":[
      {"name":"Unit","value":"list.txt","children":[
        {"name":"Lesson","value":"1-2","children":[]}]},
      {"name":"Folder","value":"","children":[
        {"name":"Leaf","value":"x.prj","children":[]}]}]},
    {"name":"Second","value":"b.dat","children":[]}]})");
  EXPECT_FALSE(tree.emptyText);
  EXPECT_EQ(Outline(tree.nodes),
            "Book=pkg.dat@pkg.dat`\n"
            "  Unit=list.txt@pkg.dat`list.txt`\n"
            "    Lesson=1-2@pkg.dat`list.txt`1-2`\n"
            "  Folder=@pkg.dat`\n"
            "    Leaf=x.prj@pkg.dat`x.prj`\n"
            "Second=b.dat@b.dat`\n");
}

TEST(BuildLibraryTree, NamesAndValuesKeepTheirJsonEscapes) {
  const struct {
    const char* json;  // the value of "value"
    const char* read;
  } cases[] = {
      {R"("a/b")", R"(a\/b)"},
      {R"("a\/b")", R"(a\/b)"},
      {R"("q\"\\")", R"(q\"\\)"},
      {R"("t\tn\nr\rb\bf\f")", R"(t\tn\nr\rb\bf\f)"},
      {R"("\u4e2d\u0001")", "中\x01"},  // other characters read as themselves
      {"123", "2"},                      // not a string: its text loses its ends
      {"true", "ru"},
      {"[1,2]", "1,2"},
  };
  for (const auto& c : cases) {
    // The value is spliced in as raw JSON, which lets a case hold a number, a boolean or an array
    // as well as a quoted string.
    const TLibraryTree tree =
        BuildLibraryTree(std::string(R"({"children":[{"name":"n","value":)") + c.json + R"(,"children":[]}]})");
    ASSERT_EQ(tree.nodes.size(), 1u) << c.json;
    EXPECT_EQ(tree.nodes[0].value, c.read) << c.json;
  }
}

TEST(BuildLibraryTree, MalformedChildrenAreSkippedAndAMalformedTopLevelNodeEndsTheTree) {
  const testing::LogCapture log;
  // Below A, the four bad children are skipped and Kept survives, though its own child is dropped
  // for want of a name. At the top level the rule is stricter: C has no children entry, so reading
  // stops there. A and B stay, while the well-formed D is lost.
  const TLibraryTree tree = BuildLibraryTree(R"({"children":[
    {"name":"A","value":"a","children":[
      {"name":"no value","children":[]},
      {},
      "text",
      {"name":"bad children","value":"v","children":{}},
      {"name":"Kept","value":"k","children":[
        {"value":"lost","children":[]}]}]},
    {"name":"B","value":"b","children":[]},
    {"name":"C","value":"c"},
    {"name":"D","value":"d","children":[]}]})");
  EXPECT_EQ(Outline(tree.nodes),
            "A=a@a`\n"
            "  Kept=k@a`k`\n"
            "B=b@b`\n");
  EXPECT_NE(log.Text().find("Error in BuildLibraryTree"), std::string::npos);
}

TEST(BuildLibraryTree, TextThatIsNoTreeGivesNoNodes) {
  // The emptyText flag is set for text that is empty or only white space. Text that has content
  // but gives no tree leaves it false, so callers can tell the two apart.
  const struct {
    std::string text;
    bool emptyText;
  } cases[] = {
      {"", true},
      {" \r\n\t", true},
      {"not json", false},
      {"[1,2]", false},
      {R"({"children":{}})", false},
      {R"({"rows":[]})", false},
      {R"({"children":[)", false},
      {std::string(100000, '[') + std::string(100000, ']'), false},  // nesting too deep to follow
      {R"({"children":[{"name":"n","value":"v","children":)" + std::string(300, '[') + std::string(300, ']') + "}]}",
       false},
  };
  const testing::LogCapture log;
  for (const auto& c : cases) {
    const TLibraryTree tree = BuildLibraryTree(c.text);
    // The label is cut to 40 characters because one case is 200000 characters long.
    EXPECT_TRUE(tree.nodes.empty()) << c.text.substr(0, 40);
    EXPECT_EQ(tree.emptyText, c.emptyText) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace qz
