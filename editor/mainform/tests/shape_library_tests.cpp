#include <zip.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "editor/document/page.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/shape_library.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/notes/svg_package_controller.h"
#include "editor/objects/path_object.h"
#include "editor/testing/fixed_reply_server.h"
#include "editor/waiting/waiting_overlay.h"

namespace qz::editor::testing {
namespace {

// Writes a shape package ZIP as the service delivers it: for each shape a thumbnail in "index"
// and its SVG in "content".
void WritePackageZip(const QString& path, const QStringList& shapes) {
  std::vector<QByteArray> data;  // libzip reads the buffers when the archive closes
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  auto add = [&](const QString& name, QByteArray bytes) {
    data.push_back(std::move(bytes));
    zip_file_add(zip, name.toUtf8().constData(),
                 zip_source_buffer(zip, data.back().constData(), static_cast<zip_uint64_t>(data.back().size()), 0), 0);
  };
  data.reserve(static_cast<std::size_t>(shapes.size()) * 2);
  for (const QString& shape : shapes) {
    QImage thumbnail(48, 24, QImage::Format_ARGB32);
    thumbnail.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    thumbnail.save(&buffer, "PNG");
    add("index/" + shape + ".png", png);
    add("content/" + shape + ".svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0L10 0L5 8Z\"/></svg>");
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// Sets an environment variable for the life of the guard.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Points the package list request at an address nobody answers, for the life of the guard.
class UnansweredService {
  ScopedVariable list_{"QZ_NOTES_URL", "http://127.0.0.1:1"};
};

// Answers every request with one fixed reply; the shape list and the packages are asked of it
// for the life of the guard.
class AnsweringService {
 public:
  explicit AnsweringService(QByteArray body) : server_(std::move(body)) {}

 private:
  FixedReplyServer server_;
  ScopedVariable list_{"QZ_NOTES_URL", server_.Url().toUtf8()};
  ScopedVariable packages_{"QZ_SHAPES_URL", server_.Url().toUtf8()};
};

class ShapeLibraryTest : public MainFormTest {
 protected:
  ShapeLibrary& Shapes() { return form->Shapes(); }
  PanelFrame& Frame() { return *Shapes().Frame(); }

  void ShowWindow() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // A shape store whose local list names one package ("ID`VERSION`NAME"); its path.
  QString StoreListing(const char* line) {
    const QString store = folder.filePath("store");
    QDir().mkpath(store + "/svgpck");
    QFile list(store + "/svgpck/SvgLocalList");
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QByteArray(line) + "\r\n");
    return store;
  }

  // A window over the store, shown (the old one goes first: the window's hooks are process-wide).
  void ShowWindowOn(const QString& store) {
    form.reset();
    form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), store, {}});
    form->resize(1530, 800);
    ShowWindow();
  }

  // Drags the panel's title bar until the frame's left edge is at x.
  void DragFrameTo(int x) {
    QLabel* title = Frame().TitleBar();
    const QPoint local(5, 5);
    const QPoint from = title->mapToGlobal(local);
    const QPoint to = from + QPoint(x - Frame().x(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, local, from, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(title, &press);
    QMouseEvent move(QEvent::MouseMove, local, to, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(title, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, to, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(title, &release);
    ASSERT_EQ(Frame().x(), x);
  }
};

TEST_F(ShapeLibraryTest, TheShapeButtonAsksForTheListUntilThereIsOne) {
  int asks = 0, answers = 0;
  form->SvgPackages().ShowWaitingProc = [&](const QString& text) {
    EXPECT_EQ(text, QStringLiteral("正在获取列表"));
    ++asks;
  };
  form->SvgPackages().HideWatingProc = [&] { ++answers; };

  {
    const UnansweredService unanswered;  // the list stays empty
    for (int click = 1; click <= 2; ++click) {
      form->btn_Shape->click();
      EXPECT_EQ(asks, click);
      ASSERT_TRUE(QTest::qWaitFor([&] { return answers == click; }, 20000));
      EXPECT_TRUE(Frame().isVisibleTo(form.get()));
      EXPECT_EQ(Shapes().PackageList()->count(), 0);
    }
  }

  form->SvgPackages().OnGetListOk(QStringList{QStringLiteral("基础形状"), QStringLiteral("箭头")});
  EXPECT_EQ(Shapes().PackageList()->count(), 2);
  Frame().CloseButton()->click();
  EXPECT_FALSE(Frame().isVisibleTo(form.get()));
  EXPECT_FALSE(Shapes().ShapeBox()->isVisibleTo(form.get()));
  form->btn_Shape->click();  // the list is kept: shown again without asking
  EXPECT_EQ(asks, 2);
  EXPECT_TRUE(Frame().isVisibleTo(form.get()));
  EXPECT_EQ(Shapes().PackageList()->count(), 2);
}

// A panel without packages says why, whole inside the panel: no service answered (naming where
// it was asked), or the service offers none; the list shown again hides the words.
TEST_F(ShapeLibraryTest, AnEmptyPanelSaysWhetherTheServiceIsAwayOrOffersNoPackage) {
  ShowWindow();
  QLabel& notice = *Shapes().Notice();
  struct Case {
    const char* name;
    std::optional<QByteArray> reply;  // none: nobody answers
    QString says;
  };
  const Case cases[] = {
      {"no service", std::nullopt, QStringLiteral("连接不上形状服务（http://127.0.0.1:1）")},
      {"no package", QByteArray(), QStringLiteral("形状服务还没有形状包")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<UnansweredService> away;
    std::optional<AnsweringService> answering;
    if (c.reply) {
      answering.emplace(*c.reply);
    } else {
      away.emplace();
    }
    int lists = 0;
    form->SvgPackages().OnGetListOk = [&](const QStringList& names) {
      Shapes().FillPackages(names);
      ++lists;
    };
    form->btn_Shape->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists == 1; }, 20000));
    ASSERT_TRUE(Frame().isVisible());
    ASSERT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.text().contains(c.says)) << notice.text().toStdString();
    EXPECT_TRUE(notice.text().contains(QStringLiteral("插入形状")));
    EXPECT_FALSE(Shapes().PackageList()->isVisible());
    const QRect inFrame(notice.mapTo(&Frame(), QPoint(0, 0)), notice.size());
    EXPECT_TRUE(Frame().rect().contains(inFrame));
    EXPECT_GE(notice.height(), notice.heightForWidth(notice.width()));
  }
  Shapes().FillPackages({QStringLiteral("basic")});
  EXPECT_FALSE(notice.isVisible());
  EXPECT_TRUE(Shapes().PackageList()->isVisible());
}

// A reply whose handling fails (here: the store cannot be written) still takes the waiting
// overlay away, so the window answers again, and says why in a message box: the package list
// and a package's download alike.
TEST_F(ShapeLibraryTest, AReplyWhoseHandlingFailsTakesTheOverlayAwayAndSaysWhy) {
  const AnsweringService service("7`3`basic\r\n");  // the list; as a package, no archive at all
  const auto click = [this](QWidget* control) {       // through the window, where the overlay lies
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, control->mapTo(form.get(), control->rect().center()));
  };
  const auto overlayUp = [] { return TMainForm::WaitingOverlay().isVisible(); };
  struct Case {
    const char* store;
    const char* blocked;  // a folder where the store must write this file
    bool download;
  };
  for (const Case& c : {Case{"list", "SvgLocalList", false}, Case{"download", "basic.zip", true}}) {
    SCOPED_TRACE(c.store);
    const QString store = folder.filePath(c.store);
    ASSERT_TRUE(QDir().mkpath(store + "/svgpck/" + c.blocked));
    form = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), store, {}});
    form->resize(1530, 800);
    ShowWindow();
    dialogs.shown.clear();

    click(form->btn_Shape);
    if (c.download) {
      QListWidget& packages = *Shapes().PackageList();
      ASSERT_TRUE(QTest::qWaitFor([&] { return packages.count() == 1 && !overlayUp(); }, 20000));
      QTest::mouseClick(packages.viewport(), Qt::LeftButton, {}, packages.visualItemRect(packages.item(0)).center());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 20000));
    EXPECT_FALSE(overlayUp());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Eror In TDSHttpWorker DoRequestCompleted CallBack:"))
        << dialogs.shown[0].text.toStdString();

    const int pages = form->Document().PageCount();
    click(form->btn_NewPage);
    EXPECT_EQ(form->Document().PageCount(), pages + 1);
  }
}

TEST_F(ShapeLibraryTest, ThePanelGrowsWithItsPackagesUntilTallerThanTheWindowLess100) {
  auto heightFor = [&](int packages) {
    QStringList names;
    for (int i = 0; i < packages; ++i) names << QStringLiteral("包%1").arg(i);
    Shapes().FillPackages(names);
    EXPECT_EQ(Shapes().PackageList()->count(), packages);
    return Frame().height();
  };
  const int row = ShapeLibrary::kPackageItemHeight + 3;
  const int title = heightFor(1) - row;
  const int limit = form->height() - 100;
  EXPECT_EQ(heightFor(3), title + 3 * row);
  const int many = heightFor(200);
  EXPECT_GT(many, limit);
  EXPECT_LE(many, limit + row);
  EXPECT_EQ(heightFor(60), many);
  EXPECT_EQ(heightFor(1), title + row);  // a shorter list shrinks it again
}

TEST_F(ShapeLibraryTest, TheShapesBoxTurnsOverAtTheWindowEdges) {
  ShowWindow();
  notes::TSvgPackage package(folder.path().toStdString());
  Shapes().FillShapes(&package);  // no shapes: nothing shown
  EXPECT_FALSE(Shapes().ShapeBox()->isVisibleTo(form.get()));

  package.Svgs.push_back({folder.filePath("a.svg"), QImage(10, 10, QImage::Format_RGB32)});
  Shapes().FillPackages({QStringLiteral("basic")});
  DragFrameTo(300);
  Shapes().FillShapes(&package);
  const QFrame& box = *Shapes().ShapeBox();
  ASSERT_TRUE(box.isVisibleTo(form.get()));
  EXPECT_EQ(Shapes().ShapeList()->count(), 1);

  const int width = form->Background()->width();
  const int frame = Frame().width();
  const int right = frame + 5;          // the box's x beside the frame, on its right
  const int left = -box.width() - 5;    // and on its left
  EXPECT_EQ(box.pos(), Frame().pos() + QPoint(right, 0));
  struct Step {
    int frameX;
    int boxOffset;
  };
  for (const Step& step : {Step{width - 15 - frame - 1, right},  // right edge one short of the margin
                           Step{width - 15 - frame, left},       // right edge reaches it
                           Step{400, left},                      // in between: the box keeps its side
                           Step{16, left},
                           Step{15, right},                      // left edge reaches the margin
                           Step{400, right}}) {
    SCOPED_TRACE(step.frameX);
    DragFrameTo(step.frameX);
    EXPECT_EQ(box.pos(), Frame().pos() + QPoint(step.boxOffset, 0));
  }
}

TEST_F(ShapeLibraryTest, APackageFromTheStoreFillsTheBoxAndAShapeClickAddsIt) {
  const QString store = StoreListing("7`3`basic");
  WritePackageZip(store + "/svgpck/basic.zip", {"arrow", "star"});
  ShowWindowOn(store);

  Shapes().FillPackages({QStringLiteral("basic")});
  QListWidget& packages = *Shapes().PackageList();
  QTest::mouseClick(packages.viewport(), Qt::LeftButton, {}, packages.visualItemRect(packages.item(0)).center());

  // The stored, current package is unpacked without a request.
  QListWidget& shapes = *Shapes().ShapeList();
  ASSERT_TRUE(Shapes().ShapeBox()->isVisibleTo(form.get()));
  ASSERT_EQ(shapes.count(), 2);
  QStringList files;
  for (int i = 0; i < shapes.count(); ++i) {
    files << shapes.item(i)->data(Qt::UserRole).toString();
    EXPECT_TRUE(QFile::exists(files.back()));
    EXPECT_FALSE(shapes.item(i)->icon().isNull());
  }
  EXPECT_TRUE(files[0].endsWith("svgpck/basic/content/arrow.svg")) << files[0].toStdString();
  EXPECT_TRUE(files[1].endsWith("svgpck/basic/content/star.svg")) << files[1].toStdString();

  TMPage& page = *form->CurrentPage();
  const int records = page.OpIndex();
  QTest::mouseClick(shapes.viewport(), Qt::LeftButton, {}, shapes.visualItemRect(shapes.item(1)).center());
  ASSERT_EQ(page.Objects().size(), 1u);
  const auto* shape = dynamic_cast<TMPathObject*>(page.Objects()[0]);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Id(), 1);
  EXPECT_EQ(shape->PathData(), "M0 0L10 0L5 8Z");
  EXPECT_EQ(page.OpIndex(), records + 1);

  ASSERT_TRUE(QFile::remove(files[0]));  // a shape whose file is gone adds nothing
  QTest::mouseClick(shapes.viewport(), Qt::LeftButton, {}, shapes.visualItemRect(shapes.item(0)).center());
  EXPECT_EQ(page.Objects().size(), 1u);
  EXPECT_EQ(page.OpIndex(), records + 1);
}

// How much of an image stands out from a white page: the share of its pixels that differ from
// ghost white by 40 or more in some colour (transparent ones count as the page), and the
// darkest such pixel's lightness.
struct Standing {
  double share = 0;
  int darkest = 255;
};
Standing StandingOut(const QImage& image) {
  const QImage opaque = [&] {
    QImage page(image.size(), QImage::Format_RGB32);
    page.fill(QColor(248, 248, 255));
    QPainter painter(&page);
    painter.drawImage(0, 0, image);
    return page;
  }();
  Standing standing;
  int seen = 0;
  for (int y = 0; y < opaque.height(); ++y) {
    for (int x = 0; x < opaque.width(); ++x) {
      const QColor colour = opaque.pixelColor(x, y);
      if (std::max({248 - colour.red(), 248 - colour.green(), 255 - colour.blue()}) < 40) continue;
      ++seen;
      standing.darkest = std::min(standing.darkest, colour.lightness());
    }
  }
  standing.share = opaque.isNull() ? 0 : static_cast<double>(seen) / (opaque.width() * opaque.height());
  return standing;
}

// The sample shape package the build writes (the one `./dev run notes` gives its service), as the
// client unpacks it: the sample handout's shapes, each with a thumbnail that shows it. Each shape
// inserted on a white page is drawn to be seen there: much of its box coloured, and an outline
// darker still.
TEST_F(ShapeLibraryTest, TheSampleShapesAreListedAndDrawnToBeSeenOnAWhitePage) {
  const QString store = StoreListing("1`1`sample-shapes");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_SAMPLE_SHAPES), store + "/svgpck/sample-shapes.zip")) << QZ_SAMPLE_SHAPES;
  ShowWindowOn(store);

  Shapes().FillPackages({QStringLiteral("sample-shapes")});
  QListWidget& packages = *Shapes().PackageList();
  QTest::mouseClick(packages.viewport(), Qt::LeftButton, {}, packages.visualItemRect(packages.item(0)).center());
  QListWidget& shapes = *Shapes().ShapeList();
  ASSERT_EQ(shapes.count(), 3);
  Screenshot(form.get(), QStringLiteral("shape_list_sample_shapes"));
  const char* const names[] = {"arrow", "ring", "star"};
  for (int i = 0; i < shapes.count(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(shapes.item(i)->data(Qt::UserRole).toString().endsWith(
        QStringLiteral("svgpck/sample-shapes/content/%1.svg").arg(QString::fromLatin1(names[i]))));
    const Standing thumbnail = StandingOut(shapes.item(i)->icon().pixmap(64).toImage());
    EXPECT_GT(thumbnail.share, 0.2);

    form->btn_NewPage->click();  // each shape alone on a page of its own
    TMPage& page = *form->CurrentPage();
    ASSERT_TRUE(page.Objects().empty());
    QTest::mouseClick(shapes.viewport(), Qt::LeftButton, {}, shapes.visualItemRect(shapes.item(i)).center());
    ASSERT_EQ(page.Objects().size(), 1u);
    const TMObject& shape = *page.Objects()[0];
    QGraphicsView& view = *form->DesignView();
    const QRect box =
        view.mapFromScene(shape.mapRectToScene(QRectF(QPointF(0, 0), shape.Bounds().size()))).boundingRect();
    ASSERT_GT(box.width() * box.height(), 400);
    // A click on the empty page leaves the shape alone, without its selection frame.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.viewport()->rect().bottomRight() - QPoint(20, 20));
    const Standing drawn = StandingOut(view.viewport()->grab(box).toImage());
    EXPECT_GT(drawn.share, 0.2);
    EXPECT_LT(drawn.darkest, 128);
  }
}

TEST_F(ShapeLibraryTest, TheChosenPackageShowsOnItsSelectionPanelInGhostWhite) {
  ShowWindow();
  Shapes().FillPackages({QStringLiteral("基础形状"), QStringLiteral("箭头标记")});
  QListWidget& packages = *Shapes().PackageList();
  packages.setCurrentRow(1);
  const QImage shot = packages.viewport()->grab().toImage();
  auto count = [&](int row, QRgb colour) {
    const QRect rect = packages.visualItemRect(packages.item(row));
    int found = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) found += (shot.pixel(x, y) | 0xFF000000) == colour;
    return found;
  };
  const QRgb panel = 0xFF14549D, ghostWhite = 0xFFF8F8FF, black = 0xFF000000;
  EXPECT_GT(count(1, panel), 0);
  EXPECT_GT(count(1, ghostWhite), 0);
  EXPECT_EQ(count(1, black), 0);
  EXPECT_EQ(count(0, panel), 0);
  EXPECT_GT(count(0, black), 0);
}

}  // namespace
}  // namespace qz::editor::testing
