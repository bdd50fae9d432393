// Writes handout files whose one text holds hostile HTML into pts/ below the seed folder given as
// the argument: pictures and a style sheet naming /dev/zero in each form a path can take, a pipe,
// tables nested 20 deep, tables implied by cells outside rows, lists nested 20,000 deep, and each
// kind that costs Qt's layout far more than its size (long lists, a long word, many paragraphs,
// style rules with combinators, many fonts, many pictures in a paragraph, text taller than the
// layout reaches), and pictures of the handout's own whose sizes cost that much: taller together
// than the layout reaches, one large picture shown 400 times and as the background of 160 cells.

#include <QImage>
#include <QSize>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/handout_file.h"
#include "platform/file_io.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "pts";
  std::filesystem::create_directories(folder);
  struct Text {
    const char* name;
    std::string html;
    std::vector<std::pair<std::string, QSize>> pictures = {};  // grey PNG files of those sizes
  };
  const std::vector<std::pair<std::string, QSize>> tall = {{"tall.png", {1, 999'999}}};
  const std::vector<std::pair<std::string, QSize>> large = {{"large.png", {3000, 3000}}};
  const Text texts[] = {
      {"html-img-dev-zero", R"(<p>before<img src="/dev/zero">after</p>)"},
      {"html-img-file-dev-zero", R"(<p><img src="file:///dev/zero"></p>)"},
      {"html-img-climbing", R"(<p><img src="../../../../dev/zero"><img src="/etc/passwd"></p>)"},
      {"html-img-pipe", R"(<p><img src="pipe"></p>)"},
      {"html-style-dev-zero", R"(<link rel="stylesheet" type="text/css" href="/dev/zero"/><style>@import url(/dev/zero);</style><p>x</p>)"},
      {"html-tables-20", Repeat("<table><tr><td>", 20) + "deep" + Repeat("</td></tr></table>", 20)},
      {"html-implied-tables", Repeat("<td>cell</tr>", 20)},
      {"html-lists-20000", Repeat("<ul><li>", 20000) + "deep"},
      {"html-list-items-5000", "<ol>" + Repeat("<li>item", 5000) + "</ol>"},
      {"html-word-100000", "<p>" + std::string(100000, 'w') + "</p>"},
      {"html-paragraphs-50000", Repeat("<p>ab</p>", 50000)},
      {"html-style-rules", "<style>" + Repeat("* [data-a] * { color: red }\n", 2000) + "</style>" + Repeat("<div>", 100) +
                               Repeat("<p>x</p>", 100)},
      {"html-fonts", "<p>" + [] {
         std::string spans;
         for (int i = 0; i < 2000; ++i) spans += "<span style=\"font-family:f" + std::to_string(i) + "\">x</span> ";
         return spans;
       }() + "</p>"},
      {"html-pictures", "<p>" + Repeat("<img src=\"a.png\">", 3000) + "</p>"},
      {"html-tall", Repeat("<p style=\"line-height:100000px\">ab</p>", 1000)},
      {"html-cell-padding", "<table cellpadding=100000000><tr><td>a</td></tr></table>"},
      {"html-tall-pictures", "<p>" + Repeat(R"(<img src="tall.png"><br>)", 9) + "</p>", tall},
      {"html-picture-uses", "<p>" + Repeat(R"(<img src="large.png"><br>)", 400) + "</p>", large},
      {"html-cell-backgrounds", "<table>" + Repeat("<tr>" + Repeat(R"(<td background="large.png">x</td>)", 10) + "</tr>", 16) +
                                    "</table>", large},
  };
  for (const auto& [name, html, pictures] : texts) {
    const std::filesystem::path work = folder / (std::string(name) + ".work");
    std::filesystem::create_directories(work);
    qz::ReplaceFile((work / "main.json").string(),
                    R"({"title":"seed","pages":[{"contents":[{"class":"TMTextObject","html":"t.txt"}]}]})"
                    "\r\n");
    qz::ReplaceFile((work / "t.txt").string(), html);
    std::vector<std::string> files = {"main.json", "t.txt"};
    for (const auto& [file, size] : pictures) {
      QImage grey(size, QImage::Format_Grayscale8);
      grey.fill(128);
      if (!grey.save(QString::fromStdString((work / file).string()), "PNG")) return 1;
      files.push_back(file);
    }
    qz::editor::WriteFolderArchive(work, files, folder / (std::string(name) + ".pts"));
    std::filesystem::remove_all(work);
  }
  return 0;
}
